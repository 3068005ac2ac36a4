// The word dialogs offscreen: OK follows the name, the pages follow the words, browsing changes
// nothing and the word objects stay with their owners.

#include "hubfixture.h"

#include <dbmanager.h>
#include <dbproject.h>
#include <geometryattributesparameters.h>
#include <guinamespace.h>
#include <mvaddgeometryattributeworddialog.h>
#include <mvdialogrunner.h>
#include <mvgeometryattributesparametersdialog.h>
#include <negativelineedit.h>
#include <offsetlimitationparameters.h>
#include <ssattributesmanager.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives the add-word dialog and the parameters dialog by finding their widgets by object name,
// clicking and typing into them, then reading back the format and word objects they return. The
// fixture opens a project with its attributes store first and keeps the loaded words next to a
// clone, so a test can tell which words an edit touched. Nested dialogs go through a runner
// callback instead of a modal loop. A widget that is not found records a failure but still comes
// back null, so the caller's next use of it would crash.
template<typename Widget> Widget *child(QWidget *parent, const char *name)
{
    auto *widget = parent->findChild<Widget *>(QLatin1String(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

// The cast is unchecked, so pass a word whose parameters really are an OffsetLimitationParameters;
// the tests here use it for Fold and OffsetRose.
OffsetLimitationParameters *window(GeometryAttributeWordParameters *word)
{
    return static_cast<OffsetLimitationParameters *>(word);
}

} // namespace

// Owns the word objects the tests hand to the dialogs. A test that ends up with different objects
// must either store them in words or delete them itself.
class MVGeometryAttributesDialogsTest : public HubFixture
{
protected:
    // Order matters: the attributes file name comes from the project, and its folder has to exist
    // before the store is opened.
    void SetUp() override
    {
        HubFixture::SetUp();
        DBObject *project = manager->dbManager()->createObject(DBNameSpace::Project,
                                                               QStringLiteral("Survey"), 0);
        manager->setCurrentProjectId(project->objectId());
        const QString fileName = static_cast<DBProject *>(project)->attributesFileName();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath()));
        SSAttributesManager *attributes = SSAttributesManager::instance(fileName);
        attributes->setFileName(fileName);
        ASSERT_TRUE(attributes->open()) << qPrintable(attributes->lastError());
    }

    // The runner goes first because a test's callback may hold references to locals of that test,
    // which are gone by now. The words are deleted here, after the dialog of the test body has
    // been destroyed.
    void TearDown() override
    {
        mvSetDialogRunner({});
        words.deleteAll();
        original.deleteAll();
        HubFixture::TearDown();
    }

    // Fold and the rose carry an offset window, the two offsets do not.
    void loadStandardWords(MVGeometryAttributesParametersDialog *dialog)
    {
        format = GeometryAttributesNameSpace::standartFormat();
        words = GeometryAttributesParameters::standartParameters();
        // The fractions are deliberate: the spin boxes hold whole numbers, so a field written back
        // without an edit would turn 1500.7 into 1500 and show up as a change.
        window(words[QStringLiteral("Fold")])->setMinimumOffset(1500.7f);
        window(words[QStringLiteral("Fold")])->setMaximumOffset(2999.9f);
        // The rose window starts above the end of the fold window, so a spin box still limited by
        // the fold's 2999 would cut 3000 down when the rose is shown.
        window(words[QStringLiteral("OffsetRose")])->setMinimumOffset(3000.0f);
        window(words[QStringLiteral("OffsetRose")])->setMaximumOffset(4000.0f);
        // Cloned after the windows are set and before the dialog sees the words; a plain copy
        // would share the objects and hide edits made in place.
        original = words.clone();
        dialog->setFormatAndParameters(format, words);
    }

    // The words the dialog changed against the loaded ones.
    QStringList changed(const GeometryAttributesParameters &result) const
    {
        QStringList names;
        for (const GeometryAttributeWordParameters *word : result) {
            // A word with no loaded counterpart counts as changed. Words missing from the result
            // are not reported, since the loop walks the result.
            const GeometryAttributeWordParameters *old = original[word->name()];
            if (!old || !old->isEqual(*word))
                names << word->name();
        }
        return names;
    }

    GeoFormat format;
    // Deleted in TearDown, so an object stored here must not be deleted elsewhere as well.
    GeometryAttributesParameters words;
    GeometryAttributesParameters original;
};

// Two rounds with a fresh dialog, first cancelled and then accepted, so the final checks can tell
// a remembered name from a merely typed one.
TEST_F(MVGeometryAttributesDialogsTest, OkFollowsTheNameAndAnAcceptedNameIsRemembered)
{
    for (const bool accept : { false, true }) {
        MVAddGeometryAttributeWordDialog dialog;
        dialog.setNegative({ QStringLiteral("Far Fold") });
        auto *name = child<NegativeLineEdit>(&dialog, "pLineEditName");
        auto *ok = child<QPushButton>(&dialog, "pPushButtonOk");
        // "Far Fold" is the name already taken. With a trailing space it still counts as taken,
        // while one more letter makes it free. "Near!" enables OK because the validator refuses
        // the last key and leaves "Near".
        const struct
        {
            const char *typed;
            bool enabled;
        } cases[] = { { "", false },          { "Far Fold", false }, { "Far Folds", true },
                      { "Far Fold ", false }, { "Near", true },      { "Near!", true } };
        for (const auto &c : cases) {
            name->clear();
            // Typed key by key because setText() bypasses the line edit's validator, and the
            // "Near!" case depends on it.
            QTest::keyClicks(name, QString::fromUtf8(c.typed));
            EXPECT_EQ(ok->isEnabled(), c.enabled) << c.typed;
        }
        // Relies on "Near!" being the last case: the field still holds what that one left.
        EXPECT_EQ(dialog.name(), QStringLiteral("Near")) << "the validator keeps '!' out";
        EXPECT_EQ(dialog.type(), GeometryAttributesNameSpace::FoldWord);
        child<QComboBox>(&dialog, "pComboBoxType")->setCurrentIndex(4);
        EXPECT_EQ(dialog.type(), GeometryAttributesNameSpace::OffsetRoseWord);
        // The new text has to be a free name, as a click on a disabled OK would do nothing.
        name->setText(accept ? QStringLiteral("Accepted Word") : QStringLiteral("Cancelled Word"));
        QTest::mouseClick(accept ? ok : child<QPushButton>(&dialog, "pushButtonCancel"),
                          Qt::LeftButton);
        EXPECT_EQ(dialog.result(), accept ? QDialog::Accepted : QDialog::Rejected);
    }
    EXPECT_TRUE(GuiNameSpace::lastUsedWords().contains(QStringLiteral("Accepted Word")));
    EXPECT_FALSE(GuiNameSpace::lastUsedWords().contains(QStringLiteral("Cancelled Word")));
}

// Starts with no words at all, where page 2 of the stack is shown, and adds a rose through the
// nested dialog.
TEST_F(MVGeometryAttributesDialogsTest, AnEmptyListCannotBeAcceptedUntilAWordIsAdded)
{
    MVGeometryAttributesParametersDialog dialog;
    dialog.setFormatAndParameters({}, {});
    auto *ok = child<QPushButton>(&dialog, "pPushButtonOk");
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(child<QToolButton>(&dialog, "pToolButtonClear")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(&dialog, "pToolButtonRemove")->isEnabled());
    EXPECT_EQ(child<QStackedWidget>(&dialog, "pStackedWidget")->currentIndex(), 2);

    QStringList titles;
    // Stands in for running the nested dialog: it fills in the name and type and returns the
    // result code, so no modal loop blocks the test.
    mvSetDialogRunner([&titles](QDialog *added) {
        titles << added->windowTitle();
        QTest::keyClicks(added->findChild<NegativeLineEdit *>(QStringLiteral("pLineEditName")),
                         QStringLiteral("Far Rose"));
        added->findChild<QComboBox *>(QStringLiteral("pComboBoxType"))->setCurrentIndex(4);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(child<QToolButton>(&dialog, "pToolButtonAdd"), Qt::LeftButton);
    EXPECT_EQ(titles, QStringList { "Add Geometry Attribute" });
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(child<QToolButton>(&dialog, "pToolButtonClear")->isEnabled());
    EXPECT_EQ(child<QTabBar>(&dialog, "pTabBar")->count(), 2) << "a rose has an offset window";
    const GeoFormat result = dialog.format();
    // Hands the object created by the dialog to the fixture, which deletes it in TearDown.
    words = dialog.parameters();
    ASSERT_EQ(result.size(), 1);
    ASSERT_EQ(words.size(), 1);
    // The typed name becomes the real name, while name() is a generated one; format and parameters
    // are matched by the generated name.
    EXPECT_TRUE(result.first().name().startsWith(QStringLiteral("AttrName")));
    EXPECT_EQ(result.first().realName(), QStringLiteral("Far Rose"));
    EXPECT_EQ(words.first()->name(), result.first().name());
    EXPECT_EQ(words.first()->type(), GeometryAttributesNameSpace::OffsetRoseWord);
    EXPECT_TRUE(words.first()->isEnabled());
}

TEST_F(MVGeometryAttributesDialogsTest, TheOffsetPageStaysInFrontBetweenWordsThatHaveIt)
{
    MVGeometryAttributesParametersDialog dialog;
    loadStandardWords(&dialog);
    auto *list = child<QListWidget>(&dialog, "pListWidget");
    auto *tabs = child<QTabBar>(&dialog, "pTabBar");
    auto *pages = child<QStackedWidget>(&dialog, "pStackedWidget");
    const int fold = format.index(QStringLiteral("Fold"));
    const int minimum = format.index(QStringLiteral("MinOffset"));
    const int rose = format.index(QStringLiteral("OffsetRose"));
    // Fold with tab 1 shows page 1. The minimum offset has one tab, so page 0 comes up, and going
    // on to the rose stays on page 0: the offset page is not restored after a word without it.
    // Once chosen again for the rose, it stays in front on the move to the fold.
    const struct
    {
        int row;
        int tab; // -1: leave the tab
        int page;
    } steps[] = { { fold, 1, 1 }, { minimum, -1, 0 }, { rose, -1, 0 },
                  { rose, 1, 1 }, { fold, -1, 1 },    { minimum, -1, 0 } };
    for (const auto &step : steps) {
        list->setCurrentRow(step.row);
        if (step.tab >= 0)
            tabs->setCurrentIndex(step.tab);
        EXPECT_EQ(pages->currentIndex(), step.page) << "row " << step.row;
        EXPECT_EQ(tabs->count(), step.row == minimum ? 1 : 2);
    }
    words = dialog.parameters();
}

TEST_F(MVGeometryAttributesDialogsTest, BrowsingChangesNoWordAndOnlyEditedFieldsAreWritten)
{
    MVGeometryAttributesParametersDialog dialog;
    loadStandardWords(&dialog);
    auto *list = child<QListWidget>(&dialog, "pListWidget");
    auto *minimum = child<QSpinBox>(&dialog, "pSpinBoxMinimumOffset");
    auto *maximum = child<QSpinBox>(&dialog, "pSpinBoxMaximumOffset");
    const int fold = format.index(QStringLiteral("Fold"));
    const int rose = format.index(QStringLiteral("OffsetRose"));
    // Goes back and forth so that each window is loaded over the other's values and ranges, which
    // is where a stale limit or an unwanted write would appear.
    for (const int row : { fold, rose, fold, rose, 0 })
        list->setCurrentRow(row);
    list->setCurrentRow(rose);
    EXPECT_EQ(minimum->value(), 3000) << "not cut to the fold's maximum";
    EXPECT_EQ(maximum->value(), 4000);
    list->setCurrentRow(fold);
    EXPECT_EQ(minimum->value(), 1500);
    EXPECT_EQ(maximum->value(), 2999);
    EXPECT_TRUE(changed(dialog.parameters()).isEmpty()) << "1500.7 stays 1500.7";

    maximum->setValue(2500);
    // Leaving the fold right after the edit checks that 2500 lands in the fold and not in the rose
    // now shown.
    list->setCurrentRow(rose);
    words = dialog.parameters();
    EXPECT_EQ(changed(words), QStringList { "Fold" });
    EXPECT_FLOAT_EQ(window(words[QStringLiteral("Fold")])->maximumOffset(), 2500.0f);
    // The minimum was not edited, so it keeps its fraction although its spin box showed 1500.
    EXPECT_FLOAT_EQ(window(words[QStringLiteral("Fold")])->minimumOffset(), 1500.7f);
    // Each box is bounded by the other's value, here the rose's 3000 to 4000, which keeps the
    // minimum from passing the maximum.
    EXPECT_EQ(minimum->maximum(), 4000) << "ranges follow the shown word";
    EXPECT_EQ(maximum->minimum(), 3000);
}

TEST_F(MVGeometryAttributesDialogsTest, RemovingAWordShowsTheFirstAndKeepsTheCallersObjects)
{
    MVGeometryAttributesParametersDialog dialog;
    loadStandardWords(&dialog);
    auto *list = child<QListWidget>(&dialog, "pListWidget");
    list->setCurrentRow(0);
    // Kept to read the object after its removal; words still holds it, so TearDown frees it.
    GeometryAttributeWordParameters *removed = words.first();
    QTest::mouseClick(child<QToolButton>(&dialog, "pToolButtonRemove"), Qt::LeftButton);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->count(), format.size() - 1);
    // Row 0 now shows what was the second word, so this edit must reach words.at(1), the object
    // compared below.
    child<QCheckBox>(&dialog, "pCheckBoxEnabled")->setChecked(false);
    const GeometryAttributesParameters result = dialog.parameters();
    ASSERT_EQ(result.size(), words.size() - 1);
    EXPECT_FALSE(result.first()->isEnabled());
    EXPECT_EQ(result.first(), words.at(1)) << "the same object";
    EXPECT_EQ(removed->name(), QStringLiteral("Fold")) << "the caller's object lives on";
    EXPECT_EQ(dialog.format().size(), format.size() - 1);
}

// Reset restores the parameters of the words in the list; the default list also replaces the words
// and their names.
TEST_F(MVGeometryAttributesDialogsTest, ResetKeepsTheWordsAndDefaultListReplacesThem)
{
    MVGeometryAttributesParametersDialog dialog;
    GeoFormat own = GeometryAttributesNameSpace::standartFormat();
    own.remove(1);
    own[0].setRealName(QStringLiteral("My Fold"));
    words = GeometryAttributesParameters::standartParameters();
    // Index 1 leaves both the format and the parameters so that the two still describe the same
    // words. takeAt() gives up the object, hence the delete.
    delete words.takeAt(1);
    // Moves the first word away from the standard values, so that the comparison after the reset
    // has something to prove.
    words.first()->setEnabled(false);
    window(words.first())->setEnableOffsetLimitation(true);
    window(words.first())->setMaximumOffset(700.0f);
    dialog.setFormatAndParameters(own, words);
    auto *list = child<QListWidget>(&dialog, "pListWidget");
    list->item(0)->setText(QStringLiteral("Renamed"));

    QTest::mouseClick(child<QPushButton>(&dialog, "pPushButtonResetParameters"), Qt::LeftButton);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("My Fold")) << "typed names are dropped";
    EXPECT_EQ(dialog.format(), own);
    const GeometryAttributesParameters reset = dialog.parameters();
    ASSERT_EQ(reset.size(), words.size());
    const GeometryAttributesParameters standard = GeometryAttributesParameters::standartParameters();
    for (const GeometryAttributeWordParameters *word : reset) {
        EXPECT_TRUE(standard[word->name()]->isEqual(*word)) << qPrintable(word->name());
        // Compares addresses: the reset must build fresh objects rather than overwrite the
        // caller's, which words still owns.
        EXPECT_FALSE(words.contains(word->name()) && words[word->name()] == word)
            << "new objects";
    }

    QTest::mouseClick(child<QPushButton>(&dialog, "pPushButtonSetDefaultList"), Qt::LeftButton);
    EXPECT_EQ(dialog.format(), GeometryAttributesNameSpace::standartFormat());
    GeometryAttributesParameters defaults = dialog.parameters();
    EXPECT_EQ(defaults.size(), standard.size());
    // These objects are not in words, so TearDown would not free them.
    defaults.deleteAll();
    // deleteAll() needs a non-const list, so a temporary copy holding the same pointers frees
    // them. It comes last because the checks above read the standard words.
    GeometryAttributesParameters(standard).deleteAll();
}
