// The map window over a project served by a server of its own, as the main window's "Map View"
// command shows it, with its layers, settings and attributes docks. Saves "mv-window.png" and
// "mv-attributes.png" into the folder VELMORA_SHOTS names. Run it under xvfb-run; not a test.
#include "tdwindowfixture.h"
#include "toplevelwindow.h"

#include <mvview.h>
#include <shotsupport.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>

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
}
