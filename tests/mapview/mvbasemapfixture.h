#ifndef MVBASEMAPFIXTURE_H
#define MVBASEMAPFIXTURE_H

#include "mvviewfixture.h"

#include <QImage>
#include <QPointF>
#include <QVector>

class MVBasemapLayer;
class MVBasemapObject;
class MVBasemapWidgetController;

// The map window over a project with basemap records made by the tests: their images are four
// coloured quadrants, so corners can be told apart in a picture.
class MVBasemapTest : public MVViewTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Top left red, top right green, bottom left blue, bottom right yellow.
    static QImage quadrantImage(const QSize &size);
    // A stored and opened basemap record; its map object is made by the window.
    int addRecord(const QString &name, const QVector<QPointF> &vertexes,
                  const QVector<QPointF> &anchors = {}, const QSize &imageSize = QSize(200, 100));
    static MVBasemapObject *basemap(int recordId);
    static MVBasemapLayer *layer(int recordId);
    static MVBasemapWidgetController *controller();
    // Shows the window with its docks hidden and the view on the rectangle.
    void showOn(const QRectF &rect);
    void drag(const QPointF &from, const QPointF &to,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Makes the basemap current and switches the edit mode on with the binding.
    void edit(int recordId, int bindingMode);
    // The basemaps group's row among the layers tree's top items, -1 without it.
    int basemapGroupRow();
    // Moves the basemaps group to the top of the layers tree as the user does, by its up button.
    void raiseBasemapGroup();

    int project = -1;
};

#endif // MVBASEMAPFIXTURE_H
