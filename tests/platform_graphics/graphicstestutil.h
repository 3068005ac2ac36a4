#ifndef GRAPHICSTESTUTIL_H
#define GRAPHICSTESTUTIL_H

#include "graphicslayer.h"
#include "graphicsscene.h"
#include "graphicsview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QTest>
#include <gtest/gtest.h>

namespace GraphicsTest {

// Fills one scene rectangle with a colour, counts its paints and keeps the size of the largest
// device it painted on (its cache pixmap while it has a cache) and which pixmap it painted on
// last (0 for none).
class FillLayer : public GraphicsLayer
{
public:
    FillLayer(const QRectF &rect, const QColor &color)
        : m_rect(rect)
        , m_color(color)
    { }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        ++paints;
        largestDevice = largestDevice.expandedTo(
            QSize(painter->device()->width(), painter->device()->height()));
        // The key's upper half names the pixmap's data, the lower half counts its changes.
        lastPixmap = painter->device()->devType() == QInternal::Pixmap
            ? static_cast<const QPixmap *>(painter->device())->cacheKey() >> 32
            : 0;
        painter->fillRect(m_rect, m_color);
    }
    void setColor(const QColor &color) { m_color = color; }
    // Takes effect at modify().
    void setRect(const QRectF &rect) { m_rect = rect; }
    int paints = 0;
    QSize largestDevice;
    qint64 lastPixmap = 0;

private:
    QRectF m_rect;
    QColor m_color;
};

// A shown view of an exact viewport size over a white scene.
struct ViewFixture
{
    explicit ViewFixture(bool yUp, const QSize &port = QSize(400, 300))
        : view(yUp)
    {
        QPixmapCache::setCacheLimit(10240 * 100);
        scene.setBackgroundBrush(Qt::white);
        view.setFrameShape(QFrame::NoFrame);
        view.setScene(&scene);
        view.resize(port);
    }
    void show()
    {
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QApplication::processEvents();
    }
    QImage grab()
    {
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Shows a red device-cached layer over RECT with the view showing SHOWN.
    FillLayer *showCachedLayer(const QRectF &rect, const QRectF &shown)
    {
        auto *layer = new FillLayer(rect, Qt::red);
        layer->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        scene.addLayer(layer);
        show();
        view.setViewRect(shown, Qt::IgnoreAspectRatio);
        QApplication::processEvents();
        return layer;
    }

    GraphicsScene scene;
    GraphicsView view;
};

inline void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press, one move with the button held, release.
inline void drag(QWidget *widget, const QPoint &from, const QPoint &to,
                 Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, button, button);
    sendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, button);
    sendMouse(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

inline void click(QWidget *widget, const QPoint &pos, Qt::MouseButton button)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, button, button);
    sendMouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

} // namespace GraphicsTest

#endif // GRAPHICSTESTUTIL_H
