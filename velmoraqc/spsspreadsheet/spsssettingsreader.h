#ifndef SPSSSETTINGSREADER_H
#define SPSSSETTINGSREADER_H

#include "spssiosettings.h"

#include <QString>

// Reads the settings text from the start of the device. A document of other elements leaves
// the defaults; an element given twice keeps its last values.
class SpsSSSettingsReader : public SpsSSIOSettings
{
public:
    explicit SpsSSSettingsReader(QIODevice *device);
    ~SpsSSSettingsReader() override;

    // False, with the defaults and the parser's reason in errorString(), when the text is no
    // XML document.
    bool read();
    QString errorString() const { return m_errorString; }

private:
    QString m_errorString;
};

#endif // SPSSSETTINGSREADER_H
