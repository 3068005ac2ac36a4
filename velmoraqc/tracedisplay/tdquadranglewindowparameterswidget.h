#ifndef TDQUADRANGLEWINDOWPARAMETERSWIDGET_H
#define TDQUADRANGLEWINDOWPARAMETERSWIDGET_H

#include <QScopedPointer>
#include <QWidget>

class QwtPlot;
class TDWindowsObject;

// The four vertices of a quadrangle window (limitation value, time in microseconds; top left,
// top right, bottom right, bottom left), edited on a small plot by dragging a vertex, an edge or
// the whole quadrangle, or typed for the current vertex. Every path keeps the vertex order and
// the axis ranges. Loads, range changes and making a vertex current emit nothing.
class TDQuadrangleWindowParametersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TDQuadrangleWindowParametersWidget(QWidget *parent = nullptr);
    ~TDQuadrangleWindowParametersWidget() override;

    void setWindow(TDWindowsObject *window);
    void applyToWindow(TDWindowsObject *window);
    void setLimitationRange(double minimum, double maximum);
    // Microseconds.
    void setTimeRange(double minimum, double maximum);
    // The axis bounds, smaller first.
    double limitationMinimum() const;
    double limitationMaximum() const;
    double timeMinimum() const;
    double timeMaximum() const;
    // 0 to 3, or -1 for none.
    void setCurrentVertex(int index);
    int currentVertex() const;

    QwtPlot *plot() const;
    QVector<QPointF> vertices() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void currentVertexChanged(int index);
    void limitationChanged(int index, double value);
    void timeChanged(int index, double value);
    void vertexMoved(int index);
    void windowMoved();

private slots:
    void widgetLimitationChanged(double value);
    void widgetTimeChanged(double value);

private:
    void composePlot();
    void setVertices(const QVector<QPointF> &vertices);
    void updateEdgeMarkers();
    void releaseCurrentVertex();
    QPointF plotPosition(const QPoint &pixel) const;
    void mousePressed(const QPoint &pixel, Qt::MouseButton button);
    void mouseMoved(const QPoint &pixel);
    void mouseReleased();
    void hover(const QPoint &pixel);
    void dragVertex(const QPointF &position);
    void dragOutline(const QPointF &position);

    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDQUADRANGLEWINDOWPARAMETERSWIDGET_H
