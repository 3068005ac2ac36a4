#ifndef TDZOOMMODE_H
#define TDZOOMMODE_H

#include "tdeditmode.h"

#include <QPointer>
#include <QRectF>
#include <QScopedPointer>

class SceneEventFilter;
class TDZoomValidator;
class ZoomEventHandler;

// Rubber-band zoom (mode 1): left drag zooms in, right release zooms out, middle resets. The
// scene's event filter hands right and middle releases to the zoom handler in every mode,
// unless the window fits the whole seismogram and takes the filter away.
class TDZoomMode : public TDEditMode
{
    Q_OBJECT

public:
    explicit TDZoomMode(GraphicsScene *scene);
    ~TDZoomMode() override;

    ZoomEventHandler *zoomHandler() const { return m_handler; }
    // Installs the mode's filter on the scene, or removes any filter from it.
    void setEventFilterEnabled(bool enabled);
    // Pushes a view rectangle that a later zoom-out returns to.
    void addZoomRect(const QRectF &rect);
    // The widget whose physical size judges the zoom rectangles.
    void setViewportWidget(QWidget *widget);

public slots:
    void activate(bool on) override;

signals:
    void zoomChanged();

private:
    QScopedPointer<TDZoomValidator> m_validator;
    ZoomEventHandler *m_handler;
    QPointer<SceneEventFilter> m_filter;
};

#endif // TDZOOMMODE_H
