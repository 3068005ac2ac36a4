// The map window's geometry-attribute jobs with fake tools: the outcomes of the configuration,
// failed jobs, adding a word and the calculation.

#include "mvrolefakes.h"
#include "mvviewfixture.h"
#include "mvrolefakes.h"

#include <checkitemsdialog.h>
#include <dbmanager.h>
#include <dbproject.h>
#include <mvobjectmanager.h>
#include <mveditmode.h>
#include <mvbinninggridfiles.h>
#include <mvgeometryattributesmanager.h>
#include <mvroles.h>
#include <ssattributesmanager.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

namespace {

// Collects the internal names, which link a word's parameters to its entry in the format. The
// names the user sees come from displayNames().
QStringList wordNames(const GeometryAttributesParameters &parameters)
{
    QStringList names;
    for (const GeometryAttributeWordParameters *word : parameters)
        names.append(word->name());
    return names;
}

// Collects realName(), the text a user can change without touching the internal name.
QStringList displayNames(const GeoFormat &format)
{
    QStringList names;
    for (const GeoWord &word : format)
        names.append(word.realName());
    return names;
}

// The user removes the last word.
void removeLastWord(GeoFormat &format, GeometryAttributesParameters &parameters)
{
    format.removeLast();
    // The dialog never deletes the word objects it was given.
    parameters.removeLast();
}

// The user switches the first word off.
void changeFirstWord(GeoFormat &, GeometryAttributesParameters &parameters)
{
    parameters.first()->setEnabled(!parameters.first()->isEnabled());
}

} // namespace

// Each test starts with an open project and the standard words, runs a command of the window by
// its slot name, and then compares the manager's words with the copies taken in SetUp(). The fake
// tools stand in for the dialogs' edits and the jobs and record their runs.
class MVViewJobsTest : public MVViewFamiliesTest
{
protected:
    void SetUp() override
    {
        MVViewFamiliesTest::SetUp();
        // The tools are there before the project opens and before any test calls a slot.
        tools.reset(new MVFakes::FakeTools);
        project = openProject();
        MVGeometryAttributesManager *words = MVGeometryAttributesManager::instance();
        // The manager is one shared instance, so words changed by an earlier test would still be
        // in it. Format and parameters are set together because they describe the same words.
        words->setFormat(GeometryAttributesNameSpace::standartFormat());
        words->setParameters(GeometryAttributesParameters::standartParameters());
        oldFormat = words->format();
        oldWords = wordNames(words->parameters());
        // Removing the last word and changing the first must hit different words, and the
        // calculation test picks the word at index 1. Both need at least two.
        ASSERT_GE(oldWords.size(), 2);
    }

    void TearDown() override
    {
        // The base class cleans up first, while the fake tools still exist; only then are they
        // released.
        MVViewFamiliesTest::TearDown();
        tools.reset();
    }

    // Both answers are set up beforehand because the dialogs run inside the slot, which has
    // finished when invokeMethod() returns. dialogResult closes the configuration dialog, and
    // answer is for the question that may follow it.
    void configure(QMessageBox::StandardButton answer, int dialogResult = QDialog::Accepted)
    {
        answerDialogs(dialogResult);
        prompter.answers = { answer };
        QMetaObject::invokeMethod(window(), "geometryAttributesParametersTriggered");
    }

    // Reads the manager afresh on each call, so comparing with oldWords shows what a command has
    // really stored.
    QStringList storedWords() const
    {
        return wordNames(MVGeometryAttributesManager::instance()->parameters());
    }
    GeoFormat storedFormat() const { return MVGeometryAttributesManager::instance()->format(); }

    // Held by pointer so that TearDown() can choose the moment of its release.
    std::unique_ptr<MVFakes::FakeTools> tools;
    int project = -1;
    GeoFormat oldFormat;
    QStringList oldWords;
};

TEST_F(MVViewJobsTest, ConfigurationOutcomes)
{
    // Removing a word rebuilds, and changing one cleans its values; a case with both does both
    // after a single question. A new display name alone asks nothing and starts no job, and the
    // parameters stay as they are.
    const struct
    {
        const char *name;
        void (*edit)(GeoFormat &, GeometryAttributesParameters &);
        bool asks;
        bool rebuilds;
        bool cleansFirstWord;
        bool parametersStored;
    } cases[] = {
        { "word removed", removeLastWord, true, true, false, true },
        { "word removed and one changed",
          [](GeoFormat &f, GeometryAttributesParameters &p) {
              removeLastWord(f, p);
              changeFirstWord(f, p);
          },
          true, true, true, true },
        { "one changed", changeFirstWord, true, false, true, true },
        { "display name only",
          [](GeoFormat &f, GeometryAttributesParameters &) { f.first().setRealName("Renamed"); },
          false, false, false, false },
        { "nothing", [](GeoFormat &, GeometryAttributesParameters &) {}, false, false, false,
          false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const GeometryAttributesParameters before = MVGeometryAttributesManager::instance()
                                                        ->parameters();
        // Fresh fakes bring the run counters back to zero, so each case counts only its own jobs.
        tools->rebuilder = {};
        tools->cleaner = {};
        tools->editWords = c.edit;
        prompter.boxes.clear();
        log().clear();
        configure(QMessageBox::Yes);
        EXPECT_EQ(dialogTitles.last(), "Geometry Attributes Configuration");
        EXPECT_TRUE(log().contains("c8192:ranges")) << "the grids are read afresh";
        EXPECT_EQ(prompter.boxes.size(), c.asks ? 1 : 0);
        EXPECT_EQ(tools->rebuilder.runs, c.rebuilds ? 1 : 0);
        EXPECT_EQ(tools->cleaner.runs, c.cleansFirstWord ? 1 : 0);
        if (c.cleansFirstWord) {
            EXPECT_EQ(tools->cleaner.words, QStringList { oldWords.first() });
        }
        if (c.rebuilds) {
            // The rebuild works on the whole project, so it is given the project's id and not a
            // grid's.
            EXPECT_EQ(tools->rebuilder.objectId, project);
        }
        // Kept parameters are the very objects the manager held.
        EXPECT_EQ(MVGeometryAttributesManager::instance()->parameters() == before,
                  !c.parametersStored);
        // Whatever the outcome, both lists must still have the same number of words.
        EXPECT_EQ(storedFormat().size(), storedWords().size());
        // The format is restored after every case, because the renaming case changes it without
        // storing parameters. The parameters need a fresh standard set only where they were
        // replaced.
        MVGeometryAttributesManager::instance()->setFormat(oldFormat);
        if (c.parametersStored)
            MVGeometryAttributesManager::instance()->setParameters(
                GeometryAttributesParameters::standartParameters());
    }
}

TEST_F(MVViewJobsTest, DisplayNamesAloneAreStoredWithoutAQuestion)
{
    tools->editWords = [](GeoFormat &f, GeometryAttributesParameters &) {
        f.first().setRealName("Renamed");
    };
    // The answer is No on purpose: if a question did come up, the new name would not be stored and
    // the checks below would fail.
    configure(QMessageBox::No);
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_EQ(storedFormat().first().realName(), "Renamed");
    EXPECT_EQ(storedWords(), oldWords);
}

TEST_F(MVViewJobsTest, NoOrCancelLeavesTheWordsUntouched)
{
    tools->editWords = removeLastWord;
    // The first run accepts the dialog and says No to the question; the second cancels the dialog
    // and never gets to a question. That is why there is exactly one box in the end.
    configure(QMessageBox::No);
    configure(QMessageBox::Yes, QDialog::Rejected);
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(tools->rebuilder.runs, 0);
    EXPECT_EQ(storedWords(), oldWords);
    EXPECT_EQ(storedFormat(), oldFormat);
}

TEST_F(MVViewJobsTest, AFailedRebuildStoresNothingAndSaysWhy)
{
    // Both edits are made so that both jobs are due, which shows that the cleaning is skipped once
    // the rebuild has failed.
    tools->editWords = [](GeoFormat &f, GeometryAttributesParameters &p) {
        removeLastWord(f, p);
        changeFirstWord(f, p);
    };
    tools->rebuilder.succeeds = false;
    configure(QMessageBox::Yes);
    EXPECT_EQ(tools->rebuilder.runs, 1);
    EXPECT_EQ(tools->cleaner.runs, 0);
    EXPECT_EQ(storedWords(), oldWords);
    EXPECT_EQ(storedFormat(), oldFormat);
    // The first box is the question and the second the error, so last() is the error.
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes.last().title, "Error");
    EXPECT_TRUE(prompter.boxes.last().text.contains("disk full"));
}

TEST_F(MVViewJobsTest, AFailedCleaningKeepsTheNewWordsAndAsksForACalculation)
{
    tools->editWords = changeFirstWord;
    tools->cleaner.succeeds = false;
    // Read before the command runs, since the edit flips this flag and the check needs the old
    // value.
    const bool enabled = MVGeometryAttributesManager::instance()->parameters().first()->isEnabled();
    configure(QMessageBox::Yes);
    // Unlike a failed rebuild, a failed cleaning does not take the new words back. The values are
    // then out of date, which is why the message names the word and asks for a calculation.
    EXPECT_EQ(MVGeometryAttributesManager::instance()->parameters().first()->isEnabled(),
              !enabled);
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes.last().title, "Error");
    EXPECT_TRUE(prompter.boxes.last().text.contains("calculate"));
    EXPECT_TRUE(prompter.boxes.last().text.contains(oldWords.first()));
}

TEST_F(MVViewJobsTest, AnAddedWordGetsTheNextFreeNameAndIsAppended)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    // The file name comes from the project itself. Its folder has to exist before open(), and
    // mkpath() also succeeds when it is already there.
    const QString fileName =
        static_cast<DBProject *>(manager->dbManager()->object(project))->attributesFileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    attributes->setFileName(fileName);
    ASSERT_TRUE(attributes->open());
    tools->newWordName = "Far Fold";
    answerDialogs(QDialog::Accepted);
    log().clear();
    QMetaObject::invokeMethod(window(), "addGeometryAttributeWordTriggered");
    EXPECT_TRUE(log().contains("c8192:ranges")) << "the grids are read afresh";
    // The dialog is given the display names already in use, so that a new word cannot take one of
    // them.
    EXPECT_EQ(tools->refused, displayNames(oldFormat));
    EXPECT_EQ(dialogTitles, QStringList { "Add Geometry Attribute" });
    ASSERT_EQ(storedWords().size(), oldWords.size() + 1);
    // Existing words keep their places and the new one comes last: with five words before, the
    // first five are unchanged and the sixth is new.
    EXPECT_EQ(storedWords().mid(0, oldWords.size()), oldWords);
    EXPECT_FALSE(storedWords().last().isEmpty());
    // The generated internal name must be the same in format and parameters, while "Far Fold" is
    // kept only as the display name.
    EXPECT_EQ(storedFormat().last().name(), storedWords().last());
    EXPECT_EQ(storedFormat().last().realName(), "Far Fold");
    EXPECT_TRUE(MVGeometryAttributesManager::instance()->parameters().last()->isEnabled());
    // The rebuild receives the complete new list and not just the added word.
    EXPECT_EQ(tools->rebuilder.words, storedWords());
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(MVViewJobsTest, NoWordIsAddedWithoutAFreeName)
{
    // Unlike the test above, this one does not open the attributes manager. The command must then
    // stop with an error before any rebuild.
    answerDialogs(QDialog::Accepted);
    QMetaObject::invokeMethod(window(), "addGeometryAttributeWordTriggered");
    EXPECT_EQ(tools->rebuilder.runs, 0);
    EXPECT_EQ(storedWords(), oldWords);
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().title, "Error");
}

TEST_F(MVViewJobsTest, TheCalculationRunsOverTheChosenWordsAndRefreshesTheGrids)
{
    // Only the item at index 1 is left checked. The cast gives null for a dialog of another kind,
    // and the loop then does nothing.
    answerDialogs(QDialog::Accepted, [](QDialog *dialog) {
        auto *items = qobject_cast<CheckItemsDialog *>(dialog);
        for (int i = 0; items && i < items->count(); ++i)
            items->setItemChecked(i, i == 1);
    });
    window();
    // Created after the window, so the window is there to take up the grid whose refresh is
    // checked below.
    MVObjectManager::instance()->createObject(MVNameSpace::GeometryAttributesObject, -1);
    // Cleared after the grid was created, so a "ranges" entry can only come from the calculation.
    log().clear();
    QMetaObject::invokeMethod(window(), "calculateGeometryAttributesTriggered");
    EXPECT_EQ(dialogTitles, QStringList { "Geometry Attributes Calculation" });
    EXPECT_EQ(tools->calculator.runs, 1);
    EXPECT_EQ(tools->calculator.objectId, project);
    ASSERT_EQ(tools->calculator.enabled.size(), oldWords.size());
    for (int i = 0; i < oldWords.size(); ++i) {
        EXPECT_EQ(tools->calculator.enabled.at(i), i == 1);
        // The choice stays with the manager's own words.
        EXPECT_EQ(MVGeometryAttributesManager::instance()->parameters().at(i)->isEnabled(),
                  i == 1);
    }
    EXPECT_TRUE(log().contains("c8192:ranges"));
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

// Only the grids the run finished hold values of their geometry: the others keep their edit
// flag. The error box shows the job's own text.
TEST_F(MVViewJobsTest, OnlyFinishedGridsLoseTheirEditFlag)
{
    answerDialogs(QDialog::Accepted);
    // Grids whose layers keep an edit flag.
    const MVFakes::ScopedRegistration<MVObjectManager::ObjectFactory> grids(
        &MVObjectManager::registerObjectType, MVNameSpace::GeometryAttributesObject,
        [](int id, int parentId, MVObjectSettings *) {
            return new MVRoleFakes::FakeNewObject(MVNameSpace::GeometryAttributesObject, id,
                                                  parentId, new MVRoleFakes::FakeGridLayer);
        });
    window();
    MVObjectManager *objects = MVObjectManager::instance();
    MVObject *first = objects->createObject(MVNameSpace::GeometryAttributesObject, -1);
    MVObject *second = objects->createObject(MVNameSpace::GeometryAttributesObject, -1);
    ASSERT_TRUE(first && second);
    for (MVObject *grid : { first, second })
        MVRoles::layer<MVBinningGridFiles>(grid)->setEditing(true);
    // The job fails as a whole but reports the first grid as finished, so the command has to go by
    // this list and not by the overall result.
    tools->calculator.completed = { first->id() };
    tools->calculator.succeeds = false;
    QMetaObject::invokeMethod(window(), "calculateGeometryAttributesTriggered");
    EXPECT_FALSE(MVRoles::layer<MVBinningGridFiles>(first)->isEditing());
    EXPECT_TRUE(MVRoles::layer<MVBinningGridFiles>(second)->isEditing());
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_TRUE(prompter.boxes.first().text.contains("disk full"));
    // The window goes before the registration ends with this scope. Otherwise it would outlive the
    // factory that its grids came from.
    dropWindow();
}

TEST_F(MVViewJobsTest, ACancelledCalculationStillRefreshesTheGrids)
{
    answerDialogs(QDialog::Accepted);
    // The fake job runs until it is cancelled, so the timer has to be started before the slot is
    // called. It fires from the event loop that runs during the job.
    tools->calculator.waitsForCancel = true;
    QTimer::singleShot(50, [] {
        // The command creates the progress dialog itself, so the test has to look for it among the
        // top-level windows. Emitting canceled() has the effect of pressing its button.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<QProgressDialog *>(top))
                emit progress->canceled();
        }
    });
    log().clear();
    QMetaObject::invokeMethod(window(), "calculateGeometryAttributesTriggered");
    EXPECT_EQ(tools->calculator.runs, 1);
    // Some grids may have been finished before the cancel, so they are read again all the same.
    // Cancelling is the user's choice and brings up no error box.
    EXPECT_TRUE(log().contains("c8192:ranges"));
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(MVViewJobsTest, EditingIsLeftFirstAndCancelStopsTheCommand)
{
    for (const char *slot :
         { "calculateGeometryAttributesTriggered", "geometryAttributesParametersTriggered" }) {
        for (QMessageBox::StandardButton answer : { QMessageBox::Cancel, QMessageBox::Save }) {
            // Every round enters the editing mode again and marks the grids as changed, because
            // the Save round before it has left the mode.
            action("Edit Binning Grids")->setChecked(true);
            controller(MVNameSpace::GeometryAttributesObject)->modified = true;
            log().clear();
            dialogTitles.clear();
            // The command's own dialog is rejected, so no job starts. The number of titles still
            // shows whether the command got as far as opening it.
            answerDialogs(QDialog::Rejected);
            prompter.answers = { answer };
            QMetaObject::invokeMethod(window(), slot);
            const bool goesOn = answer == QMessageBox::Save;
            SCOPED_TRACE(slot);
            // After Cancel the button stays checked, mode 7 stays current and nothing is saved.
            // After Save the grids are saved, the mode is left, and the command goes on to its
            // dialog.
            EXPECT_EQ(action("Edit Binning Grids")->isChecked(), !goesOn);
            EXPECT_EQ(MVEditMode::currentMode() == MVEditMode::mode(7), !goesOn);
            EXPECT_EQ(dialogTitles.size(), goesOn ? 1 : 0);
            EXPECT_EQ(log().contains("8192:save"), goesOn);
        }
    }
}

TEST_F(MVViewJobsTest, AFailedCalculationClearsOnlyTheCompletedGridsAndNamesItsFailures)
{
    // Grids whose layers carry an edit flag.
    MVRoleFakes::FakeRoleFamilies grids;
    answerDialogs(QDialog::Accepted);
    window();
    QList<MVRoleFakes::FakeGridLayer *> layers;
    for (int i = 0; i < 2; ++i) {
        MVObject *grid =
            MVObjectManager::instance()->createObject(MVNameSpace::GeometryAttributesObject, -1);
        // layer() gives the general layer type, so the cast makes sure that the fake layer with
        // the edit flag is really in use.
        layers << dynamic_cast<MVRoleFakes::FakeGridLayer *>(grid->layer());
        ASSERT_TRUE(layers.last());
        layers.last()->editing = true;
        // Only the first grid is reported as finished; the second keeps its flag and serves as the
        // counterexample.
        if (i == 0)
            tools->calculator.completed = { grid->id() };
    }
    tools->calculator.succeeds = false;
    QMetaObject::invokeMethod(window(), "calculateGeometryAttributesTriggered");
    EXPECT_FALSE(layers.at(0)->editing) << "the completed grid matches its geometry again";
    EXPECT_TRUE(layers.at(1)->editing) << "the other still shows stale bins";
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().title, "Error");
    EXPECT_TRUE(prompter.boxes.first().text.contains("disk full"));
}
