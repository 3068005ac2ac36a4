#ifndef MVZOOMMODE_H
#define MVZOOMMODE_H

#include "mveditmode.h"

#include <QScopedPointer>

class ZoomEventHandler;
class ZoomLayer;
struct MVZoomModePrivate;

// Mode 0: zoom to a rubber band drawn with the left button. Its handler is also registered with
// the scene's event filter for right and middle releases, so the zoom history can be stepped
// back and reset in every mode.
class MVZoomMode : public MVEditMode
{
    Q_OBJECT

public:
    explicit MVZoomMode(GraphicsScene *scene);
    ~MVZoomMode() override;

    ZoomLayer *zoomLayer() const;
    ZoomEventHandler *zoomHandler() const;

signals:
    void zoomChanged();

private:
    void init();

    QScopedPointer<MVZoomModePrivate> d;
};

#endif // MVZOOMMODE_H
