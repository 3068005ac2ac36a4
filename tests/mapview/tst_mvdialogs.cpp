/*
 * Drives the dialogs for choosing a file and for the secondary settings through their child
 * widgets, found by object name. For the file dialog a scripted prompter answers the Browse
 * button, and the tests then read the name, the path and the state of OK. For the settings dialog,
 * four records go in through fill(), widgets are changed or reset, and readBack() writes the
 * dialog's state into a second set of records. The two sets are kept apart so that a test can tell
 * what the dialog holds from what it was given.
 */
#include "hubfixture.h"

#include <combocolorbox.h>
#include <mvactivetracesettings.h>
#include <mvbinattributessettings.h>
#include <mvsecondarysettingsdialog.h>
#include <mvselectfiledialog.h>
#include <mvspscurrentreceiverpointsettings.h>
#include <mvspscurrentshotpointsettings.h>
#include <negativelineedit.h>
#include <tdactivetracestatusbarsettingswidget.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MVSelectFileDialogTest : public ::testing::Test
{
protected:
    // The prompter is a member of the fixture and dies with it, so TearDown() takes it out again
    // before a later test could reach a dead object.
    void SetUp() override { Prompter::setInstance(&prompter); }
    void TearDown() override { Prompter::setInstance(nullptr); }

    // The answer has to be set before the click, because click() runs the connected slots before
    // it returns. An empty name plays the part of a cancelled chooser.
    void browse(const QString &file)
    {
        prompter.openFile = file;
        dialog.findChild<QPushButton *>("pushButtonBrowse")->click();
    }
    bool okEnabled() const { return dialog.findChild<QPushButton *>("pushButtonOk")->isEnabled(); }
    NegativeLineEdit *nameField() const
    {
        return dialog.findChild<NegativeLineEdit *>("lineEditObjectName");
    }

    // Declared before the dialog, so it is destroyed after it.
    ScriptedPrompter prompter;
    MVSelectFileDialog dialog;
};

} // namespace

TEST_F(MVSelectFileDialogTest, NameFromTheChosenFile)
{
    dialog.setPath("/start");
    dialog.setFilter("Image files (*.png)");
    dialog.setNegative({ "taken" });
    // Until a file has been chosen the name cannot be typed and OK stays off.
    EXPECT_TRUE(nameField()->isReadOnly());
    EXPECT_FALSE(okEnabled());

    // Cancelling the chooser changes nothing.
    browse(QString());
    EXPECT_EQ(dialog.path(), QStringLiteral("/start"));
    EXPECT_TRUE(dialog.fileName().isEmpty());
    // The prompter notes each request as title, start directory and filter, which shows that the
    // path and filter set above reach the chooser.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first(),
              QStringList({ "Select File", "/start", "Image files (*.png)" }));

    browse("/maps/area7.site.png");
    // The name ends at the first dot of the file name, so "area7.site.png" gives "area7" and not
    // "area7.site". The path moves from the start directory to the chosen file's directory.
    EXPECT_EQ(dialog.name(), QStringLiteral("area7"));
    EXPECT_EQ(dialog.fileName(), QStringLiteral("/maps/area7.site.png"));
    EXPECT_EQ(dialog.path(), QStringLiteral("/maps"));
    EXPECT_FALSE(nameField()->isReadOnly());
    EXPECT_TRUE(okEnabled());
}

TEST_F(MVSelectFileDialogTest, OkNeedsANonEmptyMatchingUnrefusedName)
{
    dialog.setNegative({ "taken" });
    // One dialog goes through all cases, so a refused name must not keep OK off for the good name
    // after it. The accepted names show that letters outside ASCII, inner spaces, "-", "_" and "~"
    // fit the pattern.
    const struct
    {
        const char *file;
        bool ok;
    } cases[] = {
        { "/maps/.png", false },     // empty base name
        { "/maps/a(1).png", false }, // outside the pattern
        { "/maps/taken.png", false },
        { "/maps/Карта-2_b~.png", true },
        { "/maps/A B.png", true },
    };
    for (const auto &c : cases) {
        browse(QString::fromUtf8(c.file));
        EXPECT_EQ(okEnabled(), c.ok) << c.file;
    }
    // Typed names: a trailing space is refused until the name is whole again.
    nameField()->clear();
    // The field can be typed into because the last file chosen above lifted its read-only state.
    // Keys arrive one at a time, so OK is worked out anew after each of them.
    QTest::keyClicks(nameField(), "A B ");
    EXPECT_FALSE(okEnabled());
    QTest::keyClicks(nameField(), "C");
    EXPECT_TRUE(okEnabled());
    EXPECT_EQ(dialog.name(), QStringLiteral("A B C"));
}

namespace {

// The four records the settings dialog edits. The trace values set here differ from the dialog's
// defaults, so that a reset can be seen, and one of the words is missing from the dataset used in
// fill().
struct Records
{
    Records()
    {
        trace.setColor(Qt::blue);
        trace.setHeaderWordNames({ "OFFSET", "NOT_IN_DATASET" });
        trace.setTextColorNames({ "#00FF00", "#0000FF" });
        trace.setPositionOnCenter(false);
    }

    MVActiveTraceSettings trace;
    MVBinAttributesSettings bin;
    MVSpsCurrentReceiverPointSettings receiver;
    MVSpsCurrentShotPointSettings shot;
};

// The dialog filled in the window's order.
void fill(MVSecondarySettingsDialog &dialog, const Records &records)
{
    // The chosen words go in before the dataset's words, and the list of available words leaves
    // the chosen ones out: with OFFSET chosen, three of the four words remain.
    dialog.setActiveTraceSettings(records.trace);
    dialog.setAvailableHeaderWordNames({ "FFID", "R_LINE", "R_LOC", "OFFSET" });
    dialog.setBinAttributesSettings(records.bin);
    dialog.setSpsCurrentReceiverPointSettings(records.receiver);
    dialog.setSpsCurrentShotPointSettings(records.shot);
}

// Writes into records that already exist, and what the dialog does not edit keeps its value there,
// such as the image type in the test below.
void readBack(const MVSecondarySettingsDialog &dialog, Records *records)
{
    dialog.activeTraceSettings(&records->trace);
    dialog.binAttributesSettings(&records->bin);
    dialog.spsCurrentReceiverPointSettings(&records->receiver);
    dialog.spsCurrentShotPointSettings(&records->shot);
}

// Keeps the order of the list, so the comparisons check the order of the words too.
QStringList available(const MVSecondarySettingsDialog &dialog)
{
    QStringList words;
    auto *list = dialog.findChild<QListWidget *>("pListWidgetAvailableHeaderWordNames");
    for (int i = 0; i < list->count(); ++i)
        words << list->item(i)->text();
    return words;
}

} // namespace

TEST(MVSecondarySettingsDialogTest, ShowsTheRecordsAndGivesThemBack)
{
    Records records;
    // The two flags differ on purpose: only then does the result show which of them the shared
    // check box took.
    records.receiver.setPositionOnCenter(true);
    records.shot.setPositionOnCenter(false);
    MVSecondarySettingsDialog dialog;
    fill(dialog, records);
    // Words outside the dataset stay chosen; the list offers the dataset's other words.
    EXPECT_EQ(dialog.findChild<TDActiveTraceStatusBarSettingsWidget *>()->headerWordNames(),
              QStringList({ "OFFSET", "NOT_IN_DATASET" }));
    EXPECT_EQ(available(dialog), QStringList({ "FFID", "R_LINE", "R_LOC" }));

    // Changes a widget after filling, so the green read back below must come from the widget and
    // not from the record.
    dialog.findChild<ComboColorBox *>("pComboBoxBinColor")->setColor(Qt::darkGreen);
    Records read;
    // The dialog has no say over the image type. Setting 7 in the target shows that reading back
    // leaves it alone.
    read.trace.setImageType(7);
    readBack(dialog, &read);
    EXPECT_EQ(read.trace.color(), QColor(Qt::blue));
    EXPECT_EQ(read.trace.textColorNames(), QStringList({ "#00FF00", "#0000FF" }));
    EXPECT_FALSE(read.trace.positionOnCenter());
    EXPECT_EQ(read.trace.imageType(), 7);
    EXPECT_EQ(read.bin.color(), QColor(Qt::darkGreen));
    // One check box for both points: the shot takes the receiver's flag.
    EXPECT_TRUE(read.shot.positionOnCenter());
}

TEST(MVSecondarySettingsDialogTest, ResetShowsTheDefaultsWithoutWriting)
{
    Records records;
    // These values differ from the defaults expected below, so a reset that skipped one of them
    // would be noticed.
    records.bin.setColor(Qt::yellow);
    records.receiver.setColor(Qt::cyan);
    records.receiver.setPositionOnCenter(false);
    MVSecondarySettingsDialog dialog;
    fill(dialog, records);
    dialog.findChild<QPushButton *>("pPushButtonReset")->click();
    // Nothing reached the records.
    EXPECT_EQ(records.bin.color(), QColor(Qt::yellow));
    // The default words R_LINE and R_LOC are now chosen and leave the list, and OFFSET returns to
    // it in the dataset's order. NOT_IN_DATASET is dropped and not offered, since the dataset
    // lacks it.
    EXPECT_EQ(available(dialog), QStringList({ "FFID", "OFFSET" }));

    // Starts with the blue colour and the words from the constructor, so the trace defaults found
    // below must have come out of the dialog.
    Records read;
    readBack(dialog, &read);
    EXPECT_EQ(read.trace.color(), QColor(252, 15, 192));
    EXPECT_EQ(read.trace.headerWordNames(), QStringList({ "R_LINE", "R_LOC" }));
    EXPECT_EQ(read.trace.textColorNames(), QStringList({ "#FF0000", "#FF0000" }));
    EXPECT_TRUE(read.trace.positionOnCenter());
    EXPECT_EQ(read.bin.color(), QColor(Qt::red));
    EXPECT_EQ(read.receiver.color(), QColor(Qt::black));
    EXPECT_EQ(read.shot.color(), QColor(Qt::black));
    EXPECT_TRUE(read.receiver.positionOnCenter());
    EXPECT_TRUE(read.shot.positionOnCenter());
    // The entry for a custom colour has to stay last in the box after cyan has been replaced by
    // black.
    EXPECT_EQ(dialog.findChild<ComboColorBox *>("pComboBoxReceiverColor")->itemText(
                  dialog.findChild<ComboColorBox *>("pComboBoxReceiverColor")->count() - 1),
              QStringLiteral("Custom Color..."));
}
