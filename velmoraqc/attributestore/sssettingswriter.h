#ifndef SSSETTINGSWRITER_H
#define SSSETTINGSWRITER_H

#include "ssiosettings.h"

// Writes the settings document of the current values: UTF-8 without declaration, one tag per
// line.
class SSSettingsWriter : public SSIOSettings
{
public:
    explicit SSSettingsWriter(QIODevice *device);

    // False when the device takes less than the whole document.
    bool write();
};

#endif // SSSETTINGSWRITER_H
