/*
 * Follows windows between the project's store, the hub objects and the scene. Storing a window
 * through the fixture makes its scene window; the tests then change the scene window's layer or
 * the hub object, and the controller's save and revert calls carry the state across. Names and
 * visibility can be saved apart from the geometry, and hasEditedWindows tells whether unsaved
 * geometry remains. The add dialog and the dock table work on the same windows, and both check a
 * new name against all window names of the project.
 */
#include "tdwindowsfixture.h"

#include "dbwindow.h"
#include "tdcreatequadranglewindowsdialog.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdmoveoutcurvewindowssettings.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdquadranglewindowssettings.h"
#include "tdtracemanager.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller.h"

#include <QLineEdit>
#include <QTableWidget>
#include "dockwidget.h"
#include "objectname.h"
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

// Stored windows of the fixture's project and their scene windows over shot 2 (offsets 100 to
// 400).
class WindowStorage : public WindowsDisplayTest
{
protected:
    // Counts over the whole object manager, so comparing with 1 catches a duplicate scene window
    // as well as a lost one.
    int sceneWindowCount() const
    {
        return TDObjectManager::instance()->objects(TDNameSpace::WindowsObject).size();
    }

};

// The corners of the stored text 150;10000|250;10000|250;20000|150;20000, in the same order:
// comparing the vectors checks the order too.
const QVector<QPointF> box { { 150, 10000 }, { 250, 10000 }, { 250, 20000 }, { 150, 20000 } };

TEST_F(WindowStorage, OpeningMakesAFittedSceneWindow)
{
    const int id = storeWindow("W1", WindowNameSpace::Quadrangle,
                               "150;10000|250;10000|250;20000|150;20000");
    ASSERT_NE(scene(id), nullptr);
    EXPECT_EQ(scene(id)->name(), QStringLiteral("W1"));
    EXPECT_EQ(scene(id)->kind(), WindowNameSpace::Quadrangle);
    EXPECT_EQ(quadrangle(id)->vertices(), box);
    EXPECT_EQ(quadrangle(id)->polygons().size(), 1);
    QStringList names;
    // Fitting the window to the traces as it opens must not count as an edit.
    EXPECT_FALSE(TDWindowsWidgetController::hasEditedWindows(names));
}

TEST_F(WindowStorage, RenameElsewhereKeepsUnsavedVertices)
{
    const int id = storeWindow("W1", WindowNameSpace::Quadrangle, "150;10000|250;10000|250;20000|150;20000");
    QVector<QPointF> edited = box;
    // One corner moves from (150, 10000) to (120, 5000), enough to tell the edited geometry from
    // the stored one.
    edited[0] = QPointF(120, 5000);
    quadrangle(id)->setVertices(edited);
    manager->object(id)->setName("Renamed");
    // The hub's update carries the new name to the scene window. If it reloaded the vertices as
    // well, the unsaved corner would be lost.
    manager->updateObject(id);
    EXPECT_EQ(scene(id)->name(), QStringLiteral("Renamed"));
    EXPECT_EQ(quadrangle(id)->vertices(), edited);
    QStringList names;
    EXPECT_TRUE(TDWindowsWidgetController::hasEditedWindows(names));
    TDWindowsWidgetController::saveNamesAndVisibility();
    EXPECT_EQ(DBWindow::controlPoints(record(id)), box); // the store's geometry is untouched

    TDWindowsWidgetController::saveAll();
    EXPECT_EQ(DBWindow::controlPoints(record(id)), edited);
    EXPECT_FALSE(TDWindowsWidgetController::hasEditedWindows(names));
}

TEST_F(WindowStorage, RevertReloadsTheStoredGeometry)
{
    const int id = storeWindow("W1", WindowNameSpace::Quadrangle, "150;10000|250;10000|250;20000|150;20000");
    quadrangle(id)->setVertices({ { 100, 0 }, { 400, 0 }, { 400, 9000 }, { 100, 9000 } });
    controller()->revertAll();
    // The scene window is looked up again after the revert instead of being kept from before it.
    ASSERT_NE(scene(id), nullptr);
    EXPECT_EQ(quadrangle(id)->vertices(), box);
    EXPECT_EQ(TDObjectManager::instance()->selectedWindowsObject(), scene(id));
}

TEST_F(WindowStorage, AFourNumberMoveoutLoadsWithoutACurveAndIsNotEdited)
{
    // Four numbers, where the other moveout curves here are stored with five. The layer then has
    // velocity 0, an upper limitation of 0 and no outline, and loading it this way leaves nothing
    // to save.
    const int id = storeWindow("M1", WindowNameSpace::MoveoutCurve, "0.002|1500000|500000|100");
    auto *layer = static_cast<TDMoveoutCurveWindowsLayer *>(scene(id)->layer());
    EXPECT_EQ(layer->waveVelocity(), 0);
    EXPECT_EQ(layer->maximumLimitation(), 0);
    EXPECT_TRUE(layer->polygons().isEmpty());
    QStringList names;
    EXPECT_FALSE(TDWindowsWidgetController::hasEditedWindows(names));
}

TEST_F(WindowStorage, AWindowSavedUnderOneLocaleReopensEqualUnderAnother)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const QLocale before;
    // German writes a decimal comma, 0,0025 for 0.0025. The fractions set below would not come
    // back under the English locale if the stored text followed the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int id = storeWindow("M1", WindowNameSpace::MoveoutCurve, "0.002|1500000|500000|0|0");
    auto *layer = static_cast<TDMoveoutCurveWindowsLayer *>(scene(id)->layer());
    layer->setWaveVelocity(0.0025);
    layer->setLimitations(120.5, 380.25);
    TDWindowsWidgetController::saveAll();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    controller()->revertAll();
    // The layer is fetched again, since the pointer from before the revert may no longer be the
    // window's layer.
    layer = static_cast<TDMoveoutCurveWindowsLayer *>(scene(id)->layer());
    EXPECT_DOUBLE_EQ(layer->waveVelocity(), 0.0025);
    EXPECT_DOUBLE_EQ(layer->minimumLimitation(), 120.5);
    EXPECT_DOUBLE_EQ(layer->maximumLimitation(), 380.25);
    // The checks above are not fatal, so this line is reached even when one of them fails.
    QLocale::setDefault(before);
}

TEST_F(WindowStorage, OnlyWindowNoticesMakeSceneWindows)
{
    const int windowId = storeWindow("W1", WindowNameSpace::Quadrangle, "150;10000|250;10000|250;20000|150;20000");
    ASSERT_EQ(sceneWindowCount(), 1);
    // The survey and the project: no new scene window, and the window stays.
    for (int id : { survey, projectId }) {
        // The controller's handlers are called directly with ids that are not windows, so the
        // survey and the project themselves stay open in the hub.
        controller()->hubObjectOpened(id);
        controller()->hubObjectUpdated(id);
        controller()->hubObjectClosed(id);
        EXPECT_EQ(sceneWindowCount(), 1) << id;
    }
    // A disabled window loses its scene window; enabled again it comes back.
    manager->object(windowId)->setEnabled(false);
    manager->updateObject(windowId);
    EXPECT_EQ(sceneWindowCount(), 0);
    manager->object(windowId)->setEnabled(true);
    manager->updateObject(windowId);
    EXPECT_EQ(sceneWindowCount(), 1);
    EXPECT_EQ(TDObjectManager::instance()->selectedWindowsObject(), scene(windowId));
    manager->closeObject(windowId);
    EXPECT_EQ(sceneWindowCount(), 0);
}

TEST_F(WindowStorage, TheAddDialogRefusesEveryWindowNameOfTheProject)
{
    const int id = storeWindow("Window 1", WindowNameSpace::Quadrangle, "1;2|3;4|5;6|7;8");
    // Disabled, the window has no scene window, so a name check that looked only at the scene
    // would miss it.
    manager->object(id)->setEnabled(false);
    manager->updateObject(id);
    TDCreateQuadrangleWindowsDialog dialog("Window 2");
    auto *edit = dialog.findChild<QLineEdit *>("pLineEditName");
    auto *ok = dialog.findChild<QPushButton *>("pPushButtonOk");
    ASSERT_TRUE(edit && ok);
    EXPECT_EQ(edit->text(), QStringLiteral("Window 2"));
    EXPECT_TRUE(ok->isEnabled());
    edit->setText("Window 1"); // a disabled window's name
    EXPECT_FALSE(ok->isEnabled());
    // The refused name is the beginning of this one: names are compared whole, not by prefix.
    edit->setText("Window 11");
    EXPECT_TRUE(ok->isEnabled());

    // A character the names refuse is not dropped without a word: the rule is shown.
    dialog.show();
    edit->clear();
    // The text goes in key by key as a user types it. Both periods are refused, while the digits,
    // the hyphen and the letter stay.
    QTest::keyClicks(edit, QStringLiteral("0.3-1.5s"));
    EXPECT_EQ(edit->text(), QStringLiteral("03-15s"));
    EXPECT_EQ(QToolTip::text(), objectNameRule());
    QToolTip::hideText();
    edit->setText("Window 11");

    // Accepted, it makes a CHAN quadrangle scene window that is not yet stored.
    dialog.findChild<QRadioButton *>("pRadioButtonChan")->setChecked(true);
    // exec() blocks in an event loop of its own, so the click is queued beforehand and arrives
    // once that loop runs.
    QTimer::singleShot(0, ok, &QPushButton::click);
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    // Fatal, because the lines below go through the pointer.
    ASSERT_NE(dialog.window(), nullptr);
    EXPECT_EQ(dialog.window()->name(), QStringLiteral("Window 11"));
    EXPECT_EQ(dialog.window()->limitationType(), WindowNameSpace::ChannelLimitation);
    EXPECT_EQ(dialog.window()->parentId(), -1);
}

TEST_F(WindowStorage, TheDockTableMirrorsTheSceneWindows)
{
    auto *table = controller()->dock()->findChild<QTableWidget *>("pTableWidgetWindows");
    ASSERT_NE(table, nullptr);
    const int first = storeWindow("W1", WindowNameSpace::Quadrangle, "1;2|3;4|5;6|7;8");
    const int second = storeWindow("M1", WindowNameSpace::MoveoutCurve, "0.002|1500000|500000|0|0");
    ASSERT_EQ(table->rowCount(), 2);
    // Rows follow the order of storing, W1 then M1. Column 0 holds the name and the check box,
    // column 1 the kind and column 2 the limitation word.
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("W1"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("Moveout Curve"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("OFFSET"));
    EXPECT_EQ(table->item(0, 0)->checkState(), Qt::Checked);

    // Renamed and hidden elsewhere: the row follows.
    manager->object(first)->setName("Renamed");
    manager->object(first)->setVisible(false);
    manager->updateObject(first);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Renamed"));
    EXPECT_EQ(table->item(0, 0)->checkState(), Qt::Unchecked);

    // The check box shows the window again, in the scene only until the save step.
    table->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(scene(first)->isVisible());
    EXPECT_FALSE(manager->object(first)->isVisible());
    // Setting the item's text goes past the column's editor, so this checks only that a changed
    // item renames the scene window.
    table->item(0, 0)->setText("Typed");
    EXPECT_EQ(scene(first)->name(), QStringLiteral("Typed"));
    TDWindowsWidgetController::saveNamesAndVisibility();
    EXPECT_EQ(manager->object(first)->name(), QStringLiteral("Typed"));
    EXPECT_TRUE(manager->object(first)->isVisible());

    // Selection goes both ways.
    controller()->selectObject(scene(second));
    EXPECT_EQ(table->selectedItems().value(0)->row(), 1);
    // Row 1 is selected at this point, so the scene's selection really has to change.
    table->selectRow(0);
    EXPECT_EQ(TDObjectManager::instance()->selectedWindowsObject(), scene(first));

    manager->closeObject(second);
    EXPECT_EQ(table->rowCount(), 1);
}

TEST_F(WindowStorage, TheNameColumnRefusesEveryWindowNameOfTheProject)
{
    auto *table = controller()->dock()->findChild<QTableWidget *>("pTableWidgetWindows");
    const int disabled = storeWindow("Old", WindowNameSpace::Quadrangle, "1;2|3;4|5;6|7;8");
    manager->object(disabled)->setEnabled(false);
    manager->updateObject(disabled);
    storeWindow("W1", WindowNameSpace::Quadrangle, "1;2|3;4|5;6|7;8");
    storeWindow("W2", WindowNameSpace::Quadrangle, "1;2|3;4|5;6|7;8");
    // Three windows are stored but only two have rows: the disabled one is not in the table,
    // though its name stays taken.
    ASSERT_EQ(table->rowCount(), 2);
    QAbstractItemDelegate *delegate = table->itemDelegateForColumn(0);
    const QModelIndex index = table->model()->index(0, 0);
    // Fresh comes last because it is accepted and renames row 0, while the refused names before it
    // are tried on a row still called W1.
    for (const char *name : { "W2", "Old", "Fresh" }) {
        QWidget *editor = delegate->createEditor(table->viewport(), QStyleOptionViewItem(), index);
        ASSERT_NE(editor, nullptr);
        static_cast<QLineEdit *>(editor)->setText(name);
        // The delegate is driven by hand, without the view opening an editor. Handing over the
        // text sets the role read next, so the order of the two lines matters.
        delegate->setModelData(editor, table->model(), index);
        const bool accepted = index.data(EditAcceptedRole).toBool();
        EXPECT_EQ(accepted, QByteArray(name) == "Fresh") << name;
        // The editor was made here and not by the view, so it is deleted here; otherwise each
        // round would leave one on the viewport until the table goes.
        delete editor;
    }
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Fresh"));
}
