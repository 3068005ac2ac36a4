#ifndef TDSETTINGSWRITER_H
#define TDSETTINGSWRITER_H

#include "tdiosettings.h"

class QDomElement;

// Writes the aggregate as the trace display's settings document: root "Settings", one element
// per record with its values as attributes, the palette's picks nested in "DisplaySettings".
// UTF-8, no declaration, no indentation. Colours are stored without their alpha.
class TDSettingsWriter : public TDIOSettings
{
public:
    explicit TDSettingsWriter(QIODevice *device = nullptr);

    // The device must be open for writing; one that is not receives nothing.
    void write();

private:
    void writeEditMode(QDomElement &element) const;
    void writeDisplaySettings(QDomElement &element) const;
    void writeProcessingParameters(QDomElement &element) const;
    void writeQuadrangleWindowsSettings(QDomElement &element) const;
    void writeMoveoutCurveWindowsSettings(QDomElement &element) const;
    void writeInteractiveTools(QDomElement &element) const;
    void writeInteractiveToolsAttributesParameters(QDomElement &element) const;
    void writeInteractiveToolsTraceSettings(QDomElement &element) const;
    void writeInteractiveToolsTraceSegmentSettings(QDomElement &element) const;
    void writeInteractiveToolsQuadrangleSettings(QDomElement &element) const;
    void writeActiveTraceSettings(QDomElement &element) const;
    void writeFirstBreaksParameters(QDomElement &element) const;
    void writeFirstBreaksSettings(QDomElement &element) const;
    void writeLmoSettings(QDomElement &element) const;
    void writeAttributeNames(QDomElement &element) const;
};

#endif // TDSETTINGSWRITER_H
