#ifndef TDINTERACTIVETOOLSREGIONMODE_H
#define TDINTERACTIVETOOLSREGIONMODE_H

#include "tdeditmode.h"

#include <QPointer>
#include <QRectF>
#include <QVector>

#include "graphicsview.h"

// A mode that places a region (or a trace) over the seismogram for a tool. Entered through
// setMode it places the region anew; resumed after the temporary zoom it keeps a valid one.
class TDInteractiveToolsRegionMode : public TDEditMode
{
    Q_OBJECT

public:
    // objectType: the type of the mode's object, also the key of its controller.
    TDInteractiveToolsRegionMode(GraphicsScene *scene, int objectType);
    ~TDInteractiveToolsRegionMode() override;

    int objectType() const { return m_objectType; }
    GraphicsView *view() const { return m_view; }
    void setView(GraphicsView *view) { m_view = view; }
    // Set by setMode while it activates and updates the mode.
    bool isSwitching() const { return m_switching; }
    void setSwitching(bool switching) { m_switching = switching; }
    bool isRegionValid() const { return m_regionValid; }

public slots:
    void activate(bool on) override;
    void update() override;

protected:
    // Places the region in the current view; false when it cannot.
    virtual bool initialiseRegion() = 0;
    // For the tool regions: the visible scene rectangle, null without a view or traces.
    QRectF placementRect() const;
    // Clamps the vertices into the traces, stores them in the region's layer and shows it;
    // without traces the layer is hidden and the answer is false.
    bool placeVertices(const QVector<QPointF> &vertices);
    // The controller, hint and layer of the tool region, on or off.
    void switchRegionWidgets(bool on);

private:
    int m_objectType;
    QPointer<GraphicsView> m_view;
    bool m_switching = false;
    bool m_regionValid = false;
};

#endif // TDINTERACTIVETOOLSREGIONMODE_H
