#ifndef MVSETTINGSREADER_H
#define MVSETTINGSREADER_H

#include "mviosettings.h"

class QDomElement;

// Reads the map view's settings document back into the live objects, the common records, the
// controllers and the record. The text comes from the project store: items of kinds that do not
// exist, or of objects that are not open, are skipped; unparsable text leaves everything as it
// is.
class MVSettingsReader : public MVIOSettings
{
public:
    // The device is open for reading; the reader reads it from the start.
    explicit MVSettingsReader(QIODevice *device);

    bool read();

private:
    void readCommonObjectSettings(const QDomElement &element);
    void readObjectSettings(const QDomElement &element);
    void readWidgetSettings(const QDomElement &element, bool common);
    void readMapView(const QDomElement &element);
};

#endif // MVSETTINGSREADER_H
