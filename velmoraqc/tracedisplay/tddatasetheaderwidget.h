#ifndef TDDATASETHEADERWIDGET_H
#define TDDATASETHEADERWIDGET_H

#include "tdtraceset.h"

#include <QScopedPointer>
#include <QWidget>

class GraphicsView;
class Ruler;
class TDDatasetHeaderRulerMarker;

// The header rulers above the traces, top to bottom: each labels the trace positions with the
// values of one trace-header word and follows the view's visible range and mouse cursor. The
// height is that of the visible rulers with one pixel between each two. Ruler indexes run from
// 0 to count() - 1; the caller keeps to them.
class TDDatasetHeaderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TDDatasetHeaderWidget(QWidget *parent = nullptr);
    ~TDDatasetHeaderWidget() override;

    // The view every ruler follows, those added before as well as after; it replaces an
    // earlier one.
    void setView(GraphicsView *view);
    void addRuler(const QString &headerWordName);

    int count() const;
    QString headerWordName(int index) const;
    void setHeaderWordName(int index, const QString &name);
    // Labels every step-th trace.
    void setStep(int index, int step);
    bool isRulerVisible(int index) const;
    void setRulerVisible(int index, bool visible);
    void setTraces(const TDTraceSet &traces);
    // For drawing the ruler's ticks elsewhere (images, printouts).
    TDDatasetHeaderRulerMarker *marker(int index) const;

signals:
    void rulerDoubleClicked(int index);

private slots:
    void rulerDoubleClicked();

private:
    struct Private;
    QScopedPointer<Private> d;

    void updateHeight();
    void followView(Ruler *ruler);
};

#endif // TDDATASETHEADERWIDGET_H
