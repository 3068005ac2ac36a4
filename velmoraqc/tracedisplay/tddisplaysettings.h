#ifndef TDDISPLAYSETTINGS_H
#define TDDISPLAYSETTINGS_H

#include "palette.h"

#include <QColor>
#include <QString>

// How the trace display shows a seismogram: the drawing method, the scales, the gain, the
// colours and the header words of the rulers and of the sort. An empty second sort word means
// the traces are sorted by the first word alone.
class TDDisplaySettings
{
public:
    TDDisplaySettings();

    // 1 wiggle traces, 2 colour image, 0 neither.
    int visualizationMethod() const { return m_visualizationMethod; }
    void setVisualizationMethod(int method) { m_visualizationMethod = method; }
    double traceDistance() const { return m_traceDistance; }
    void setTraceDistance(double distance) { m_traceDistance = distance; }
    // Millimetres per second of record.
    double timeDistance() const { return m_timeDistance; }
    void setTimeDistance(double distance) { m_timeDistance = distance; }
    // Seconds between ticks of the time ruler.
    double timeRulerStep() const { return m_timeRulerStep; }
    void setTimeRulerStep(double step) { m_timeRulerStep = step; }
    QColor markingLinesColor() const { return m_markingLinesColor; }
    void setMarkingLinesColor(const QColor &color) { m_markingLinesColor = color; }
    bool showMarkingLines() const { return m_showMarkingLines; }
    void setShowMarkingLines(bool show) { m_showMarkingLines = show; }
    double gain() const { return m_gain; }
    void setGain(double gain) { m_gain = gain; }
    bool applyAntialiasing() const { return m_applyAntialiasing; }
    void setApplyAntialiasing(bool apply) { m_applyAntialiasing = apply; }
    bool applyTrimming() const { return m_applyTrimming; }
    void setApplyTrimming(bool apply) { m_applyTrimming = apply; }
    Palette palette() const { return m_palette; }
    void setPalette(const Palette &palette) { m_palette = palette; }
    QString firstHeaderWordName() const { return m_firstHeaderWordName; }
    void setFirstHeaderWordName(const QString &name) { m_firstHeaderWordName = name; }
    int firstHeaderWordStep() const { return m_firstHeaderWordStep; }
    void setFirstHeaderWordStep(int step) { m_firstHeaderWordStep = step; }
    QString secondHeaderWordName() const { return m_secondHeaderWordName; }
    void setSecondHeaderWordName(const QString &name) { m_secondHeaderWordName = name; }
    int secondHeaderWordStep() const { return m_secondHeaderWordStep; }
    void setSecondHeaderWordStep(int step) { m_secondHeaderWordStep = step; }
    bool showSecondHeaderWord() const { return m_showSecondHeaderWord; }
    void setShowSecondHeaderWord(bool show) { m_showSecondHeaderWord = show; }
    bool applySort() const { return m_applySort; }
    void setApplySort(bool apply) { m_applySort = apply; }
    QString firstSortHeaderWordName() const { return m_firstSortHeaderWordName; }
    void setFirstSortHeaderWordName(const QString &name) { m_firstSortHeaderWordName = name; }
    // Empty when there is no second sort key.
    QString secondSortHeaderWordName() const { return m_secondSortHeaderWordName; }
    void setSecondSortHeaderWordName(const QString &name) { m_secondSortHeaderWordName = name; }

private:
    int m_visualizationMethod = 0;
    double m_traceDistance = 2.0;
    double m_timeDistance = 100.0;
    double m_timeRulerStep = 0.1;
    QColor m_markingLinesColor = QColor(127, 127, 127, 127);
    bool m_showMarkingLines = true;
    double m_gain = 1.0;
    bool m_applyAntialiasing = false;
    bool m_applyTrimming = false;
    Palette m_palette;
    QString m_firstHeaderWordName;
    int m_firstHeaderWordStep = 1;
    QString m_secondHeaderWordName;
    int m_secondHeaderWordStep = 1;
    bool m_showSecondHeaderWord = true;
    bool m_applySort = true;
    QString m_firstSortHeaderWordName;
    QString m_secondSortHeaderWordName;
};

#endif // TDDISPLAYSETTINGS_H
