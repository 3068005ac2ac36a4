// The markers of the SPS spreadsheet's current receiver and shot points: the picks of modes 5
// and 6, the activations coming back from the spreadsheet with their centring, the pictures,
// the hints and the colours kept in the project's map settings.

#include "mvspsfixture.h"
#include "spsfixtures.h"

#include <geopointfile.h>
#include <graphicsview.h>
#include <hubsps.h>
#include <mveditmode.h>
#include <mvobjectmanager.h>
#include <mvspsactivepatternobject.h>
#include <mvspsactivepatternsettings.h>
#include <mvspscurrentpointlayer.h>
#include <mvspscurrentpointobject.h>
#include <mvspscurrentpointsettings.h>
#include <mvspscurrentpointwidgetcontroller.h>
#include <spsnamespace.h>
#include <statusbar.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

QString word(int number)
{
    return SpsNameSpace::toString(number);
}

} // namespace

// Both markers share one object class and one controller class, so the helpers take the kind as an
// argument and a test selects the receiver or the shot marker with it. Two receivers and one shot,
// 100 units apart or more, keep every click clear of the wrong point.
class MVSpsCurrentPointsTest : public MVSpsTest
{
protected:
    void SetUp() override
    {
        MVSpsTest::SetUp();
        // No relation records are needed: a marker is placed from the coordinates in its row,
        // without a look-up in the set's files.
        sps = importSps("Lines",
                        { SpsFixtures::pointRecord('R', "10", "101", "1000", "1000"),
                          SpsFixtures::pointRecord('R', "10", "102", "1100", "1000") },
                        { SpsFixtures::pointRecord('S', "20", "201", "1000", "1100") }, {});
        ASSERT_TRUE(sps);
        ASSERT_TRUE(spsObject(MVNameSpace::SpsReceiversObject, sps->objectId()));
        showOn(QRectF(900, 900, 300, 300));
    }

    static MVSpsCurrentPointObject *marker(MVNameSpace::ObjectType kind)
    {
        return dynamic_cast<MVSpsCurrentPointObject *>(
            MVObjectManager::instance()->firstObject(kind));
    }
    static MVSpsCurrentPointWidgetController *controller(MVNameSpace::ObjectType kind)
    {
        return qobject_cast<MVSpsCurrentPointWidgetController *>(
            MVObjectWidgetController::controller(kind));
    }
    QWidget *viewport() { return MVObjectManager::instance()->view()->viewport(); }
    QRectF viewRect() { return MVObjectManager::instance()->view()->viewRect(); }

    // A row of the R table as the spreadsheet sends it.
    QStringList rWords() { return sps->rFile()->format().names(); }
    // Fills in the two coordinates and leaves the other columns as invalid variants, which the
    // marker does not need. The row still has one value for each word, since a row with fewer
    // values than words hides the marker.
    QVector<QVariant> rRow(const QVariant &x, const QVariant &y)
    {
        QVector<QVariant> row(rWords().size());
        row[rWords().indexOf(word(SpsNameSpace::Easting))] = x;
        row[rWords().indexOf(word(SpsNameSpace::Northing))] = y;
        return row;
    }

    // The pixels of the markers' black on the map as the view shows it.
    int blackPixels()
    {
        // The image starts opaque white, so only pixels painted in full black equal qRgb(0, 0, 0).
        // Grey pixels from smoothed edges are not counted.
        QImage image(viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        MVObjectManager::instance()->view()->renderScene(&painter);
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(0, 0, 0);
        return count;
    }

    HubSps *sps = nullptr;
};

TEST_F(MVSpsCurrentPointsTest, ModesPickEveryWordOfTheNearestPointWithAnyButton)
{
    // The click at 1095, 1003 is about 6 units from receiver 102 and 95 from receiver 101, so the
    // nearest one must win. The last case clicks beside receiver 101 in mode 6, where the only
    // shot is 98 units away, and must therefore pick nothing.
    const struct
    {
        const char *name;
        int mode;
        Qt::MouseButton button;
        QPointF click;
        bool hideLayers;
        QString expected; // the picked point number, empty for no pick
    } cases[] = {
        { "receiver with the left button", 5, Qt::LeftButton, { 1095, 1003 }, false, "102" },
        { "receiver with the right button", 5, Qt::RightButton, { 1003, 1002 }, false, "101" },
        { "receiver with the middle button", 5, Qt::MiddleButton, { 1003, 1002 }, false, "101" },
        { "hidden receivers are searched", 5, Qt::LeftButton, { 1003, 1002 }, true, "101" },
        { "nothing near", 5, Qt::LeftButton, { 1050, 1050 }, false, "" },
        { "shot", 6, Qt::LeftButton, { 1002, 1098 }, false, "201" },
        { "a shot mode ignores receivers", 6, Qt::LeftButton, { 1003, 1002 }, false, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (MVNameSpace::ObjectType type :
             { MVNameSpace::SpsReceiversObject, MVNameSpace::SpsShotsObject })
            spsObject(type, sps->objectId())->layer()->setVisible(!c.hideLayers);
        // The mode is switched on for one click at a time, so a click meant for mode 6 is not also
        // taken by mode 5.
        MVEditMode::appendOverlayMode(c.mode, false);
        const auto kind = c.mode == 5 ? MVNameSpace::SpsCurrentReceiverPointObject
                                      : MVNameSpace::SpsCurrentShotPointObject;
        GeoPointFile *file = c.mode == 5 ? sps->rFile() : sps->sFile();
        QSignalSpy picked(MVEditMode::mode(c.mode),
                          SIGNAL(activated(int,QStringList,QVector<QVariant>)));
        QTest::mouseClick(viewport(), c.button, {}, viewportPoint(c.click));
        // Removed right after the click and ahead of the checks, so that neither the continue
        // below nor a failed assertion leaves the mode on.
        MVEditMode::removeOverlayMode(c.mode);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(picked.isEmpty());
            EXPECT_TRUE(controller(kind)->centreOnActivation());
            continue;
        }
        ASSERT_EQ(picked.size(), 1);
        EXPECT_EQ(picked[0][0].toInt(), sps->objectId());
        const QStringList words = picked[0][1].toStringList();
        const auto values = picked[0][2].value<QVector<QVariant>>();
        // A pick sends the whole row, one value for each word of the file's format, and not just
        // the words that identify the point.
        EXPECT_EQ(words, file->format().names());
        EXPECT_EQ(values.size(), words.size());
        const int number = words.indexOf(word(SpsNameSpace::PointNumber));
        // value() returns an invalid variant for an index of -1, so a missing word fails the
        // comparison with an empty string instead of reading out of range.
        EXPECT_EQ(values.value(number).toString(), c.expected);
        // The echo of the pick must not move the view.
        EXPECT_FALSE(controller(kind)->centreOnActivation());
        // Plays the spreadsheet's echo. An activation raises the centring flag even when its lists
        // are empty, which the next pass relies on.
        controller(kind)->activateCurrentPoint(sps->objectId(), {}, {});
    }
}

TEST_F(MVSpsCurrentPointsTest, ActivationsPlaceTheMarkerAndCentreOnlyWhenAsked)
{
    const auto kind = MVNameSpace::SpsCurrentReceiverPointObject;
    // The view to which every pass returns, since some cases centre it on points thousands of
    // units away.
    const QRectF start = viewRect();
    const QStringList r = rWords();
    const struct
    {
        const char *name;
        bool pickedFirst;
        bool positionOnCenter;
        QStringList words;
        QVector<QVariant> values;
        bool shown;
        // The marker holds its coordinates in single precision. Near 512345 floats are 1/32 apart,
        // so 512345.67 becomes 512345.65625, while 1000.5 and 1001 are stored exactly.
        QPointF point;
        bool moved;
    } cases[] = {
        { "inside the view", false, true, r, rRow(1000.5, 1001), true, { 1000.5, 1001 }, false },
        { "outside the view", false, true, r, rRow(5000, 6000), true, { 5000, 6000 }, true },
        { "outside, echo of a pick", true, true, r, rRow(5000, 6000), true, { 5000, 6000 }, false },
        { "outside, centring off", false, false, r, rRow(5000, 6000), true, { 5000, 6000 }, false },
        { "single precision", false, true, r, rRow(1000.1, 512345.67), true,
          { double(1000.1f), 512345.65625 }, true },
        { "empty row hides", false, true, {}, {}, false, { 7, 7 }, false },
        { "row without the easting hides", false, true, { word(SpsNameSpace::Northing) }, { 1000 },
          false, { 7, 7 }, false },
        { "row with fewer values than words hides", false, true, r, { 1000.0 }, false, { 7, 7 },
          false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MVSpsCurrentPointObject *object = marker(kind);
        // No row in the table carries 7, 7. Finding it again afterwards shows that a row that
        // hides the marker has left its point untouched.
        object->pointLayer()->setPoint(QPointF(7, 7));
        object->pointSettings()->setPositionOnCenter(c.positionOnCenter);
        MVObjectManager::instance()->view()->setViewRect(start, Qt::IgnoreAspectRatio, true);
        // Read back after the view was set, so the checks compare two rectangles reported by the
        // view itself.
        const QRectF before = viewRect();
        // Lowers the centring flag as a pick does, which makes the activation below count as an
        // echo.
        if (c.pickedFirst)
            controller(kind)->currentPointChanged();
        controller(kind)->activateCurrentPoint(sps->objectId(), c.words, c.values);
        EXPECT_EQ(object->pointLayer()->isShown(), c.shown);
        EXPECT_EQ(object->pointLayer()->point(), c.point);
        // The flag is up after every activation, whether it centred the view, was held back as an
        // echo or only hid the marker.
        EXPECT_TRUE(controller(kind)->centreOnActivation());
        if (c.moved) {
            // The tolerances scale with the view: for a width of 300 the centre may be off by
            // 0.0003 units. The width itself must not change, as centring keeps the scale.
            EXPECT_NEAR(viewRect().center().x(), c.point.x(), 1e-6 * before.width());
            EXPECT_NEAR(viewRect().center().y(), c.point.y(), 1e-6 * before.width());
            EXPECT_NEAR(viewRect().width(), before.width(), 1e-9 * before.width());
        } else {
            EXPECT_EQ(viewRect(), before);
        }
    }
}

TEST_F(MVSpsCurrentPointsTest, TheMarkerIsDrawnOnlyWhileShownAndShrinksToOnePixel)
{
    // Hides the points' own symbols, so that the marker is what the pixel counts measure.
    for (MVNameSpace::ObjectType type :
         { MVNameSpace::SpsReceiversObject, MVNameSpace::SpsShotsObject })
        spsObject(type, sps->objectId())->layer()->setVisible(false);
    MVSpsCurrentPointObject *object = marker(MVNameSpace::SpsCurrentShotPointObject);
    MVSpsCurrentPointLayer *layer = object->pointLayer();
    layer->setPoint(QPointF(1050, 1050));
    layer->modify();
    // Setting a point is not enough to draw the marker. The zero also shows that nothing else on
    // the map is pure black, so the later counts belong to the marker alone.
    EXPECT_EQ(blackPixels(), 0);

    layer->setShown(true);
    layer->modify();
    const int full = blackPixels();
    // A loose lower bound, enough to tell a full symbol from the single pixel expected at the end
    // without fixing the symbol's exact shape.
    EXPECT_GT(full, 20);

    object->pointSettings()->setPointSize(0.01);
    layer->modify();
    // A symbol far smaller than a pixel must still leave one, so that the marker does not vanish
    // at small sizes.
    EXPECT_EQ(blackPixels(), 1);
}

TEST_F(MVSpsCurrentPointsTest, ModesShowTheirHintsWhileOn)
{
    StatusBar *bar = window()->findChild<StatusBar *>();
    ASSERT_TRUE(bar);
    const struct
    {
        int mode;
        const char *hint;
    } cases[] = { { 5, "Use left mouse button to choose SPS receiver point" },
                  { 6, "Use left mouse button to choose SPS shot point" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hint);
        MVEditMode::appendOverlayMode(c.mode, false);
        // Looks for the hint within the message, which leaves room for other text in the status
        // bar.
        EXPECT_TRUE(bar->message().contains(c.hint));
        MVEditMode::removeOverlayMode(c.mode);
        EXPECT_FALSE(bar->message().contains(c.hint));
    }
}

TEST_F(MVSpsCurrentPointsTest, ColoursAndCentringOfTheMarkersComeBackAfterARestart)
{
    MVSpsCurrentPointSettings *receiver =
        marker(MVNameSpace::SpsCurrentReceiverPointObject)->pointSettings();
    MVSpsCurrentPointSettings *shot =
        marker(MVNameSpace::SpsCurrentShotPointObject)->pointSettings();
    // The new colours differ from the defaults, and centring is switched off where it starts
    // switched on, so defaults coming back after the restart could not pass for stored values.
    receiver->setColor(QColor("#12ab34"));
    shot->setColor(QColor("#fe0102"));
    receiver->setPositionOnCenter(false);
    shot->setPositionOnCenter(false);
    // A function and not a pointer: it looks the pattern up at every call and so finds the new
    // object once the project is open again.
    auto pattern = [] {
        return dynamic_cast<MVSpsActivePatternObject *>(
                   MVObjectManager::instance()->spsActivePatternObject())->patternSettings();
    };
    pattern()->setShotColor(QColor("#0a0b0c"));
    pattern()->setPositionOnCenter(false);
    // Closing the project and dropping the window stand for the restart. What is read afterwards
    // has to come from the project's stored settings.
    closeProject(projectId);
    dropWindow();

    window()->show();
    manager->setCurrentProjectId(projectId);
    manager->openObject(projectId);
    // Both pointers are fetched again, as the old ones belong to map objects from before the
    // closing.
    receiver = marker(MVNameSpace::SpsCurrentReceiverPointObject)->pointSettings();
    shot = marker(MVNameSpace::SpsCurrentShotPointObject)->pointSettings();
    EXPECT_EQ(receiver->color(), QColor("#12ab34"));
    EXPECT_EQ(shot->color(), QColor("#fe0102"));
    EXPECT_FALSE(receiver->positionOnCenter());
    EXPECT_FALSE(shot->positionOnCenter());
    // The image types were never changed, so these are the defaults, which differ between the
    // receiver and the shot marker.
    EXPECT_EQ(receiver->imageType(), 8);
    EXPECT_EQ(shot->imageType(), 12);
    EXPECT_EQ(pattern()->shotColor(), QColor("#0a0b0c"));
    // Only the shot colour of the pattern was changed; the receiver colour must come back as its
    // default and not take over the shot's.
    EXPECT_EQ(pattern()->receiverColor(), QColor(255, 165, 0));
    EXPECT_FALSE(pattern()->positionOnCenter());
}
