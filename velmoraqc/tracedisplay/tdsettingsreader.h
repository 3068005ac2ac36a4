#ifndef TDSETTINGSREADER_H
#define TDSETTINGSREADER_H

#include "tdiosettings.h"

class QDomElement;

// Reads the trace display's settings document into the aggregate. Tolerant: text that is not
// XML reads as nothing, the root's name is not checked, unknown elements are skipped, a repeated
// element is read each time (the last wins) and members without an element keep their values.
// Colours get the fixed alpha of their use and markers are rebuilt from their stored colour.
// Values the window cannot work with (a zero scale, a zero ruler step, a non-positive gain or
// velocity) are then replaced, and an old "None" second sort word becomes no second key.
class TDSettingsReader : public TDIOSettings
{
public:
    explicit TDSettingsReader(QIODevice *device = nullptr);

    void read();

    // True for the texts that mean "no second sort key": the empty text, and the "None" and its
    // translations that documents written before stored.
    static bool isNoneWordName(const QString &name);

private:
    void readEditMode(const QDomElement &element);
    void readDisplaySettings(const QDomElement &element);
    void readProcessingParameters(const QDomElement &element);
    void readQuadrangleWindowsSettings(const QDomElement &element);
    void readMoveoutCurveWindowsSettings(const QDomElement &element);
    void readInteractiveTools(const QDomElement &element);
    void readInteractiveToolsAttributesParameters(const QDomElement &element);
    void readInteractiveToolsTraceSettings(const QDomElement &element);
    void readInteractiveToolsTraceSegmentSettings(const QDomElement &element);
    void readInteractiveToolsQuadrangleSettings(const QDomElement &element);
    void readActiveTraceSettings(const QDomElement &element);
    void readFirstBreaksParameters(const QDomElement &element);
    void readFirstBreaksSettings(const QDomElement &element);
    void readLmoSettings(const QDomElement &element);
    void readAttributeNames(const QDomElement &element);

    void normalize();
};

#endif // TDSETTINGSREADER_H
