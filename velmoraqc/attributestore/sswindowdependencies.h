#ifndef SSWINDOWDEPENDENCIES_H
#define SSWINDOWDEPENDENCIES_H

#include <attributesparameters.h>

#include <QStringList>

// What the geophysical attributes owe to an analysis window: values computed with a window that
// is gone or switched off no longer match the windows and must be blanked.
class SSWindowDependencies
{
public:
    // Drops the window's id from the window lists of the records (the records themselves
    // change) and returns the names of the attributes to blank: those that used the window,
    // the quality coefficients built on them and, for the technical noise attributes, the
    // technical quality coefficient.
    static QStringList removeWindow(const AttributesParameters &parameters, int windowId);
    // Adds the attributes built on the named ones: the quality coefficients on their
    // signal/noise, spectrum width or dominant frequency, and the technical quality coefficient
    // on the technical noise attributes.
    static void appendDependents(const AttributesParameters &parameters, QStringList &names);
    // The names of the records whose window lists hold the window; nothing changes.
    static QStringList windowUsers(const AttributesParameters &parameters, int windowId);
};

#endif // SSWINDOWDEPENDENCIES_H
