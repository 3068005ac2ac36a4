#ifndef TDACTIVETRACEWIDGETCONTROLLER_H
#define TDACTIVETRACEWIDGETCONTROLLER_H

#include "tdobjectwidgetcontroller.h"

#include <QPointF>
#include <QScopedPointer>

class DatasetTrace;
class ScrollSplitter;

// The active trace's choice and panes: which trace follows a new list or a point chosen on
// the map, and the status-bar panes with its header words. Its trace pointer is sent with
// traceChanged and is valid during the call only.
class TDActiveTraceWidgetController : public TDObjectWidgetController
{
    Q_OBJECT

public:
    explicit TDActiveTraceWidgetController(QObject *parent = nullptr);
    ~TDActiveTraceWidgetController() override;

    // The registered controller of the active trace, null while there is none.
    static TDActiveTraceWidgetController *instance();

    void showHint(bool show) override;
    void setLayerVisible(bool visible);
    // The panes anew from the settings: one per header word, in the word's text colour.
    void rebuildTraceInfoWidgets();
    void updateStatusBar(DatasetTrace *trace);
    // Selects the first shown trace at these coordinates; false, changing nothing, when none is
    // there.
    bool activateTraceAt(const QPointF &coordinate);
    // The shown list was replaced while the mode is not current: the layer forgets the old
    // list, so no later pane update reads one of its traces.
    void tracesReplaced();

    ScrollSplitter *splitter() const;
    QString splitterState() const;
    bool restoreSplitterState(const QString &state);
    bool isWaitingForNextSeismogram() const;

public slots:
    void activateTrace(const QPointF &coordinate, bool waitNextSeismogram = false);
    void activeTraceChanged();
    void tracesChanged() override;

signals:
    void traceChanged(DatasetTrace *trace, bool traceFixed);

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDACTIVETRACEWIDGETCONTROLLER_H
