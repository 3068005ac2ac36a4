/*
 * Puts basemap records with a recognisable image on the map window and works them as a user would,
 * through mouse events, actions and the layers tree. SetUp makes the window and the project that
 * addRecord files its records under. The id addRecord returns is the handle for the rest: basemap,
 * layer and edit look the map object up by it. Mouse helpers depend on what the view shows, so
 * showOn normally comes before drag.
 */
#include "mvbasemapfixture.h"

#include <dbbasemap.h>
#include <graphicsview.h>
#include <mvbasemaplayer.h>
#include <mvbasemapobject.h>
#include <mvbasemapwidgetcontroller.h>
#include <mvobjectmanager.h>
#include <mvobjectview.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

void MVBasemapTest::SetUp()
{
    MVViewTest::SetUp();
    window();
    project = openProject();
}

void MVBasemapTest::TearDown()
{
    // The window goes before the base fixture is torn down, so it does not outlive what it was
    // built on.
    dropWindow();
    MVViewTest::TearDown();
}

QImage MVBasemapTest::quadrantImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // Halves round down and the right and bottom quadrants take the remainder: a width of 201
    // splits into 100 and 101. This way no pixel of the uninitialised image stays unpainted.
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

int MVBasemapTest::addRecord(const QString &name, const QVector<QPointF> &vertexes,
                             const QVector<QPointF> &anchors, const QSize &imageSize)
{
    HubObject *record = createWithFolder(DBNameSpace::Basemap, name, project);
    if (!record)
        return -1;
    auto *stored = static_cast<DBBasemap *>(record->dbObject());
    QPolygonF polygon(vertexes);
    stored->setInitRect(polygon.boundingRect());
    stored->setVertexes(vertexes);
    stored->setAnchorPoints(anchors);
    // The image and the changed record are both saved before the record is opened, so opening
    // finds them in place.
    EXPECT_TRUE(quadrantImage(imageSize).save(stored->fileName(), "PNG"));
    EXPECT_TRUE(manager->updateObject(record->objectId()));
    manager->openObject(record->objectId());
    return record->objectId();
}

MVBasemapObject *MVBasemapTest::basemap(int recordId)
{
    return dynamic_cast<MVBasemapObject *>(
        MVObjectManager::instance()->object(MVNameSpace::BasemapObject, recordId));
}

MVBasemapLayer *MVBasemapTest::layer(int recordId)
{
    MVBasemapObject *object = basemap(recordId);
    return object ? object->basemapLayer() : nullptr;
}

MVBasemapWidgetController *MVBasemapTest::controller()
{
    return qobject_cast<MVBasemapWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::BasemapObject));
}

void MVBasemapTest::showOn(const QRectF &rect)
{
    window()->show();
    for (QDockWidget *dock : window()->findChildren<QDockWidget *>())
        dock->hide();
    // Lets the layout settle after the docks are hidden; the rectangle is fitted with its aspect
    // ratio kept, which depends on the view's final size.
    QTest::qWait(20);
    MVObjectManager::instance()->view()->setViewRect(rect, Qt::KeepAspectRatio, false);
    QCoreApplication::processEvents();
}

void MVBasemapTest::drag(const QPointF &from, const QPointF &to, Qt::KeyboardModifiers modifiers)
{
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, from, modifiers);
    mouse(QEvent::MouseMove, Qt::LeftButton, to, modifiers);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, to, modifiers);
}

// The record must already have its map object, as its id is read without a check. The current
// object and binding mode are set before the edit mode goes on; if it is on already, it stays on.
void MVBasemapTest::edit(int recordId, int bindingMode)
{
    window()->objectView()->setCurrentObject(basemap(recordId)->id());
    controller()->setBindingMode(bindingMode);
    if (!action(QStringLiteral("Edit Basemaps"))->isChecked())
        action(QStringLiteral("Edit Basemaps"))->setChecked(true);
}

int MVBasemapTest::basemapGroupRow()
{
    const auto *tree = window()->objectView()->findChild<QTreeWidget *>("pTreeWidget");
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        if (tree->topLevelItem(row)->text(0) == "Basemaps")
            return row;
    }
    return -1;
}

void MVBasemapTest::raiseBasemapGroup()
{
    window()->objectView()->setCurrentGroupItem(MVNameSpace::BasemapObject);
    auto *up = window()->objectView()->findChild<QToolButton *>("pToolButtonUp");
    // The loop ends when the button becomes disabled, which is taken to mean that the group has
    // reached the top.
    while (up->isEnabled())
        up->click();
}
