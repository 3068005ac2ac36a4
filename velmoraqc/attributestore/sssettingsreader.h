#ifndef SSSETTINGSREADER_H
#define SSSETTINGSREADER_H

#include "ssiosettings.h"

// Reads the settings document from the whole device. Values whose element is absent keep
// their defaults, so an empty or broken document gives the defaults.
class SSSettingsReader : public SSIOSettings
{
public:
    explicit SSSettingsReader(QIODevice *device);

    // Always true: a document that cannot be read leaves the defaults.
    bool read();
};

#endif // SSSETTINGSREADER_H
