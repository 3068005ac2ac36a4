// The windows dock's parameter pane: pages per kind, edits written back into the selected
// window, the settings dialog and hiding the pane.
#include "tdwindowsfixture.h"

#include "combocolorbox.h"
#include "dbdataset.h"
#include "dbwindow.h"
#include "dockwidget.h"
#include "doublevaluewidget.h"
#include "hubobject.h"
#include "tdmoveoutcurvewindowparameterswidget.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowparameterswidget.h"
#include "tdquadranglewindowslayer.h"
#include "tdtracemanager.h"
#include "tdwindowsobject.h"
#include "tdwindowssettingsdialog.h"
#include "tdwindowswidgetcontroller.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <qwt_plot.h>

#include <functional>

namespace {

// Each pair is a limitation value and a time, and a vertex index counts these pairs from zero, so
// vertex 1 is (250, 10000) and vertex 2 is (250, 20000). Stored times are a thousand times what
// the editors show: 10000 here is 10 in a time editor.
const QString boxData = QStringLiteral("150;10000|250;10000|250;20000|150;20000");
// The second field is the zero time, 10000, which the page shows as 10; the last two are the
// minimum and maximum limitation.
const QString moveoutData = QStringLiteral("0.002|10000|8000|100|300");

// Runs the action on the next modal dialog, then closes it with the button.
void answerDialog(const std::function<void(QDialog *)> &action, const char *button)
{
    // Call this before the code that opens the dialog. That code blocks in the dialog's own event
    // loop, and the zero timer fires inside that loop, when the dialog is already the active modal
    // widget. The action is captured by value because this function has returned by then; the
    // button name is only a pointer, so pass a literal.
    QTimer::singleShot(0, [action, button] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failed assertion leaves only this lambda, not the test that queued it.
        ASSERT_NE(dialog, nullptr);
        action(dialog);
        dialog->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

} // namespace

class WindowsDock : public WindowsDisplayTest
{
protected:
    // Looks a widget up by object name anywhere below the dock. The check is an EXPECT because
    // ASSERT macros cannot be used in a function that returns a value, so a wrong name is reported
    // and null still reaches the caller.
    template <typename T>
    static T *child(const char *name)
    {
        T *widget = controller()->dock()->findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QWidget *currentPage()
    {
        return child<QStackedWidget>("pStackedWidget")->currentWidget();
    }
    static TDQuadrangleWindowParametersWidget *quadranglePage()
    {
        return child<TDQuadrangleWindowParametersWidget>("pWidgetQuadrangleWindowParameters");
    }
    static TDMoveoutCurveWindowParametersWidget *moveoutPage()
    {
        return child<TDMoveoutCurveWindowParametersWidget>("pWidgetMoveoutCurveWindowParameters");
    }
    // Sets the value through the spin box so that its change signal drives the same path as a
    // user's edit. The value is in the editor's unit, and one equal to the current value emits
    // nothing.
    static void type(QWidget *page, const char *editor, double value)
    {
        page->findChild<DoubleValueWidget *>(QLatin1String(editor))->spinBox()->setValue(value);
    }
};

TEST_F(WindowsDock, PagesFollowTheSelectedWindowsKind)
{
    const int first = storeWindow("W1", WindowNameSpace::Quadrangle, boxData);
    const int second = storeWindow("M1", WindowNameSpace::MoveoutCurve, moveoutData);
    struct Case
    {
        TDWindowsObject *window;
        const char *page;
        bool removable;
    };
    // The null entry comes last, so the loop ends with no window selected and the row selection
    // below has to bring the quadrangle page back by itself.
    const Case cases[] = {
        { scene(first), "pWidgetQuadrangleWindowParameters", true },
        { scene(second), "pWidgetMoveoutCurveWindowParameters", true },
        { nullptr, "pWidgetEmpty", false },
    };
    for (const Case &c : cases) {
        controller()->selectObject(c.window);
        EXPECT_EQ(currentPage()->objectName(), QLatin1String(c.page));
        EXPECT_EQ(child<QToolButton>("pToolButtonRemoveWindow")->isEnabled(), c.removable);
    }
    // Choosing the table row does the same.
    child<QTableWidget>("pTableWidgetWindows")->selectRow(0);
    EXPECT_EQ(currentPage(), quadranglePage());
    EXPECT_EQ(TDObjectManager::instance()->selectedWindowsObject(), scene(first));
}

// Covers both directions of the vertex link, then checks that choosing another window clears it on
// both sides.
TEST_F(WindowsDock, AnotherWindowResetsTheQuadranglesCurrentVertex)
{
    const int first = storeWindow("W1", WindowNameSpace::Quadrangle, boxData);
    const int second = storeWindow("M1", WindowNameSpace::MoveoutCurve, moveoutData);
    controller()->selectObject(scene(first));
    // From the scene to the page: the controller is told about vertex 2 and the page has to
    // follow.
    controller()->currentVertexChanged(scene(first), 2);
    EXPECT_EQ(quadranglePage()->currentVertex(), 2);
    // From the page to the scene: the same index is now passed on to the window's layer.
    controller()->widgetQuadrangleWindowParametersCurrentVertexChanged(2);
    EXPECT_EQ(quadrangle(first)->currentVertex(), 2);
    controller()->selectObject(scene(second));
    EXPECT_EQ(quadrangle(first)->currentVertex(), -1);
    // Returning to the first window does not restore vertex 2; -1 stands for no current vertex.
    controller()->selectObject(scene(first));
    EXPECT_EQ(quadranglePage()->currentVertex(), -1);
}

TEST_F(WindowsDock, PageEditsRefitTheSelectedWindow)
{
    const int first = storeWindow("W1", WindowNameSpace::Quadrangle, boxData);
    const int second = storeWindow("M1", WindowNameSpace::MoveoutCurve, moveoutData);
    // Gives the pages the time range of the traces, which the time maximum below depends on.
    controller()->tracesChanged();
    controller()->selectObject(scene(first));
    // The axes: the project's offsets and the traces' length (20 samples of 2 ms).
    double minimum = 0, maximum = 0;
    windowLimitationRange(WindowNameSpace::OffsetLimitation, minimum, maximum);
    EXPECT_DOUBLE_EQ(quadranglePage()->limitationMinimum(), minimum);
    EXPECT_DOUBLE_EQ(quadranglePage()->limitationMaximum(), maximum);
    // The last of 20 samples lies 19 steps of 2 ms after the first, at 38 ms, which is 38000 in
    // stored units.
    EXPECT_DOUBLE_EQ(quadranglePage()->timeMaximum(), 38000);

    // The editors act on the current vertex, so one must be chosen before typing. Vertex 1 starts
    // at (250, 10000), and typing 350 moves only its first coordinate.
    quadranglePage()->setCurrentVertex(1);
    // Taken before the edit, so that the comparison shows the fitted polygon was rebuilt and not
    // just the vertex list.
    const QRectF before = QPolygonF(quadrangle(first)->polygons().value(0)).boundingRect();
    type(quadranglePage(), "widgetLimitation", 350);
    EXPECT_EQ(quadrangle(first)->vertices()[1], QPointF(350, 10000));
    EXPECT_GT(QPolygonF(quadrangle(first)->polygons().value(0)).boundingRect().width(), before.width());
    QStringList names;
    EXPECT_TRUE(TDWindowsWidgetController::hasEditedWindows(names));

    controller()->selectObject(scene(second));
    // The cast holds because this window was stored with the moveout curve kind.
    auto *moveout = static_cast<TDMoveoutCurveWindowsLayer *>(scene(second)->layer());
    type(moveoutPage(), "widgetTimeZero", 20);
    EXPECT_DOUBLE_EQ(moveout->timeZero(), 20000);
    // The velocity editor works in units a million times the stored ones, so 3000 becomes 0.003.
    type(moveoutPage(), "widgetWaveVelocity", 3000);
    EXPECT_DOUBLE_EQ(moveout->waveVelocity(), 0.003);
    EXPECT_FALSE(moveout->polygons().isEmpty());
}

// A split spread recorded from -3237 to 262: the window's vertices are |offset|, so the axis
// runs over 0 to 3237 and a vertex at the far end of the negative side keeps its 3237.
TEST_F(WindowsDock, TheQuadranglePlotSpansTheAbsoluteOffsetsOfASplitSpread)
{
    auto *dataset = static_cast<DBDataset *>(manager->object(survey)->dbObject());
    // This is a copy: the new offset range takes effect only through setHeader, and that must come
    // before the window is selected and the page takes its axes.
    DatasetHeader header = dataset->header();
    const int offset = header.index(QStringLiteral("OFFSET"));
    ASSERT_GE(offset, 0);
    header[offset].setMinimum(-3237);
    header[offset].setMaximum(262);
    dataset->setHeader(header);
    const int id = storeWindow("W1", WindowNameSpace::Quadrangle,
                               QStringLiteral("100;10000|3237;10000|3237;20000|100;20000"));
    controller()->selectObject(scene(id));
    // The range from -3237 to 262 contains zero, so the smallest absolute offset is 0 and the
    // largest is 3237, not 262.
    EXPECT_DOUBLE_EQ(quadranglePage()->limitationMinimum(), 0);
    EXPECT_DOUBLE_EQ(quadranglePage()->limitationMaximum(), 3237);
    // QRectF::contains counts points on the edge as inside, so the vertices at exactly 3237 pass.
    const QRectF axes(
        QPointF(quadranglePage()->limitationMinimum(), quadranglePage()->timeMinimum()),
        QPointF(quadranglePage()->limitationMaximum(), quadranglePage()->timeMaximum()));
    for (const QPointF &vertex : quadranglePage()->vertices())
        EXPECT_TRUE(axes.contains(vertex)) << vertex.x() << vertex.y();
    // Loading a vertex fills the spin box, which clips to its range. With a maximum of 262 the
    // editor would show 262, and the last check makes sure that no clipped value was written back
    // into the window.
    quadranglePage()->setCurrentVertex(1);
    EXPECT_DOUBLE_EQ(
        quadranglePage()->findChild<DoubleValueWidget *>("widgetLimitation")->spinBox()->value(),
        3237);
    EXPECT_EQ(quadrangle(id)->vertices()[1], QPointF(3237, 10000));
}

TEST_F(WindowsDock, AMoveInTheSceneReloadsThePage)
{
    const int first = storeWindow("W1", WindowNameSpace::Quadrangle, boxData);
    controller()->selectObject(scene(first));
    QVector<QPointF> moved = quadrangle(first)->vertices();
    for (QPointF &point : moved)
        point += QPointF(50, 4000);
    // The layer is changed first, because objectMoved names only the window and the page has to
    // read the new vertices from it. The first one goes from (150, 10000) to (200, 14000).
    quadrangle(first)->setVertices(moved);
    controller()->objectMoved(scene(first));
    EXPECT_EQ(quadranglePage()->vertices(), moved);
}

TEST_F(WindowsDock, SettingsDialogAppliesOnOkOnly)
{
    storeWindow("W1", WindowNameSpace::Quadrangle, boxData);
    const QColor before = quadrangleSettings.color();
    // Queued ahead of toolButtonSettingsClicked, which does not return until the dialog is closed.
    answerDialog([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle().right(9), QStringLiteral(" Settings"));
        dialog->findChild<ComboColorBox *>("comboBoxColor")->setColor(Qt::red);
    }, "pushButtonCancel");
    controller()->toolButtonSettingsClicked();
    EXPECT_EQ(quadrangleSettings.color(), before);

    answerDialog([](QDialog *dialog) {
        // Finds the quadrangle group first, so that the colour box is looked up only among its
        // children.
        dialog->findChild<QWidget *>("quadrangleSettingsWidget")
                ->findChild<ComboColorBox *>("comboBoxColor")
                ->setColor(Qt::red);
        dialog->findChild<ComboColorBox *>("comboBoxMoveoutCurveColor")->setColor(Qt::blue);
    }, "pushButtonOk");
    controller()->toolButtonSettingsClicked();
    // The colour picked is opaque red, yet the quadrangle setting ends up with alpha 78, while the
    // moveout curve colour below stays opaque.
    EXPECT_EQ(quadrangleSettings.color(), QColor(255, 0, 0, 78));
    EXPECT_EQ(moveoutSettings.moveoutCurveColor(), QColor(Qt::blue));
}

TEST_F(WindowsDock, HidingTheParametersNarrowsTheDockByThePane)
{
    DockWidget *dock = controller()->dock();
    dock->show();
    // The widths and visibility checks need a dock that is really on screen, so the test stops
    // here if it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    auto *button = child<QToolButton>("pToolButtonHideShowParameters");
    QWidget *pane = child<QWidget>("pWidgetParameters");
    // Measured before the first click, since both later widths are worked out from this starting
    // layout.
    const int handle = child<QSplitter>("pSplitter")->handleWidth();
    const int width = dock->width();
    const int paneWidth = pane->width();
    ASSERT_GT(paneWidth, 0);

    button->click();
    EXPECT_FALSE(controller()->isParametersVisible());
    EXPECT_FALSE(pane->isVisible());
    EXPECT_EQ(dock->width(), width - paneWidth - handle);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Show Parameters"));

    button->click();
    EXPECT_TRUE(controller()->isParametersVisible());
    EXPECT_TRUE(pane->isVisible());
    // The pane comes back 400 wide, whatever it was before, and the splitter handle returns with
    // it. For example, a dock of 900 with a pane of 350 and a handle of 5 shrinks to 545, then
    // grows by 405 to 950.
    EXPECT_EQ(dock->width(), width - paneWidth + 400);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Hide Parameters"));
}

// Here the window is selected before the traces arrive, so the page already on show must take the
// new range, and so must the quadrangle page that is not showing.
TEST_F(WindowsDock, NewTracesGiveThePagesTheirTimeRange)
{
    const int second = storeWindow("M1", WindowNameSpace::MoveoutCurve, moveoutData);
    controller()->selectObject(scene(second));
    controller()->tracesChanged();
    auto *timeZero = moveoutPage()->findChild<DoubleValueWidget *>("widgetTimeZero");
    EXPECT_DOUBLE_EQ(timeZero->maximum(), 38.0);
    EXPECT_DOUBLE_EQ(quadranglePage()->timeMaximum(), 38000);
    // The new range leaves the loaded value alone: the stored 10000 still reads 10.
    EXPECT_DOUBLE_EQ(timeZero->value(), 10.0);
}

// Each window chosen in the dock shows its own place: moveout limits apart from the last shown
// window's ones are not clipped by them, and a quadrangle without a current vertex shows none
// rather than the vertex of the window shown before.
TEST_F(WindowsDock, ANewlyChosenWindowShowsItsOwnValues)
{
    const int box = storeWindow("W1", WindowNameSpace::Quadrangle, boxData);
    const int otherBox = storeWindow("W2", WindowNameSpace::Quadrangle,
                                     QStringLiteral("300;2000|400;2000|400;6000|300;6000"));
    const int near = storeWindow("M1", WindowNameSpace::MoveoutCurve, moveoutData);
    const int far = storeWindow("M2", WindowNameSpace::MoveoutCurve,
                                QStringLiteral("0.002|10000|8000|350|400"));
    controller()->tracesChanged();
    auto *limitation = quadranglePage()->findChild<DoubleValueWidget *>("widgetLimitation");
    auto *time = quadranglePage()->findChild<DoubleValueWidget *>("widgetTime");
    controller()->selectObject(scene(box));
    controller()->currentVertexChanged(scene(box), 2);
    // Vertex 2 of the first box is (250, 20000). This makes sure the editor holds a value that
    // could wrongly carry over to the next window.
    ASSERT_EQ(limitation->spinBox()->text(), QStringLiteral("250"));

    controller()->selectObject(scene(otherBox));
    EXPECT_EQ(quadranglePage()->currentVertex(), -1);
    // The text is compared because a spin box has a numeric value even when it shows nothing.
    EXPECT_TRUE(limitation->spinBox()->text().isEmpty());
    EXPECT_TRUE(time->spinBox()->text().isEmpty());
    controller()->currentVertexChanged(scene(otherBox), 0);
    EXPECT_EQ(limitation->spinBox()->text(), QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(time->value(), 2.0);

    auto *minimum = moveoutPage()->findChild<DoubleValueWidget *>("widgetMinimumLimitation");
    auto *maximum = moveoutPage()->findChild<DoubleValueWidget *>("widgetMaximumLimitation");
    // The two ranges do not overlap, and the order crosses between them both ways. Going up, a
    // minimum of 350 exceeds the old maximum of 300; going back, a maximum of 300 is below the old
    // minimum of 350. Editors still bounded by the previous window's limits would clip one or the
    // other.
    const struct
    {
        int window;
        double minimum, maximum;
    } cases[] = { { near, 100, 300 }, { far, 350, 400 }, { near, 100, 300 } };
    for (const auto &c : cases) {
        controller()->selectObject(scene(c.window));
        EXPECT_DOUBLE_EQ(minimum->value(), c.minimum) << c.window;
        EXPECT_DOUBLE_EQ(maximum->value(), c.maximum) << c.window;
    }
}
