#ifndef JBPFPROCEDUREPARAMETERSWIDGET_H
#define JBPFPROCEDUREPARAMETERSWIDGET_H

#include "jprocedureparameterswidget.h"

#include <QPointF>
#include <functional>

class CurveItem;
class PolygonItem;
class QAction;
class QDialog;
class QMenu;
class QMouseEvent;
class QPushButton;
class QwtPlot;
class QwtPlotGrid;

// Edits the band of the band-pass filter with the mouse on a plot of its response: drag a
// vertex, Ctrl-click to remove one, double-click to add one, drag on empty canvas to zoom, the
// context menu to edit or remove a vertex or to zoom out.
class JBpfProcedureParametersWidget : public JProcedureParametersWidget
{
    Q_OBJECT

public:
    // Runs a modal dialog or a context menu; replaceable so that tests can answer them.
    using DialogRunner = std::function<int(QDialog *)>;
    using MenuRunner = std::function<QAction *(QMenu *, const QPoint &globalPos)>;

    explicit JBpfProcedureParametersWidget(QWidget *parent = nullptr);
    ~JBpfProcedureParametersWidget() override;

    void setParameters(const JProcedureParameters *parameters) override;
    void getParameters(JProcedureParameters *parameters) const override;

    void setDialogRunner(const DialogRunner &runner);
    void setMenuRunner(const MenuRunner &runner);

    QwtPlot *plot() const;

public slots:
    void reset() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void buttonMaximumFrequencyClicked();

private:
    void setupPlot();
    void setVertices(const QVector<QPointF> &vertices);
    void setFrequencyAxis(double from, double to);
    // The mouse position in plot values, clamped to 0..maximum frequency and 0..1.
    QPointF plotPoint(const QPoint &pos) const;
    // The index of the vertex less than 10 pixels from pos, or -1.
    int vertexNear(const QPoint &pos) const;

    bool mousePress(QMouseEvent *event);
    bool mouseDoubleClick(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool mouseRelease();
    bool contextMenu(const QPoint &pos, const QPoint &globalPos);
    bool editVertex(int index);
    void updateZoomBand(double x);

    struct Private;
    Private *d;
};

#endif // JBPFPROCEDUREPARAMETERSWIDGET_H
