#ifndef HUBPOINTSPREVIEW_H
#define HUBPOINTSPREVIEW_H

#include <QObject>
#include <QRectF>

class GeoPointFile;
class GraphicsView;
class GridLayer;
class HubPointsLayer;
class QShortcut;
class QWidget;
class Ruler;
class ZoomEventHandler;
struct HubPointsPreviewPrivate;

// The "Geometry" page of the dataset and SPS information panes: the shot and receiver positions
// on a view with rulers, a grid, rubber-band zoom, zoom and pan by keys and zoom by the wheel.
class HubPointsPreview : public QObject
{
    Q_OBJECT
public:
    enum Kind {
        DatasetPreview, // sources are red crosses, receivers blue squares
        SpsPreview // receivers (R) violet squares, sources (S) pink crosses
    };

    // Builds the page as a child of the parent (the pane's tab widget); the page goes with the
    // preview.
    HubPointsPreview(Kind kind, QWidget *parent);
    ~HubPointsPreview() override;

    // The page to add as the "Geometry" tab.
    QWidget *page() const;
    GraphicsView *view() const;
    ZoomEventHandler *zoomHandler() const;
    HubPointsLayer *firstLayer() const;
    HubPointsLayer *secondLayer() const;
    GridLayer *gridLayer() const;

    // Shows the files (not owned; null shows nothing) and fits the view to them: sources and
    // receivers for a dataset, R and S files for an SPS set.
    void refill(GeoPointFile *first, GeoPointFile *second);

public slots:
    void zoomInTriggered();
    void zoomOutTriggered();
    void upTriggered();
    void downTriggered();
    void leftTriggered();
    void rightTriggered();

protected:
    // Wheel on the viewport: up zooms in, anything else out.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRectF extent() const;
    void pan(double dx, double dy);
    void pushZoom(const QRectF &visible, const QRectF &next);

    HubPointsPreviewPrivate *d;
};

#endif // HUBPOINTSPREVIEW_H
