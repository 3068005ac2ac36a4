// The coordinate grid: its page drives the grid and the map window's rulers at once, custom
// steps survive a switch to automatic, Reset and the colour; the project's map settings and the
// window's Reset All Settings apply the grid to the rulers too.

#include "mvcolorchoice.h"
#include "mvviewfixture.h"

#include <combocolorbox.h>
#include <graphicsview.h>
#include <mvgridobject.h>
#include <mvgridsettings.h>
#include <mvgridwidgetcontroller.h>
#include <mvobjectmanager.h>

#include <QAction>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

// The tests change the grid through its page and judge the result by drawing the view and counting
// lines, so window, view rectangle and page have to be settled before a test starts.
class MVGridTest : public MVViewTest
{
protected:
    void SetUp() override
    {
        MVViewTest::SetUp();
        window()->show();
        // Hidden docks leave their room to the map. The wait then lets the event loop deliver the
        // resulting show and resize events; a resize after setViewRect could change the shown part
        // and with it the line counts.
        for (QDockWidget *dock : window()->findChildren<QDockWidget *>())
            dock->hide();
        QTest::qWait(20);
        view()->setViewRect(QRectF(0, 0, 1000, 1000), Qt::IgnoreAspectRatio, true);
        // The controller puts its page into the stack and makes it the current one, which is where
        // the pointer is taken from.
        controller()->showSettings(&stack);
        page = stack.currentWidget();
        ASSERT_TRUE(page);
    }
    void TearDown() override
    {
        // The page is the controller's.
        stack.removeWidget(page);
        // removeWidget only takes the page out of the stack's layout and leaves the stack as its
        // parent. Without clearing the parent, the stack would delete the page together with
        // itself.
        page->setParent(nullptr);
        MVViewTest::TearDown();
    }

    static GraphicsView *view() { return MVObjectManager::instance()->view(); }
    static MVGridSettings *settings()
    {
        return dynamic_cast<MVGridObject *>(MVObjectManager::instance()->gridObject())
            ->gridSettings();
    }
    static MVGridWidgetController *controller()
    {
        return qobject_cast<MVGridWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::GridObject));
    }
    template<typename Widget> Widget *child(const char *name)
    {
        // A wrong name is reported by name here, as the null returned then says little about its
        // cause.
        auto *widget = page->findChild<Widget *>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    // The lines of the grid as drawn (the columns and rows mostly not white) and the colour of
    // their crossings.
    struct Lines
    {
        int vertical = 0;
        int horizontal = 0;
        QRgb color = 0;
    };
    // A column counts as a vertical line when more than half of its pixels are not white, and a
    // row likewise. In an image 400 pixels high a vertical line fills up to 400 pixels of its
    // column, while four horizontal lines add only 4 to each column they cross. Columns are judged
    // one by one, so a line two pixels wide counts as two.
    Lines lines()
    {
        QImage image(view()->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view()->renderScene(&painter);
        // The painter is ended before the image is read, so that the drawing is complete.
        painter.end();
        const QRgb white = QColor(Qt::white).rgb();
        Lines found;
        for (int x = 0; x < image.width(); ++x) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                count += image.pixel(x, y) != white;
            found.vertical += count > image.height() / 2;
        }
        for (int y = 0; y < image.height(); ++y) {
            int count = 0;
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) != white;
                // Each pixel that is not white overwrites the one before, so the colour left is
                // that of the lowest such pixel, the rightmost in its row.
                if (image.pixel(x, y) != white)
                    found.color = image.pixel(x, y);
            }
            found.horizontal += count > image.width() / 2;
        }
        return found;
    }

    QStackedWidget stack;
    QWidget *page = nullptr;
};

TEST_F(MVGridTest, CustomStepsDriveGridAndRulersAndSurviveAutomatic)
{
    const Lines automatic = lines();
    EXPECT_GT(automatic.vertical, 0);
    EXPECT_FALSE(child<QDoubleSpinBox>("doubleSpinBoxOXAxisStep")->isEnabled());

    // The step boxes are disabled in the automatic mode, so the mode is changed before the steps,
    // as a user has to do it.
    child<QRadioButton>("radioButtonCustom")->setChecked(true);
    child<QDoubleSpinBox>("doubleSpinBoxOXAxisStep")->setValue(100);
    child<QDoubleSpinBox>("doubleSpinBoxOYAxisStep")->setValue(250);
    EXPECT_EQ(settings()->stepMode(), 2);
    EXPECT_EQ(settings()->oxAxisStep(), 100.0);
    EXPECT_EQ(settings()->oyAxisStep(), 250.0);
    for (const char *name :
         { "labelOXAxisStep", "labelOXAxisStep2", "labelOYAxisStep", "labelOYAxisStep2" })
        EXPECT_TRUE(child<QLabel>(name)->isEnabled()) << name;
    // The view is asked for its rectangle rather than trusted to show exactly what was set. Over a
    // width of 1000, a step of 100 gives 10 lines, or 11 with both edges, which is within the 1.5
    // allowed.
    const QRectF shown = view()->viewRect();
    const Lines custom = lines();
    // One line per step across the shown rectangle, give or take the edges.
    EXPECT_NEAR(custom.vertical, shown.width() / 100, 1.5);
    EXPECT_NEAR(custom.horizontal, shown.height() / 250, 1.5);

    // The automatic mode (1) ignores the custom steps but does not clear them, so going back to
    // custom (2) brings the same lines without typing 100 and 250 again.
    child<QRadioButton>("radioButtonAutomatical")->setChecked(true);
    EXPECT_EQ(settings()->stepMode(), 1);
    EXPECT_EQ(settings()->oxAxisStep(), 100.0);
    EXPECT_EQ(settings()->oyAxisStep(), 250.0);
    EXPECT_EQ(lines().vertical, automatic.vertical);
    child<QRadioButton>("radioButtonCustom")->setChecked(true);
    EXPECT_EQ(lines().vertical, custom.vertical);
    EXPECT_EQ(lines().horizontal, custom.horizontal);
}

TEST_F(MVGridTest, TheColourChangesOnlyTheLinesColour)
{
    child<QRadioButton>("radioButtonCustom")->setChecked(true);
    child<QDoubleSpinBox>("doubleSpinBoxOXAxisStep")->setValue(200);
    const Lines black = lines();
    // Lines may be blended with the white ground, so the channels are compared with each other and
    // not with pure black: equal red and green mean a grey, more red than green a red line.
    EXPECT_EQ(qRed(black.color), qGreen(black.color));
    chooseColor(child<ComboColorBox>("comboBoxColor"), Qt::red);
    EXPECT_EQ(settings()->color(), QColor(Qt::red));
    const Lines red = lines();
    EXPECT_GT(qRed(red.color), qGreen(red.color));
    EXPECT_EQ(red.vertical, black.vertical);
    EXPECT_EQ(red.horizontal, black.horizontal);
}

TEST_F(MVGridTest, ResetLoadsAndAppliesTheDefaults)
{
    child<QRadioButton>("radioButtonCustom")->setChecked(true);
    child<QDoubleSpinBox>("doubleSpinBoxOXAxisStep")->setValue(100);
    chooseColor(child<ComboColorBox>("comboBoxColor"), Qt::red);
    // The line count of a default grid, taken by loading and applying default settings. The custom
    // step is then set again, so that the button has something to undo.
    const Lines automatic = [&] {
        MVGridSettings defaults;
        controller()->setSettings(defaults);
        controller()->applySettings();
        return lines();
    }();
    child<QRadioButton>("radioButtonCustom")->setChecked(true);
    child<QDoubleSpinBox>("doubleSpinBoxOXAxisStep")->setValue(100);

    child<QPushButton>("pushButtonReset")->click();
    EXPECT_EQ(settings()->stepMode(), 1);
    EXPECT_EQ(settings()->oxAxisStep(), 5000.0);
    EXPECT_EQ(settings()->oyAxisStep(), 5000.0);
    EXPECT_EQ(settings()->color(), QColor(Qt::black));
    // The page is checked as well as the settings: the button must bring both back, and with the
    // automatic mode the step boxes must be disabled again.
    EXPECT_TRUE(child<QRadioButton>("radioButtonAutomatical")->isChecked());
    EXPECT_FALSE(child<QDoubleSpinBox>("doubleSpinBoxOYAxisStep")->isEnabled());
    EXPECT_EQ(child<QDoubleSpinBox>("doubleSpinBoxOXAxisStep")->value(), 5000.0);
    EXPECT_EQ(lines().vertical, automatic.vertical);
}

TEST_F(MVGridTest, AStepModeOfNeitherKindLeavesThePageAndTheRulers)
{
    child<QRadioButton>("radioButtonCustom")->setChecked(true);
    child<QDoubleSpinBox>("doubleSpinBoxOXAxisStep")->setValue(100);
    const Lines custom = lines();
    MVGridSettings none;
    // Modes 1 and 2 are the automatic and the custom one; 0 is neither, so the page has no button
    // to check and must keep its present choice.
    none.setStepMode(0);
    controller()->setSettings(none);
    EXPECT_TRUE(child<QRadioButton>("radioButtonCustom")->isChecked());
    EXPECT_TRUE(child<QDoubleSpinBox>("doubleSpinBoxOXAxisStep")->isEnabled());
    window()->updateRulerMarkers(0);
    EXPECT_EQ(lines().vertical, custom.vertical);
}

TEST_F(MVGridTest, TheProjectKeepsTheGridAndResetAllSettingsRestoresIt)
{
    const Lines automatic = lines();
    const int project = openProject();
    child<QRadioButton>("radioButtonCustom")->setChecked(true);
    child<QDoubleSpinBox>("doubleSpinBoxOXAxisStep")->setValue(100);
    child<QDoubleSpinBox>("doubleSpinBoxOYAxisStep")->setValue(250);
    const Lines custom = lines();
    closeProject(project);

    // The grid is put back to its defaults while the project is closed, so custom steps seen after
    // opening it again can only come from the project.
    controller()->buttonResetClicked();
    EXPECT_EQ(lines().vertical, automatic.vertical);
    manager->setCurrentProjectId(project);
    manager->openObject(project);
    // Line counts compare only over the same rectangle, so the view is set again after the project
    // is opened.
    view()->setViewRect(QRectF(0, 0, 1000, 1000), Qt::IgnoreAspectRatio, true);
    EXPECT_EQ(settings()->stepMode(), 2);
    EXPECT_EQ(settings()->oyAxisStep(), 250.0);
    EXPECT_EQ(lines().vertical, custom.vertical);
    EXPECT_EQ(lines().horizontal, custom.horizontal);

    // The answer is queued before the action is triggered, because the action asks for
    // confirmation while it runs.
    prompter.answers = { QMessageBox::Yes };
    action("Reset All Settings")->trigger();
    EXPECT_EQ(settings()->stepMode(), 1);
    EXPECT_EQ(lines().vertical, automatic.vertical);
}
