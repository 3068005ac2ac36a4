// The map window over a project served by a server of its own, as the main window's "Map View"
// command shows it, with its layers, settings and attributes docks, then with a basemap added.
// Saves "mv-window.png", "mv-attributes.png" and "mv-window-basemap.png" into the folder
// VELMORA_SHOTS names. Run it under xvfb-run; not a test.
#include "tdwindowfixture.h"
#include "toplevelwindow.h"

#include <dbbasemap.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <mvview.h>
#include <shotsupport.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

MVView *mapView()
{
    return topLevelWindow<MVView>();
}

QAction *mapAction(MVView *view, const QString &text)
{
    for (QAction *candidate : view->findChildren<QAction *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

} // namespace

TEST_F(TraceDisplayTest, MapViewScreenshots)
{
    openProject();
    action(QStringLiteral("Map View"))->trigger();
    MVView *view = mapView();
    ASSERT_TRUE(view);
    view->setGeometry(40, 40, 980, 700);
    view->findChild<QDockWidget *>(QStringLiteral("SettingsToolBar"))->show();
    view->setViewRect(QRectF(-2000, -2000, 4000, 4000));
    EXPECT_TRUE(TestSupport::grabShot(view, QStringLiteral("mv-window")));
    mapAction(view, QStringLiteral("Attributes"))->setChecked(true);
    auto *attributes = view->findChild<QDockWidget *>(QStringLiteral("AttributesToolBar"));
    ASSERT_TRUE(attributes);
    EXPECT_TRUE(TestSupport::grabShot(attributes, QStringLiteral("mv-attributes")));
    std::printf("title: %s\n", qPrintable(view->windowTitle()));

    // A basemap the project gains outside the map's "Basemap..." command (another window or
    // user) lies under the points and the colour map, as one the command adds.
    HubObject *record = manager()->createObject(DBNameSpace::Basemap, QStringLiteral("Scan"), project);
    ASSERT_TRUE(record);
    QDir().mkpath(record->internalPath());
    auto *stored = static_cast<DBBasemap *>(record->dbObject());
    const QVector<QPointF> corners = { { -500, -1000 }, { 3500, -1000 }, { 3500, 1500 }, { -500, 1500 } };
    stored->setInitRect(QPolygonF(corners).boundingRect());
    stored->setVertexes(corners);
    QImage scan(400, 250, QImage::Format_RGB32);
    QPainter painter(&scan);
    painter.fillRect(scan.rect(), QColor(255, 230, 160));
    painter.setPen(QPen(QColor(90, 140, 200), 6));
    for (int x = 0; x < 400; x += 40)
        painter.drawLine(x, 0, x + 120, 250);
    painter.end();
    ASSERT_TRUE(scan.save(stored->fileName(), "PNG"));
    ASSERT_TRUE(manager()->updateObject(record->objectId()));
    manager()->openObject(record->objectId());
    view->setViewRect(QRectF(-1000, -1500, 5000, 3500));
    EXPECT_TRUE(TestSupport::grabPaintedShot(view, QStringLiteral("mv-window-basemap")));
}
