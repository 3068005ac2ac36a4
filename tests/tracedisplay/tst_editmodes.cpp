/*
 * Checks how edit modes take over from one another and how region changes are gathered into fewer
 * signals. TDEditMode keeps modes by number, with one of them current; the fixture registers two
 * test modes that write each call to a shared journal, so the tests can compare the order of calls
 * as a list. A temporary zoom suspends the current mode and resumes it later without replacing it.
 */
#include "tdfixture.h"

#include "sceneeventhandler.h"
#include "tdeditmode.h"
#include "tdinteractivetoolsregioneventhandler.h"
#include "tdinteractivetoolsregionmode.h"
#include "tdnamespace.h"

#include <QSignalSpy>

namespace {

// Records what the mode is asked, with the state of the flags at that time.
struct Journal
{
    QStringList entries;
};

class TestMode : public TDEditMode
{
public:
    TestMode(GraphicsScene *scene, const QString &name, Journal *journal)
        : TDEditMode(scene)
        , m_name(name)
        , m_journal(journal)
    {
        // Each mode has its own handler, so looking for it in the scene tells whether the mode is
        // receiving events.
        setEventHandler(new SceneEventHandler(scene));
    }
    // The flag is read during the call because it holds only for that long: after a suspension
    // that wrote "keep", fullDeactivation() is true again.
    void activate(bool on) override
    {
        TDEditMode::activate(on);
        m_journal->entries << QStringLiteral("%1 %2 %3").arg(m_name, on ? "on" : "off",
                                                             updatesWidgets(on) ? "full" : "keep");
    }

private:
    QString m_name;
    Journal *m_journal;
};

class TestRegionMode : public TDInteractiveToolsRegionMode
{
public:
    TestRegionMode(GraphicsScene *scene, Journal *journal)
        : TDInteractiveToolsRegionMode(scene, TDNameSpace::InteractiveToolsTraceObject)
        , m_journal(journal)
    { }
    // The entry is written after the base call and the one in update() before it. An update made
    // from within the base activate() would thus come before "region on" in the journal.
    void activate(bool on) override
    {
        TDInteractiveToolsRegionMode::activate(on);
        m_journal->entries << QStringLiteral("region %1 switching %2")
                                  .arg(on ? "on" : "off")
                                  .arg(isSwitching());
    }
    void update() override
    {
        m_journal->entries << QStringLiteral("update switching %1").arg(isSwitching());
        TDInteractiveToolsRegionMode::update();
    }
    int initialisations = 0;

protected:
    // Returning true makes the region valid; the counter shows how often it was placed.
    bool initialiseRegion() override
    {
        ++initialisations;
        return true;
    }

private:
    Journal *m_journal;
};

} // namespace

class EditModes : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The modes are built on the scene of DisplayTest, so its SetUp() has to run first.
        first = new TestMode(scene, QStringLiteral("first"), &journal);
        region = new TestRegionMode(scene, &journal);
        TDEditMode::registerMode(3, region);
        TDEditMode::registerMode(7, first);
    }

    Journal journal;
    TestMode *first = nullptr;
    TestRegionMode *region = nullptr;
};

TEST_F(EditModes, SetModeDeactivatesFullyAndSwitchesOnlyMeanwhile)
{
    TDEditMode::setMode(7);
    EXPECT_TRUE(scene->containsEventHandler(first->eventHandler()));
    TDEditMode::setMode(3);
    // The old mode is off before the new one comes on. isSwitching() holds through activate() and
    // the update() that follows, and is false again once setMode() has returned.
    EXPECT_EQ(journal.entries, QStringList({ "first on full", "first off full",
                                             "region on switching 1", "update switching 1" }));
    EXPECT_FALSE(region->isSwitching());
    EXPECT_EQ(TDEditMode::currentMode(), region);
    EXPECT_FALSE(scene->containsEventHandler(first->eventHandler()));

    TDEditMode::clearMode();
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);
    EXPECT_FALSE(region->isRegionValid());
}

TEST_F(EditModes, TemporaryZoomKeepsTheModeAndItsToolBar)
{
    TDEditMode::setMode(7);
    journal.entries.clear();
    TDEditMode::suspendForZoom();
    // "keep" means the widgets are left alone while zooming, and the mode stays the current one
    // although its handler is out of the scene.
    EXPECT_EQ(journal.entries, QStringList({ "first off keep" }));
    EXPECT_TRUE(first->fullDeactivation());
    EXPECT_EQ(TDEditMode::currentMode(), first);
    SceneEventHandler *zoom = TDEditMode::mode(TDNameSpace::ZoomMode)->eventHandler();
    EXPECT_TRUE(scene->containsEventHandler(zoom));
    EXPECT_EQ(statusBar->message(),
              "Press and drag MB1 to zoom in, press MB3 to zoom out, press MB2 to reset zoom");

    TDEditMode::resumeFromZoom();
    EXPECT_EQ(journal.entries.last(), QStringLiteral("first on full"));
    EXPECT_FALSE(scene->containsEventHandler(zoom));
    EXPECT_TRUE(scene->containsEventHandler(first->eventHandler()));
}

TEST_F(EditModes, ResumingKeepsAValidRegion)
{
    TDEditMode::setMode(3);
    EXPECT_EQ(region->initialisations, 1);
    EXPECT_TRUE(region->isRegionValid());
    TDEditMode::suspendForZoom();
    EXPECT_TRUE(region->isRegionValid());
    TDEditMode::resumeFromZoom();
    region->update(); // new traces after the zoom
    // update() must leave a valid region where it is; placing it again would lose the user's
    // region after each zoom.
    EXPECT_EQ(region->initialisations, 1);
    // Entered anew, the region is placed anew.
    TDEditMode::setMode(3);
    // setMode() with the number of the mode that is already current still enters it again.
    EXPECT_EQ(region->initialisations, 2);
    TDEditMode::clearMode();
    EXPECT_FALSE(region->isRegionValid());
}

TEST(RegionChanges, CoalescedByFivesAndTheTimer)
{
    struct Case
    {
        int changes;
        bool fireTimer;
        int emitted;
    };
    // Every fifth change is sent at once and the timer sends one more: 5 changes give 1 signal, or
    // 2 with the timer, and 200 give 40 + 1 = 41. A single change waits for the timer.
    const Case cases[] = { { 1, false, 0 }, { 1, true, 1 }, { 5, false, 1 },
                           { 5, true, 2 }, { 200, true, 41 } };
    for (const Case &c : cases) {
        GraphicsScene scene;
        TDInteractiveToolsRegionEventHandler handler(&scene);
        QSignalSpy spy(&handler, &TDInteractiveToolsRegionEventHandler::regionChanged);
        for (int i = 0; i < c.changes; ++i)
            handler.notifyRegionChanged();
        // The timer's slot is called directly. No event loop runs here, so the timer cannot fire
        // by itself and add to the count.
        if (c.fireTimer)
            handler.onTimer();
        EXPECT_EQ(spy.count(), c.emitted) << c.changes << " " << c.fireTimer;
    }
}
