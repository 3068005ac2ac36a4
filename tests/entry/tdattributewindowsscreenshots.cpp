// The attribute time windows for a look by eye: a quadrangle and a moveout-curve window over the
// seismogram in window editing, unselected and with the quadrangle selected, the windows dock
// with each parameter page, the dialog that adds a quadrangle and the windows settings dialog.
// Saves "td-windows.png", "td-windows-selected.png", "td-windows-dock.png" (quadrangle page),
// "td-windows-dock-moveout.png", "td-windows-dock-again.png" (the quadrangle chosen again),
// "td-add-quadrangle.png", "td-windows-settings.png" and, over a shot of one OFFSET,
// "td-window-one-offset.png", then "td-window-one-offset-renamed.png" (the window renamed in the
// dock) and "td-window-one-offset-removed.png" into the folder of VELMORA_SHOTS (/tmp without it).
#include "tdwindowfixture.h"

#include "shotsupport.h"

#include <dbwindow.h>
#include <hubobject.h>
#include <tdcreatequadranglewindowsdialog.h>
#include <tddisplay.h>
#include <tdnamespace.h>
#include <tdobjectmanager.h>
#include <tdwidgetsize.h>
#include <tdwindowsobject.h>
#include <tdwindowssettingsdialog.h>
#include <tdwindowswidgetcontroller.h>
#include <dockwidget.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTimer>

namespace {

void storeWindow(int project, const QString &name, WindowNameSpace::Type kind,
                 const std::function<void(DBWindow *)> &geometry)
{
    HubObjectManager *hub = HubObjectManager::instance();
    HubObject *object = hub->createObject(DBNameSpace::Window, name, project);
    auto *record = static_cast<DBWindow *>(object->dbObject());
    record->setWindowType(kind);
    record->setLimitationType(WindowNameSpace::OffsetLimitation);
    geometry(record);
    object->open();
    hub->updateObject(object->dbObject()->objectId());
}

} // namespace

TEST_F(TraceDisplayTest, AttributeWindowScreenshots)
{
    tdSetWidgetSizeFunction([](const QWidget *widget) {
        return QSizeF(widget->width() * 25.4 / 96, widget->height() * 25.4 / 96);
    });
    openProject();
    action(QStringLiteral("Trace Display"))->trigger();
    display->setGeometry(60, 60, 1100, 720);
    storeWindow(project, QStringLiteral("Direct"), WindowNameSpace::MoveoutCurve,
                [](DBWindow *record) {
                    DBWindow::setMoveoutCurveParameters(record, 0.002, 20000, 60000, 25, 250);
                });
    storeWindow(project, QStringLiteral("Reflection"), WindowNameSpace::Quadrangle,
                [](DBWindow *record) {
                    DBWindow::setControlPoints(
                            record, { { 50, 250000 }, { 250, 280000 }, { 250, 360000 }, { 50, 330000 } });
                });
    displayAction(QStringLiteral("Edit Windows"))->trigger();
    auto *controller = static_cast<TDWindowsWidgetController *>(
            TDObjectWidgetController::controller(TDNameSpace::WindowsObject));
    controller->selectObject(nullptr);
    TestSupport::grabPaintedShot(display, QStringLiteral("td-windows"));
    const QVector<TDObject *> windows =
            TDObjectManager::instance()->objects(TDNameSpace::WindowsObject);
    controller->selectObject(static_cast<TDWindowsObject *>(windows[1]));
    TestSupport::grabPaintedShot(display, QStringLiteral("td-windows-selected"));
    controller->currentVertexChanged(static_cast<TDWindowsObject *>(windows[1]), 1);
    TestSupport::grabPaintedShot(controller->dock(), QStringLiteral("td-windows-dock"));
    controller->selectObject(static_cast<TDWindowsObject *>(windows[0]));
    TestSupport::grabPaintedShot(controller->dock(), QStringLiteral("td-windows-dock-moveout"));
    // Chosen again, the quadrangle has no current vertex: its fields show no vertex's place.
    controller->selectObject(static_cast<TDWindowsObject *>(windows[1]));
    TestSupport::grabPaintedShot(controller->dock(), QStringLiteral("td-windows-dock-again"));

    TDCreateQuadrangleWindowsDialog dialog(QStringLiteral("Window 1"), display);
    dialog.setWindowTitle(QObject::tr("Add Quadrangle Window"));
    dialog.show();
    TestSupport::grabPaintedShot(&dialog, QStringLiteral("td-add-quadrangle"));
    dialog.hide();

    // The dialog as the dock's settings button opens it, with its title.
    QTimer::singleShot(0, [] {
        QWidget *settings = QApplication::activeModalWidget();
        ASSERT_TRUE(qobject_cast<TDWindowsSettingsDialog *>(settings));
        TestSupport::grabPaintedShot(settings, QStringLiteral("td-windows-settings"));
        static_cast<QDialog *>(settings)->reject();
    });
    controller->toolButtonSettingsClicked();
}

// A window added over a shot whose OFFSET is 0 on every trace: one outline over the traces and
// the status bar's notice. Saves "td-window-one-offset.png".
TEST_F(TraceDisplayTest, OneOffsetWindowScreenshot)
{
    tdSetWidgetSizeFunction([](const QWidget *widget) {
        return QSizeF(widget->width() * 25.4 / 96, widget->height() * 25.4 / 96);
    });
    const int flat =
        importDatasets(project, { writeOneOffsetShot(QStringLiteral("F.sgy")) }, DBNameSpace::Line)
            .value(0, -1);
    ASSERT_GE(flat, 0);
    openProject();
    action(QStringLiteral("Trace Display"))->trigger();
    display->setGeometry(60, 60, 1100, 720);
    showShot(flat, 1);
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    displayAction(QStringLiteral("Quadrangle Window..."))->trigger();
    TestSupport::grabPaintedShot(display, QStringLiteral("td-window-one-offset"));

    auto *table = display->findChild<QTableWidget *>(QStringLiteral("pTableWidgetWindows"));
    ASSERT_TRUE(table && table->item(0, 0));
    table->item(0, 0)->setText(QStringLiteral("Renamed"));
    TestSupport::grabPaintedShot(display, QStringLiteral("td-window-one-offset-renamed"));
    m_environment.prompter.choices = { QMessageBox::Yes };
    auto *window = static_cast<TDWindowsObject *>(
        TDObjectManager::instance()->objects(TDNameSpace::WindowsObject).value(0));
    ASSERT_TRUE(window);
    static_cast<TDWindowsWidgetController *>(
        TDObjectWidgetController::controller(TDNameSpace::WindowsObject))
        ->removeObject(window);
    TestSupport::grabPaintedShot(display, QStringLiteral("td-window-one-offset-removed"));
}
