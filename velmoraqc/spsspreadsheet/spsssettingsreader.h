#ifndef SPSSSETTINGSREADER_H
#define SPSSSETTINGSREADER_H

#include "spssiosettings.h"

// Reads the settings text from the start of the device. Text that is not the settings leaves
// the defaults; an element given twice keeps its last values.
class SpsSSSettingsReader : public SpsSSIOSettings
{
public:
    explicit SpsSSSettingsReader(QIODevice *device);
    ~SpsSSSettingsReader() override;

    bool read();
};

#endif // SPSSSETTINGSREADER_H
