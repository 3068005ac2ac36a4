#ifndef MVSETTINGSWRITER_H
#define MVSETTINGSWRITER_H

#include "mviosettings.h"

// Writes the map view's settings document: every object's and common record's settings, every
// settings page's state, the record's fields and the layers tree's state, as UTF-8 XML.
class MVSettingsWriter : public MVIOSettings
{
public:
    // The device is open for writing.
    explicit MVSettingsWriter(QIODevice *device);

    bool write();
};

#endif // MVSETTINGSWRITER_H
