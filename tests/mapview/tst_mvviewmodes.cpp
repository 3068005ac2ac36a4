// The map window's modes with fake families: exclusive switches, zoom and drag, the question
// about edited basemaps and binning grids from every caller, the switches from the trace
// display and the SPS spreadsheet, and the reset of all settings.

#include "mvviewfixture.h"

#include <graphicsscene.h>
#include <mveditmode.h>
#include <mvobjectmanager.h>

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QSignalSpy>

namespace {

// Indexes match those of exclusiveModes: the action at index 2, "Active Trace", belongs to mode 8.
// Adding, removing or reordering an entry in one list needs the same change in the other.
const QStringList exclusiveActions = { "Edit Basemaps", "Edit Binning Grids", "Active Trace",
                                       "Bin Attributes" };
const int exclusiveModes[] = { 3, 7, 8, 9 };

} // namespace

class MVViewModesTest : public MVViewFamiliesTest
{
protected:
    // The texts come in the order of the list below, not in the order of checking. Expected lists
    // must therefore name the exclusive action first, then "Zoom" or "Drag", as in { "Active
    // Trace", "Drag" }.
    QStringList checkedActions()
    {
        QStringList checked;
        for (const QString &text : exclusiveActions + QStringList { "Zoom", "Drag" }) {
            if (action(text)->isChecked())
                checked.append(text);
        }
        return checked;
    }
};

TEST_F(MVViewModesTest, EachExclusiveModeSwitchesTheOthersAndTheTemporaryModesOff)
{
    window();
    // Runs 4 modes by 3 others by 3 temporary choices, 36 switches in all, within a single window.
    // Every pass has to leave no mode checked for the next one.
    for (int on = 0; on < exclusiveActions.size(); ++on) {
        for (int other = 0; other < exclusiveActions.size(); ++other) {
            // The first entry stands for no temporary mode and skips the second switch below.
            for (const QString &temporary : { QString(), QStringLiteral("Zoom"),
                                              QStringLiteral("Drag") }) {
                if (other == on)
                    continue;
                action(exclusiveActions.at(other))->setChecked(true);
                if (!temporary.isEmpty())
                    action(temporary)->setChecked(true);
                action(exclusiveActions.at(on))->setChecked(true);
                // The label covers only the checks after it, up to the end of this pass, and tells
                // which of the switches failed.
                SCOPED_TRACE(qPrintable(exclusiveActions.at(other) + " then "
                                        + exclusiveActions.at(on) + " " + temporary));
                // A list with one entry also proves that the temporary action has been unchecked
                // along with the other exclusive one.
                EXPECT_EQ(checkedActions(), QStringList { exclusiveActions.at(on) });
                EXPECT_EQ(MVEditMode::currentMode(), MVEditMode::mode(exclusiveModes[on]));
                EXPECT_TRUE(isActive(exclusiveModes[on]));
                EXPECT_FALSE(isActive(MVEditMode::ZoomMode));
                EXPECT_FALSE(isActive(MVEditMode::DragMode));
                // Mode 2 gives way while an exclusive mode runs and returns once none is current,
                // as the last check of the pass shows.
                EXPECT_FALSE(isActive(2));
                action(exclusiveActions.at(on))->setChecked(false);
                EXPECT_EQ(MVEditMode::currentMode(), nullptr);
                EXPECT_TRUE(isActive(2));
            }
        }
    }
}

TEST_F(MVViewModesTest, ZoomAndDragExcludeEachOtherAndSuspendTheCurrentMode)
{
    window();
    action("Active Trace")->setChecked(true);
    action("Zoom")->setChecked(true);
    EXPECT_TRUE(isActive(MVEditMode::ZoomMode));
    // Zoom only suspends mode 8: its action stays checked, which the list after the switch to Drag
    // confirms.
    EXPECT_FALSE(isActive(8));
    action("Drag")->setChecked(true);
    EXPECT_EQ(checkedActions(), QStringList({ "Active Trace", "Drag" }));
    EXPECT_TRUE(isActive(MVEditMode::DragMode));
    EXPECT_FALSE(isActive(MVEditMode::ZoomMode));
    action("Zoom")->setChecked(true);
    EXPECT_EQ(checkedActions(), QStringList({ "Active Trace", "Zoom" }));
    // One rubber band, one zoom: the mode ends itself.
    QMetaObject::invokeMethod(window(), "zoomChanged");
    EXPECT_EQ(checkedActions(), QStringList({ "Active Trace" }));
    // Mode 8 resumes without a new click, because its action was never unchecked.
    EXPECT_TRUE(isActive(8));
    // Leaving the exclusive mode while a temporary one runs leaves the overlays to it.
    action("Drag")->setChecked(true);
    action("Active Trace")->setChecked(false);
    // No exclusive mode is left here, but Drag still runs. Mode 2 has to wait for Drag to end
    // before it is active again.
    EXPECT_FALSE(isActive(2));
    action("Drag")->setChecked(false);
    EXPECT_TRUE(isActive(2));
}

TEST_F(MVViewModesTest, ExclusiveModesShowTheirLayersAndBinding)
{
    window();
    // A value other than 0 is set before the mode starts, so that the 0 found after leaving can
    // only come from leaving.
    controller(MVNameSpace::BasemapObject)->binding = 2;
    action("Edit Basemaps")->setChecked(true);
    // Log entries are written as a number, a colon and the event. 64 goes with basemaps, as in
    // "64:save", and 8192 with binning grids.
    EXPECT_TRUE(log().contains("64:binding2"));
    action("Edit Basemaps")->setChecked(false);
    EXPECT_EQ(controller(MVNameSpace::BasemapObject)->binding, 0);

    // A bin is set before the mode starts, and the layer is then shown. Nothing similar is set for
    // the active trace at the end of the test, so its layer stays hidden although its mode is on.
    object(MVNameSpace::BinAttributesObject)->bin = 4;
    // Zeroed so that the 1 expected below counts only what switching the mode on does.
    object(MVNameSpace::BinAttributesObject)->shownLayer()->modifies = 0;
    action("Bin Attributes")->setChecked(true);
    EXPECT_TRUE(object(MVNameSpace::BinAttributesObject)->shownLayer()->shown);
    EXPECT_EQ(object(MVNameSpace::BinAttributesObject)->shownLayer()->modifies, 1);
    // Closing the bin attributes dock ends the mode.
    QMetaObject::invokeMethod(window(), "binAttributesModeTriggered");
    EXPECT_FALSE(action("Bin Attributes")->isChecked());
    EXPECT_FALSE(object(MVNameSpace::BinAttributesObject)->shownLayer()->shown);
    EXPECT_EQ(MVEditMode::currentMode(), nullptr);

    // The trace display marks no trace: the map shows no active trace either.
    action("Active Trace")->setChecked(true);
    EXPECT_FALSE(object(MVNameSpace::ActiveTraceObject)->shownLayer()->shown);
}

TEST_F(MVViewModesTest, TheTraceDisplaySwitchesActiveTraceWithoutHearingItBack)
{
    window();
    QSignalSpy reports(MVEditMode::mode(8), SIGNAL(modeActivated(bool)));
    window()->activateActiveTraceMode(true);
    EXPECT_TRUE(action("Active Trace")->isChecked());
    EXPECT_TRUE(isActive(8));
    window()->activateActiveTraceMode(false);
    EXPECT_FALSE(action("Active Trace")->isChecked());
    // Covers both calls above, on and off: a change made through activateActiveTraceMode must not
    // come back as modeActivated, while the action and the mode still follow it.
    EXPECT_TRUE(reports.isEmpty());
    // The user's own switch is reported.
    action("Active Trace")->setChecked(true);
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(MVViewModesTest, TheSpsSpreadsheetChoosesTheSpsOverlay)
{
    window();
    // Mode 4 is active before the spreadsheet has chosen anything; it is also the mode that XFile
    // selects.
    EXPECT_TRUE(isActive(4));
    // Each row names a table type, the one SPS mode it starts and the one layer that may then be
    // shown.
    const struct
    {
        SpsSSNameSpace::FileType type;
        int active;
        MVNameSpace::ObjectType shown;
    } cases[] = {
        { SpsSSNameSpace::RFile, 5, MVNameSpace::SpsCurrentReceiverPointObject },
        { SpsSSNameSpace::SFile, 6, MVNameSpace::SpsCurrentShotPointObject },
        { SpsSSNameSpace::XFile, 4, MVNameSpace::SpsActivePatternObject },
    };
    const MVNameSpace::ObjectType spsLayers[] = { MVNameSpace::SpsCurrentReceiverPointObject,
                                                  MVNameSpace::SpsCurrentShotPointObject,
                                                  MVNameSpace::SpsActivePatternObject };
    for (const auto &c : cases) {
        // The table type alone decides the mode, and the row decides the layer. SFile with a row
        // activates mode 6 and shows the shot point layer; without a row mode 6 stays active and
        // all three layers are hidden. True comes first, so the second pass has to hide a layer
        // that was just shown.
        for (bool rowChosen : { true, false }) {
            window()->activateSpsActivationMode(
                c.type, rowChosen ? QStringList { "Line" } : QStringList(), {});
            for (int mode : { 4, 5, 6 })
                EXPECT_EQ(isActive(mode), mode == c.active) << c.type << " " << mode;
            for (MVNameSpace::ObjectType layer : spsLayers)
                EXPECT_EQ(object(layer)->shownLayer()->shown, rowChosen && layer == c.shown)
                    << c.type << " " << layer;
        }
    }
    // Busy in another mode: the SPS mode waits for its end.
    action("Active Trace")->setChecked(true);
    // The loop ended with XFile and mode 4. Mode 5 can therefore become active below only if this
    // call is remembered until "Active Trace" ends.
    window()->activateSpsActivationMode(SpsSSNameSpace::RFile, { "Line" }, {});
    EXPECT_FALSE(isActive(5));
    action("Active Trace")->setChecked(false);
    EXPECT_TRUE(isActive(5));
    // An unknown table changes nothing; SPS editing removes the SPS modes.
    window()->activateSpsActivationMode(SpsSSNameSpace::FileType(3), {}, {});
    EXPECT_TRUE(isActive(5));
    window()->disableSpsActivation(false);
    EXPECT_TRUE(isActive(5));
    window()->disableSpsActivation(true);
    EXPECT_FALSE(isActive(4) || isActive(5) || isActive(6));
    // Only modes 4, 5 and 6 go away; mode 2 has to stay active.
    EXPECT_TRUE(isActive(2));
}

TEST_F(MVViewModesTest, ClosingTheAttributesDockUnchecksAttributes)
{
    // A dock counts as visible only while its window is shown, so the window has to be shown
    // before the checks on the dock.
    window()->show();
    action("Attributes")->setChecked(true);
    auto *attributes = window()->findChild<QDockWidget *>("AttributesToolBar");
    ASSERT_TRUE(attributes);
    EXPECT_TRUE(attributes->isVisible());
    attributes->close();
    EXPECT_FALSE(action("Attributes")->isChecked());
    EXPECT_FALSE(attributes->isVisible());
}

// Answers of the basemaps question by every caller: what happens to the edits and whether the
// caller goes on.
class MVViewSaveObjectsTest : public MVViewModesTest
{
protected:
    // One way to answer the question: the button returned, the log entry it must cause, or null
    // for none, and whether the caller's action is carried out.
    struct Answer
    {
        QMessageBox::StandardButton button;
        const char *logged;
        bool goesOn;
    };
    const QList<Answer> answers = {
        { QMessageBox::Save, "64:save", true },
        { QMessageBox::Discard, "64:revert", true },
        { QMessageBox::Cancel, nullptr, false },
        // Escape and closing the box.
        { QMessageBox::NoButton, nullptr, false },
    };

    // Prepares one round: marks the basemaps as edited, empties the log and the boxes and queues
    // one answer. Call it after the mode has been switched on, because entering the mode writes to
    // the log too.
    void editBasemaps(const Answer &answer)
    {
        controller(MVNameSpace::BasemapObject)->modified = true;
        log().clear();
        prompter.boxes.clear();
        prompter.answers = { answer.button };
    }

    // The caller measures wentOn after its own action, since each caller shows in another way that
    // it went on: a hidden window, an unchecked action or a newly checked one.
    void expectOutcome(const Answer &answer, bool wentOn)
    {
        // A failed assertion leaves only this helper; the loop of the calling test goes on with
        // its next answer.
        ASSERT_EQ(prompter.boxes.size(), 1);
        EXPECT_EQ(prompter.boxes.first().text,
                  "Basemaps has been edited. Press Save to save basemaps, Discard to drop the "
                  "edits or Cancel to go on editing.");
        // With Save this expects true and the revert check false, with Discard the reverse. For
        // the two refusals logged is null, so neither entry may appear.
        EXPECT_EQ(log().contains("64:save"), answer.logged && QString(answer.logged) == "64:save");
        EXPECT_EQ(log().contains("64:revert"),
                  answer.logged && QString(answer.logged) == "64:revert");
        // Saving and reverting both clear the flag. A refusal must keep it, or the edits would be
        // closed later without a question.
        EXPECT_EQ(controller(MVNameSpace::BasemapObject)->modified, !answer.goesOn);
        EXPECT_EQ(wentOn, answer.goesOn);
    }
};

TEST_F(MVViewSaveObjectsTest, FromTheWindowsClose)
{
    window()->show();
    QSignalSpy closed(window(), &MVView::closed);
    for (const Answer &answer : answers) {
        // An accepted close has hidden the window, so it is shown again for the next answer.
        window()->show();
        editBasemaps(answer);
        window()->close();
        expectOutcome(answer, !window()->isVisible());
        EXPECT_EQ(closed.size() > 0, answer.goesOn);
        // Drops the signals of this round, so that the check after a refusal does not count an
        // earlier close.
        closed.clear();
    }
}

TEST_F(MVViewSaveObjectsTest, FromLeavingBasemapEditing)
{
    for (const Answer &answer : answers) {
        action("Edit Basemaps")->setChecked(true);
        editBasemaps(answer);
        action("Edit Basemaps")->setChecked(false);
        expectOutcome(answer, !action("Edit Basemaps")->isChecked());
        EXPECT_EQ(MVEditMode::currentMode() == MVEditMode::mode(3), !answer.goesOn);
        // After a refusal the mode is still on and the basemaps still count as edited. Clearing
        // the flag first lets the next line leave the mode without another question.
        controller(MVNameSpace::BasemapObject)->modified = false;
        action("Edit Basemaps")->setChecked(false);
    }
}

TEST_F(MVViewSaveObjectsTest, FromSwitchingToAnotherExclusiveMode)
{
    for (const Answer &answer : answers) {
        action("Edit Basemaps")->setChecked(true);
        editBasemaps(answer);
        action("Edit Binning Grids")->setChecked(true);
        expectOutcome(answer, action("Edit Binning Grids")->isChecked());
        EXPECT_EQ(action("Edit Basemaps")->isChecked(), !answer.goesOn);
        // Save and Discard arrive at mode 7. Cancel and Escape stay in mode 3, and the action just
        // checked is unchecked again.
        EXPECT_EQ(MVEditMode::currentMode(), MVEditMode::mode(answer.goesOn ? 7 : 3));
        controller(MVNameSpace::BasemapObject)->modified = false;
        action("Edit Basemaps")->setChecked(false);
        // Which of the two actions is still checked depends on the answer, so both are switched
        // off before the next round.
        action("Edit Binning Grids")->setChecked(false);
    }
}

TEST_F(MVViewSaveObjectsTest, BinningGridsAreAskedAfterBasemaps)
{
    window();
    // Only the grids are marked as edited, so a single answer is enough and the first box is
    // theirs.
    controller(MVNameSpace::GeometryAttributesObject)->modified = true;
    prompter.answers = { QMessageBox::Save };
    EXPECT_TRUE(window()->saveObjects());
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_TRUE(prompter.boxes.first().text.startsWith("Binning grids has been edited."));
    EXPECT_TRUE(log().contains("8192:save"));
    // Nothing edited: no question.
    EXPECT_TRUE(window()->saveObjects());
    // Saving cleared the flag in the first call. The second call returns true without asking, and
    // the count stays at 1.
    EXPECT_EQ(prompter.boxes.size(), 1);
}

TEST_F(MVViewModesTest, ResetAllSettingsAsksAndResetsAllButTheSpsCurrentPoints)
{
    window();
    MVObjectManager *objects = MVObjectManager::instance();
    // Every record gets a value other than "initial", so a reset shows as a change. The cast
    // relies on the objects still having the fixture's FakeSettings.
    for (MVObject *each : objects->objects(MVNameSpace::AllObjectsMask))
        static_cast<MVFakes::FakeSettings *>(each->settings())->value = "edited";
    // The common settings are a record apart from those of the single objects, so the loop above
    // does not mark them.
    auto *common = static_cast<MVFakes::FakeSettings *>(
        objects->commonSettings(MVNameSpace::DatasetShotsObject));
    common->value = "edited";

    prompter.answers = { QMessageBox::No };
    QMetaObject::invokeMethod(window(), "resetAllSettingsTriggered");
    EXPECT_EQ(common->value, "edited");

    log().clear();
    prompter.answers = { QMessageBox::Yes };
    QMetaObject::invokeMethod(window(), "resetAllSettingsTriggered");
    // The box from the No round is still in the list, hence last() and not first().
    EXPECT_EQ(prompter.boxes.last().text, "Do You want to reset all settings?");
    EXPECT_EQ(common->value, "initial");
    for (MVObject *each : objects->objects(MVNameSpace::AllObjectsMask)) {
        // The current receiver and shot points are left out of the reset and must still hold
        // "edited"; all other types go back to "initial".
        const bool spsPoint = each->type() == MVNameSpace::SpsCurrentReceiverPointObject
            || each->type() == MVNameSpace::SpsCurrentShotPointObject;
        EXPECT_EQ(static_cast<MVFakes::FakeSettings *>(each->settings())->value,
                  spsPoint ? "edited" : "initial")
            << each->type();
    }
    EXPECT_TRUE(log().contains("16384:rebuildInfo"));
}
