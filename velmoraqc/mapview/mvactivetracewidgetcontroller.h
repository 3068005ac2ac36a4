#ifndef MVACTIVETRACEWIDGETCONTROLLER_H
#define MVACTIVETRACEWIDGETCONTROLLER_H

#include "mvobjectwidgetcontroller.h"
#include "mvtraceinfocontroller.h"

#include <QScopedPointer>

class DatasetTrace;
class ScrollSplitter;

// The active trace's controller: moves the marker to each new active trace of the trace display
// and, while the map's active trace mode is on, shows a usage hint and a bar of panes with the
// trace's chosen header words in the status bar.
//
// A trace handed to traceChanged is valid during the call only, so the controller copies the
// trace's scaled header values and keeps no pointer to it; the panes are rebuilt from the copy.
class MVActiveTraceWidgetController : public MVObjectWidgetController, public MVTraceInfoController
{
    Q_OBJECT

public:
    explicit MVActiveTraceWidgetController(QObject *parent);
    ~MVActiveTraceWidgetController() override;

    // The hint names Ctrl with its portable text ("Ctrl+").
    static QString hintText();

    void setModeActive(bool active) override;

    void rebuildTraceInfoWidgets() override;
    QString saveInfoBarState() const override;
    void restoreInfoBarState(const QString &state) override;

    ScrollSplitter *infoBar() const;

public slots:
    void traceChanged(DatasetTrace *trace, bool traceFixed);

private:
    // "name: value" in each pane, or the bare names without a trace.
    void fillPanes();

    struct Private;
    QScopedPointer<Private> d;
};

#endif // MVACTIVETRACEWIDGETCONTROLLER_H
