/*
 * Walks the edit modes through their states and checks which handlers the scene holds, which mode
 * is current and which signals are emitted. Overlay modes are active while no other mode is; a
 * current mode silences them, and a temporary zoom or drag silences the current mode as well until
 * it ends. The modes are reached through static functions and belong to one window's scene at a
 * time, so createModes() has to run for a window before overlays are added. Most tests are tables
 * whose steps build on each other.
 */
#include "mapviewfakes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

using namespace MVFakes;

namespace {

// Modes 0 and 1 are the real zoom and drag modes, 2 to 9 fakes; mode 8 reports activation.
class MVEditModeTest : public ::testing::Test
{
public:
    // One action and the state expected after it. The active ids are in ascending order, and a
    // current id of -1 stands for no current mode.
    struct Step
    {
        const char *what;
        std::function<void()> run;
        QList<int> active;
        int current;
    };

protected:
    void SetUp() override
    {
        window.reset(new FakeMapWindow);
        MVEditMode::createModes(window->scene());
    }

    // The ids whose handlers the scene holds.
    QList<int> active() const
    {
        QList<int> ids;
        for (int id = 0; id <= 9; ++id) {
            MVEditMode *mode = MVEditMode::mode(id);
            // An id without a mode gives null and has no handler to ask for, so it is skipped.
            if (mode && window->scene()->containsEventHandler(mode->handler()))
                ids << id;
        }
        return ids;
    }

    // False as the second argument switches the overlay on at once; true only enters it in the
    // list, to become active the next time the overlays come back.
    void startUp()
    {
        MVEditMode::appendOverlayMode(2, false);
        MVEditMode::appendOverlayMode(4, false);
    }

    // Every step starts from the state the one before it left, so steps cannot be reordered or
    // dropped without changing the expectations after them.
    void runSteps(const QList<Step> &steps)
    {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            step.run();
            EXPECT_EQ(active(), step.active);
            MVEditMode *current = MVEditMode::currentMode();
            EXPECT_EQ(current, step.current < 0 ? nullptr : MVEditMode::mode(step.current));
        }
    }

    // Both sets of families are built before the window and destroyed after it, so they are in
    // place for as long as the modes exist.
    ProgramFamilies program;
    FakeFamilies families { false, true };
    // Held by pointer so that a test can destroy the window and make a new one while it runs.
    std::unique_ptr<FakeMapWindow> window;
};

// The lambdas capture nothing and act on static functions only, so the same table serves the first
// window and a second one. A release during a temporary drag clears the current mode but leaves
// the drag running, and ending the drag then leads to the overlays instead of back to mode 9.
QList<MVEditModeTest::Step> stateTable()
{
    using E = MVEditMode;
    return {
        { "start-up: overlays 2 and 4", [] {}, { 2, 4 }, -1 },
        { "idle -> exclusive", [] { E::setCurrentMode(7); }, { 7 }, 7 },
        { "exclusive -> idle", [] { E::releaseCurrentMode(true); }, { 2, 4 }, -1 },
        { "exclusive again", [] { E::setCurrentMode(9); }, { 9 }, 9 },
        { "exclusive -> zooming", [] { E::beginTemporaryZoomMode(); }, { 0 }, 9 },
        { "zooming -> exclusive", [] { E::endTemporaryZoomMode(); }, { 9 }, 9 },
        { "exclusive -> dragging", [] { E::beginTemporaryDragMode(); }, { 1 }, 9 },
        { "release while dragging", [] { E::releaseCurrentMode(false); }, { 1 }, -1 },
        { "overlay appended inactive while dragging",
          [] { E::appendOverlayMode(5, true); },
          { 1 },
          -1 },
        { "dragging -> idle with every overlay",
          [] { E::endTemporaryDragMode(); },
          { 2, 4, 5 },
          -1 },
        { "idle -> zooming", [] { E::beginTemporaryZoomMode(); }, { 0 }, -1 },
        { "release without a current mode", [] { E::releaseCurrentMode(true); }, { 0 }, -1 },
        { "zooming -> idle", [] { E::endTemporaryZoomMode(); }, { 2, 4, 5 }, -1 },
        { "overlay removed", [] { E::removeOverlayMode(5); }, { 2, 4 }, -1 },
        { "overlay removed twice", [] { E::removeOverlayMode(5); }, { 2, 4 }, -1 },
        { "overlay added twice", [] { E::appendOverlayMode(4, false); }, { 2, 4 }, -1 },
        { "a current mode without release first",
          [] {
              // Setting a current mode silences the overlays but not an earlier current mode. Mode
              // 7 keeps its handler in the scene although only 8 is current, so callers have to
              // release first.
              E::setCurrentMode(7);
              E::setCurrentMode(8);
          },
          { 7, 8 },
          8 },
    };
}

} // namespace

TEST_F(MVEditModeTest, StateTable)
{
    startUp();
    runSteps(stateTable());
}

TEST_F(MVEditModeTest, SignalsAreBlockedOnlyAroundSilentActivations)
{
    startUp();
    QSignalSpy spy(MVEditMode::mode(8), SIGNAL(modeActivated(bool)));
    using E = MVEditMode;
    // Becoming current, being released, and being added or removed as an active overlay are
    // announced. Being silenced or brought back around another mode is not, so listeners do not
    // take a short zoom for the end of the mode.
    const struct
    {
        const char *what;
        std::function<void()> run;
        QList<bool> emitted;
    } steps[] = {
        { "made current", [] { E::setCurrentMode(8); }, { true } },
        { "silenced by zoom", [] { E::beginTemporaryZoomMode(); }, {} },
        { "back after zoom", [] { E::endTemporaryZoomMode(); }, {} },
        { "released", [] { E::releaseCurrentMode(true); }, { false } },
        { "appended as overlay", [] { E::appendOverlayMode(8, false); }, { true } },
        { "overlay silenced by a current mode", [] { E::setCurrentMode(7); }, {} },
        { "overlay back", [] { E::releaseCurrentMode(true); }, {} },
        { "overlay silenced by drag", [] { E::beginTemporaryDragMode(); }, {} },
        { "overlay back after drag", [] { E::endTemporaryDragMode(); }, {} },
        { "overlay removed", [] { E::removeOverlayMode(8); }, { false } },
        { "appended inactive", [] { E::appendOverlayMode(8, true); }, {} },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        // Clearing before each step leaves only that step's signals in the spy.
        spy.clear();
        step.run();
        QList<bool> emitted;
        for (const QList<QVariant> &arguments : spy)
            emitted << arguments.at(0).toBool();
        EXPECT_EQ(emitted, step.emitted);
    }
}

TEST_F(MVEditModeTest, AnUnregisteredIdIsANoOp)
{
    // Puts an empty factory in place of mode 5 for the length of this test.
    MVFakes::ScopedRegistration<MVEditMode::Factory> none(&MVEditMode::registerMode, 5,
                                                          MVEditMode::Factory());
    // SetUp() has already made the modes with the old registration, so they have to be made again
    // for the empty factory to count.
    MVEditMode::createModes(window->scene());
    startUp();
    // One id that has lost its factory and one on either side of the ids 0 to 9.
    for (int id : { 5, 10, -1 }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(MVEditMode::mode(id), nullptr);
        MVEditMode::appendOverlayMode(id, false);
        MVEditMode::setCurrentMode(id);
        MVEditMode::removeOverlayMode(id);
        EXPECT_EQ(active(), QList<int>({ 2, 4 }));
        EXPECT_EQ(MVEditMode::currentMode(), nullptr);
    }
}

TEST_F(MVEditModeTest, WithoutAZoomModeTheTemporaryZoomDoesNothing)
{
    MVFakes::ScopedRegistration<MVEditMode::Factory> none(&MVEditMode::registerMode, 0,
                                                          MVEditMode::Factory());
    MVEditMode::createModes(window->scene());
    startUp();
    // With no zoom mode to take over, the overlays must stay on; silencing them first would leave
    // the scene without any handler.
    MVEditMode::beginTemporaryZoomMode();
    EXPECT_EQ(active(), QList<int>({ 2, 4 }));
    MVEditMode::endTemporaryZoomMode();
    EXPECT_EQ(active(), QList<int>({ 2, 4 }));
}

TEST_F(MVEditModeTest, ASecondWindowStartsClean)
{
    startUp();
    // Left set on purpose when the window goes, to show that the current mode does not outlive it.
    MVEditMode::setCurrentMode(7);
    window.reset();
    EXPECT_EQ(MVEditMode::mode(2), nullptr);
    EXPECT_EQ(MVEditMode::currentMode(), nullptr);
    // With no window left these calls have nothing to act on; the test only asks that they return.
    MVEditMode::releaseCurrentMode(true);
    MVEditMode::beginTemporaryZoomMode();
    MVEditMode::endTemporaryZoomMode();

    window.reset(new FakeMapWindow);
    MVEditMode::createModes(window->scene());
    EXPECT_EQ(MVEditMode::currentMode(), nullptr);
    startUp();
    // Overlays or a current mode kept from the first window would already show in the table's
    // first row, which expects 2 and 4 and no current mode.
    runSteps(stateTable());
}
