#ifndef SPSSSETTINGSWRITER_H
#define SPSSSETTINGSWRITER_H

#include "spssiosettings.h"

// Writes the settings text: the root "Settings" with the row height, then the R, S and X
// width lists as comma-separated numbers; no XML declaration, no indentation.
class SpsSSSettingsWriter : public SpsSSIOSettings
{
public:
    explicit SpsSSSettingsWriter(QIODevice *device);
    ~SpsSSSettingsWriter() override;

    bool write();
};

#endif // SPSSSETTINGSWRITER_H
