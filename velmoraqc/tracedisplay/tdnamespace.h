#ifndef TDNAMESPACE_H
#define TDNAMESPACE_H

#include <QString>

class DatasetTrace;

// Names shared by the trace display's objects, controllers and modes.
namespace TDNameSpace {

// Scene units across one trace: trace i (from 0) lies at x = TraceSpacing (i + 1).
constexpr double TraceSpacing = 100.0;

// Whether scene x TO lies one trace after scene x FROM.
inline bool isNextTrace(double from, double to)
{
    return qFuzzyCompare(to - from, TraceSpacing);
}

// Types of the trace display's scene objects, one bit each; a mask selects several. They are
// not the project store's object types (scene 8 is a window where the store's 8 is a survey).
enum ObjectType {
    ZoomObject = 1,
    MarkingLinesObject = 2,
    TracesObject = 4,
    WindowsObject = 8,
    FirstBreaksObject = 16,
    LmoObject = 32,
    InteractiveToolsTraceObject = 64,
    InteractiveToolsTraceSegmentObject = 128,
    InteractiveToolsQuadrangleObject = 256,
    ActiveTraceObject = 512,
    AllObjects = 1023
};

// Edit modes of the trace display by id.
enum EditMode {
    ZoomMode = 1,
    EditWindowsMode = 2,
    InteractiveToolsTraceMode = 3,
    InteractiveToolsTraceSegmentMode = 4,
    InteractiveToolsQuadrangleMode = 5,
    ActiveTraceMode = 6,
    FirstBreaksMode = 7,
    LmoMode = 8
};

// The trace's value of header word WORD as the display shows it: its scalar word applied (a
// projected coordinate with its decimals), grouped in the user's locale; "---" without the word.
QString headerValueText(const DatasetTrace *trace, const QString &word);

} // namespace TDNameSpace

#endif // TDNAMESPACE_H
