// The SPS active pattern: the pick of mode 4, the pattern found for a relation row of the SPS
// spreadsheet through the SPS files' keyed look-ups, the centring, the closing of its set, the
// picture and the settings page.

#include "mvcolorchoice.h"
#include "mvspsfixture.h"
#include "spsfixtures.h"

#include <combocolorbox.h>
#include <georelationfile.h>
#include <graphicsview.h>
#include <hubsps.h>
#include <mveditmode.h>
#include <mvobjectmanager.h>
#include <mvspsactivepatternlayer.h>
#include <mvspsactivepatternobject.h>
#include <mvspsactivepatternsettings.h>
#include <mvspsactivepatternwidgetcontroller.h>
#include <spsnamespace.h>

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using SpsFixtures::pointRecord;
using SpsFixtures::relationRecord;

namespace {

// Gives the word that names a column of an SPS format. The format's name list holds the same
// words, so indexOf(word(...)) finds the column without fixing its position.
QString word(int number)
{
    return SpsNameSpace::toString(number);
}

using Points = QVector<QPointF>;

} // namespace

// The fixture imports one small set and sends activations to the widget controller as the
// spreadsheet would. The tests then read the outcome from the pattern's layer, its settings, the
// view or a rendered picture.
class MVSpsActivePatternTest : public MVSpsTest
{
protected:
    void SetUp() override
    {
        MVSpsTest::SetUp();
        // Line 10 along y = 1000, line 11 along y = 1050; shots at y = 1100.
        sps = importSps("Pattern",
                        { pointRecord('R', "10", "100", "1000", "1000"),
                          pointRecord('R', "10", "101", "1050", "1000"),
                          pointRecord('R', "10", "102", "1100", "1000"),
                          pointRecord('R', "10", "103", "1150", "1000"),
                          pointRecord('R', "11", "100", "1000", "1050"),
                          pointRecord('R', "11", "101", "1050", "1050") },
                        { pointRecord('S', "20", "201", "1025", "1100"),
                          pointRecord('S', "20", "202", "1125", "1100"),
                          pointRecord('S', "21", "301", "1075", "1100") },
                        { relationRecord(1, "20", "201", 1, 2, "10", "100", "101"),
                          relationRecord(1, "20", "201", 3, 3, "11", "101", "101"),
                          relationRecord(2, "21", "301", 1, 3, "10", "100", "102"),
                          relationRecord(2, "21", "301", 4, 6, "10", "101", "103") });
        // A fatal failure within SetUp makes googletest skip the test body, so the tests use sps
        // without checking it again.
        ASSERT_TRUE(sps);
        ASSERT_TRUE(spsObject(MVNameSpace::SpsShotsObject, sps->objectId()));
        // The area runs from 950 to 1200 both ways and so holds every imported point. Activations
        // do not centre the view unless a test moves it away first.
        showOn(QRectF(950, 950, 250, 250));
    }

    static MVSpsActivePatternObject *pattern()
    {
        return dynamic_cast<MVSpsActivePatternObject *>(
            MVObjectManager::instance()->spsActivePatternObject());
    }
    static MVSpsActivePatternWidgetController *controller()
    {
        return qobject_cast<MVSpsActivePatternWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::SpsActivePatternObject));
    }
    QWidget *viewport() { return MVObjectManager::instance()->view()->viewport(); }
    QRectF viewRect() { return MVObjectManager::instance()->view()->viewRect(); }

    // A relation row as the spreadsheet sends it: every word of the X format.
    QStringList xWords() { return sps->xFile()->format().names(); }
    // Starts with 0 in every column and then sets the two that identify the shot, so the row has
    // as many values as xWords() has words. A shorter row would hide the pattern instead of
    // showing it.
    QVector<QVariant> xRow(const QVariant &line, const QVariant &point)
    {
        QVector<QVariant> row(xWords().size(), QVariant(0));
        row[xWords().indexOf(word(SpsNameSpace::SourceLine))] = line;
        row[xWords().indexOf(word(SpsNameSpace::PointNumber))] = point;
        return row;
    }

    HubSps *sps = nullptr;
};

TEST_F(MVSpsActivePatternTest, ARelationRowShowsItsShotWithTheReceiversOfItsRecords)
{
    const QStringList shortWords = { word(SpsNameSpace::SourceLine),
                                     word(SpsNameSpace::PointNumber) };
    // For row 21, 301 the records give receivers 100 to 102 at x 1000, 1050, 1100 and then 101 to
    // 103 at x 1050, 1100, 1150. The list keeps the order of the records and drops no repeats, so
    // six points are expected from four distinct receivers.
    const struct
    {
        const char *name;
        QStringList words;
        // Numbers come as ints in some rows and as strings in others: { "20", "202" } must find
        // its shot just as 20, 201 does.
        QVector<QVariant> values;
        bool shown;
        QPointF shot;
        Points receivers;
    } cases[] = {
        { "two records, one with first = last = 101", xWords(), xRow(20, 201), true, { 1025, 1100 },
          { { 1000, 1000 }, { 1050, 1000 }, { 1050, 1050 } } },
        { "overlapping records add a receiver again", xWords(), xRow(21, 301), true, { 1075, 1100 },
          { { 1000, 1000 }, { 1050, 1000 }, { 1100, 1000 }, { 1050, 1000 }, { 1100, 1000 },
            { 1150, 1000 } } },
        { "a shot without relations is shown alone", shortWords, { "20", "202" }, true,
          { 1125, 1100 }, {} },
        { "a shot the S file lacks hides", shortWords, { 20, 999 }, false, {}, {} },
        { "empty lists hide", {}, {}, false, {}, {} },
        { "a row without the point number hides", { word(SpsNameSpace::SourceLine) }, { 20 }, false,
          {}, {} },
        { "fewer values than words hides", xWords(), { 20, 201 }, false, {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts a shown pattern in place first, so that a row that must hide has something to hide
        // and a row that must show has to replace the earlier points.
        controller()->activateActivePattern(sps->objectId(), xWords(), xRow(20, 201));
        controller()->activateActivePattern(sps->objectId(), c.words, c.values);
        MVSpsActivePatternLayer *layer = pattern()->patternLayer();
        EXPECT_EQ(layer->isShown(), c.shown);
        // The set's id is kept when the pattern hides, because the row still came from that set
        // even if no shot was found for it.
        EXPECT_EQ(pattern()->spsObjectId(), sps->objectId());
        // A null override cursor means that every cursor set during the look-up was restored, also
        // for rows that find no shot.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Points that a hidden layer may still hold are not compared; its hidden state is what
        // counts.
        if (!c.shown)
            continue;
        EXPECT_EQ(layer->shotPoint(), c.shot);
        EXPECT_EQ(layer->receiverPoints(), c.receivers);
    }
}

TEST_F(MVSpsActivePatternTest, AnIdOfNoSpsSetChangesNothing)
{
    // Empty lists hide the pattern when they come with the id of an SPS set. Starting from a shown
    // pattern therefore proves that an unsuitable id is turned away before the row is applied.
    controller()->activateActivePattern(sps->objectId(), xWords(), xRow(20, 201));
    for (int id : { projectId, 123456 }) {
        controller()->activateActivePattern(id, {}, {});
        EXPECT_TRUE(pattern()->patternLayer()->isShown());
        EXPECT_EQ(pattern()->spsObjectId(), sps->objectId());
    }
}

TEST_F(MVSpsActivePatternTest, TheModePicksTheNearestShotWithTheLeftButtonOnly)
{
    // The clicks lie near the shots, not on them: 1077, 1098 is 2 units off shot 301 in x and y,
    // and 1024, 1101 is 1 unit off shot 201. The point 1100, 1050 is about 56 units from its
    // nearest shots, 301 and 202, which is too far for a pick.
    const struct
    {
        const char *name;
        Qt::MouseButton button;
        bool patternVisible;
        bool shotsVisible;
        QPointF click;
        // Source line and point number of the shot to be picked, or empty when the click must pick
        // nothing.
        QVector<QVariant> expected;
    } cases[] = {
        { "left press near a shot", Qt::LeftButton, true, true, { 1077, 1098 }, { 21, 301 } },
        { "hidden shots are searched", Qt::LeftButton, true, false, { 1024, 1101 }, { 20, 201 } },
        { "right press", Qt::RightButton, true, true, { 1077, 1098 }, {} },
        { "middle press", Qt::MiddleButton, true, true, { 1077, 1098 }, {} },
        { "hidden pattern", Qt::LeftButton, false, true, { 1077, 1098 }, {} },
        { "nothing near", Qt::LeftButton, true, true, { 1100, 1050 }, {} },
    };
    MVEditMode::appendOverlayMode(4, false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Visibility carries over from one pass to the next, so both layers are set every time.
        // Otherwise the shots hidden by the second case would stay hidden for the later ones.
        pattern()->layer()->setVisible(c.patternVisible);
        spsObject(MVNameSpace::SpsShotsObject, sps->objectId())
            ->layer()
            ->setVisible(c.shotsVisible);
        // A new spy for every pass, connected before the click, so its size counts the signals of
        // this click alone.
        QSignalSpy picked(MVEditMode::mode(4),
                          SIGNAL(activated(int, QStringList, QVector<QVariant>)));
        QTest::mouseClick(viewport(), c.button, {}, viewportPoint(c.click));
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(picked.isEmpty());
            // Without a pick no echo is on its way, so the next activation must still be free to
            // centre the view.
            EXPECT_TRUE(controller()->centreOnActivation());
            continue;
        }
        ASSERT_EQ(picked.size(), 1);
        EXPECT_EQ(picked[0][0].toInt(), sps->objectId());
        EXPECT_EQ(picked[0][1].toStringList(),
                  QStringList({ word(SpsNameSpace::SourceLine), word(SpsNameSpace::PointNumber) }));
        const auto values = picked[0][2].value<QVector<QVariant>>();
        ASSERT_EQ(values.size(), 2);
        EXPECT_EQ(values[0].toInt(), c.expected[0].toInt());
        EXPECT_EQ(values[1].toInt(), c.expected[1].toInt());
        // The pick lowers the flag, because the spreadsheet answers with an activation for the
        // same row and that answer must not move the map under the user's click.
        EXPECT_FALSE(controller()->centreOnActivation());
        // The spreadsheet's echo shows the pattern and sets the flag again.
        controller()->activateActivePattern(sps->objectId(), picked[0][1].toStringList(), values);
        EXPECT_TRUE(controller()->centreOnActivation());
    }
}

TEST_F(MVSpsActivePatternTest, OnlyAnActivationFromTheSpreadsheetCentresAShotOutOfSight)
{
    // Shot 301 at 1075, 1100 lies far outside this rectangle.
    const QRectF away(5000, 5000, 250, 250);
    const struct
    {
        const char *name;
        // A null rectangle leaves the view as it is. The case using it has to stay first, while
        // the view still shows the area chosen in SetUp.
        QRectF view;
        bool pickedFirst;
        bool positionOnCenter;
        bool moved;
    } cases[] = {
        { "shot in sight", QRectF(), false, true, false },
        { "shot out of sight", away, false, true, true },
        { "echo of a pick", away, true, true, false },
        { "centring off", away, false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.view.isNull())
            MVObjectManager::instance()->view()->setViewRect(c.view, Qt::IgnoreAspectRatio, true);
        pattern()->patternSettings()->setPositionOnCenter(c.positionOnCenter);
        // Marks the coming activation as the echo of a pick. Calling the controller directly
        // spares a click on a shot that is out of sight in this view.
        if (c.pickedFirst)
            controller()->activePatternChanged();
        // Taken from the view and not from the case, since the first case has no rectangle of its
        // own.
        const QRectF before = viewRect();
        controller()->activateActivePattern(sps->objectId(), xWords(), xRow(21, 301));
        // The flag is up again even after an activation that did not centre, so a pick holds back
        // the centring for one activation only.
        EXPECT_TRUE(controller()->centreOnActivation());
        if (!c.moved) {
            EXPECT_EQ(viewRect(), before);
            continue;
        }
        // Centring moves the middle of the view onto shot 301 and keeps the scale, hence the
        // unchanged width.
        EXPECT_NEAR(viewRect().center().x(), 1075, 1e-6);
        EXPECT_NEAR(viewRect().center().y(), 1100, 1e-6);
        EXPECT_NEAR(viewRect().width(), before.width(), 1e-9);
    }
}

TEST_F(MVSpsActivePatternTest, ClosingTheShownSetHidesThePattern)
{
    HubSps *other = importSps("Other", {}, { pointRecord('S', "1", "1", "0", "0") }, {});
    ASSERT_TRUE(other);
    controller()->activateActivePattern(sps->objectId(), xWords(), xRow(20, 201));
    // Closing a set that is not shown comes first: the pattern must compare the closed id with its
    // own and not hide at the closing of just any set.
    manager->closeObject(other->objectId());
    EXPECT_TRUE(pattern()->patternLayer()->isShown());
    EXPECT_EQ(pattern()->spsObjectId(), sps->objectId());
    manager->closeObject(sps->objectId());
    EXPECT_FALSE(pattern()->patternLayer()->isShown());
    // The id goes back to -1, so the pattern no longer refers to the closed set.
    EXPECT_EQ(pattern()->spsObjectId(), -1);
}

TEST_F(MVSpsActivePatternTest, TinySymbolsAreSinglePixelsWithTheShotOnTop)
{
    // The set's own symbols lie at the same places as the pattern's and would disturb the pixel
    // counts.
    for (MVNameSpace::ObjectType type :
         { MVNameSpace::SpsReceiversObject, MVNameSpace::SpsShotsObject })
        spsObject(type, sps->objectId())->layer()->setVisible(false);
    // Grid lines at x and y 1000 would blend into the pixel of receiver 100 whenever the
    // viewport's size puts both on one pixel.
    MVObjectManager::instance()->gridObject()->layer()->setVisible(false);
    MVSpsActivePatternSettings *settings = pattern()->patternSettings();
    // Sizes this small shrink every symbol to one pixel, so that counting pixels counts the
    // distinct places drawn.
    settings->setShotPointSize(0.01);
    settings->setReceiverPointSize(0.01);
    // The second relation's receivers lie on the first's: 101 and 102 are drawn twice.
    controller()->activateActivePattern(sps->objectId(), xWords(), xRow(21, 301));
    // RGB32 carries no transparency: pixel() returns opaque values, which can be compared directly
    // with QColor::rgb().
    QImage image(viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    MVObjectManager::instance()->view()->renderScene(&painter);
    painter.end();
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // Six receiver points are drawn, but two of them repeat earlier places, which leaves four
    // pixels. The exact colour match would also miss a pixel blended with the background.
    EXPECT_EQ(counts.value(settings->receiverColor().rgb()), 4);
    EXPECT_EQ(counts.value(settings->shotColor().rgb()), 1);
}

TEST_F(MVSpsActivePatternTest, ThePageAppliesColoursAndCentringAtOnceAndResetsThem)
{
    QStackedWidget stack;
    controller()->showSettings(&stack);
    QWidget *page = stack.currentWidget();
    ASSERT_TRUE(page);
    // The widgets are found by object name, so renaming one in the page makes the assertion below
    // fail.
    auto *shotColor = page->findChild<ComboColorBox *>("comboBoxShotColor");
    auto *receiverColor = page->findChild<ComboColorBox *>("comboBoxReceiverColor");
    auto *centre = page->findChild<QCheckBox *>("checkBoxPositionOnCenter");
    auto *reset = page->findChild<QPushButton *>("pushButtonReset");
    ASSERT_TRUE(shotColor && receiverColor && centre && reset);
    EXPECT_EQ(shotColor->color(), QColor(150, 75, 0));
    EXPECT_EQ(receiverColor->color(), QColor(255, 165, 0));
    EXPECT_TRUE(centre->isChecked());

    MVSpsActivePatternSettings *settings = pattern()->patternSettings();
    // The page offers no widget for these two in this test; they are changed so that a reset
    // reaching too far would show in the last checks.
    settings->setShotImageType(3);
    settings->setReceiverPointSize(40);
    chooseColor(shotColor, Qt::blue);
    // Read straight after the choice, with no apply or closing of the page in between.
    EXPECT_EQ(settings->shotColor(), QColor(Qt::blue));
    chooseColor(receiverColor, Qt::green);
    EXPECT_EQ(settings->receiverColor(), QColor(Qt::green));
    centre->setChecked(false);
    EXPECT_FALSE(settings->positionOnCenter());

    reset->click();
    EXPECT_EQ(settings->shotColor(), QColor(150, 75, 0));
    EXPECT_EQ(settings->receiverColor(), QColor(255, 165, 0));
    EXPECT_TRUE(settings->positionOnCenter());
    // The reset has to refresh the page as well as the settings, or the box would still show the
    // unchecked state from above.
    EXPECT_TRUE(centre->isChecked());
    // The symbols come from the SPS points layers and stay.
    EXPECT_EQ(settings->shotImageType(), 3);
    EXPECT_EQ(settings->receiverPointSize(), 40);
    // removeWidget leaves the page a child of the stack, and the stack deletes its children when
    // it goes out of scope. Clearing the parent as well keeps the page alive after the test's
    // local stack is gone.
    stack.removeWidget(page);
    page->setParent(nullptr);
}
