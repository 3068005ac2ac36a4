// The map window's secondary settings, image export, printing and view templates commands.

#include "mvviewfixture.h"

#include <mvactivetracesettings.h>
#include <mvbinattributessettings.h>
#include <mvobjectmanager.h>
#include <mvsecondarysettingsdialog.h>
#include <mvspscurrentreceiverpointsettings.h>
#include <mvspscurrentshotpointsettings.h>

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QWizard>

// Replaces the fake settings of four objects with MVActiveTraceSettings and its counterparts, then
// drives the commands through their actions. answerDialogs is set up before an action is
// triggered: its callback works on the open dialog, and its result closes it.
class MVViewOutputsTest : public MVViewFamiliesTest
{
protected:
    void SetUp() override
    {
        MVViewFamiliesTest::SetUp();
        window();
        use(MVNameSpace::ActiveTraceObject, new MVActiveTraceSettings);
        use(MVNameSpace::BinAttributesObject, bin = new MVBinAttributesSettings);
        use(MVNameSpace::SpsCurrentReceiverPointObject, new MVSpsCurrentReceiverPointSettings);
        use(MVNameSpace::SpsCurrentShotPointObject, new MVSpsCurrentShotPointSettings);
    }

    // The type must already have an object in the manager, because the first one found is used
    // directly.
    void use(MVNameSpace::ObjectType type, MVObjectSettings *record)
    {
        static_cast<MVFakes::FakeObject *>(MVObjectManager::instance()->firstObject(type))
            ->useSettings(record);
    }

    // The record in use by the bin attributes object, kept so that tests can see what an accepted
    // dialog changed.
    MVBinAttributesSettings *bin = nullptr;
};

TEST_F(MVViewOutputsTest, SecondarySettingsAreTakenOnlyWhenAccepted)
{
    const QColor red = bin->color();
    // Hands the dialog a separate edited record and leaves bin alone, so bin turns blue only if
    // the window takes the dialog's values.
    const auto editBin = [](QDialog *dialog) {
        MVBinAttributesSettings edited;
        edited.setColor(Qt::blue);
        static_cast<MVSecondarySettingsDialog *>(dialog)->setBinAttributesSettings(edited);
    };
    // The rows share one record and must run in this order: red after the refusal, blue after
    // acceptance, still blue after a refused reset, and red again after an accepted one.
    const struct
    {
        int result;
        bool reset;
        QColor expected;
    } cases[] = {
        { QDialog::Rejected, false, red },
        { QDialog::Accepted, false, Qt::blue },
        // Reset shows the defaults; only acceptance takes them.
        { QDialog::Rejected, true, Qt::blue },
        { QDialog::Accepted, true, red },
    };
    for (const auto &c : cases) {
        answerDialogs(c.result, [&](QDialog *dialog) {
            if (c.reset)
                dialog->findChild<QPushButton *>("pPushButtonReset")->click();
            else
                editBin(dialog);
        });
        log().clear();
        object(MVNameSpace::BinAttributesObject)->shownLayer()->modifies = 0;
        action("Settings...")->trigger();
        EXPECT_EQ(dialogTitles.last(), "Settings");
        EXPECT_EQ(bin->color(), c.expected) << c.result << c.reset;
        const bool accepted = c.result == QDialog::Accepted;
        // The log was cleared just before the command, so a rebuild found here belongs to this
        // row.
        EXPECT_EQ(log().contains("16384:rebuildInfo"), accepted);
        EXPECT_EQ(object(MVNameSpace::BinAttributesObject)->shownLayer()->modifies, accepted ? 1 : 0);
    }
}

TEST_F(MVViewOutputsTest, SaveWritesTheChosenImageAndKeepsItsFolder)
{
    const QString file = dir.filePath("maps/map.png");
    // Saving an image does not create missing folders, so "maps" has to exist first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    prompter.saveFile = file;
    window()->show();
    answerDialogs(QDialog::Accepted, [](QDialog *dialog) {
        dialog->findChild<QPushButton *>("pushButtonBrowse")->click();
    });
    action("Save...")->trigger();
    EXPECT_EQ(dialogTitles, QStringList { "Save Contents to Image File" });
    EXPECT_FALSE(QImage(file).isNull());
    // The folder is remembered, not the file: the path ends in "maps".
    EXPECT_EQ(window()->imagePath(), QFileInfo(file).absolutePath());

    answerDialogs(QDialog::Rejected);
    // With the first image gone, a file found after the rejected run could only have been written
    // by that run.
    QFile::remove(file);
    action("Save...")->trigger();
    EXPECT_FALSE(QFileInfo::exists(file));
}

// The image is saved when the wizard finishes: a failure is told while the wizard stays open on
// its last page, so that another file or scale can be chosen, and nothing is saved after it.
TEST_F(MVViewOutputsTest, AFailedSaveKeepsTheWizardOpen)
{
    // The folder exists, but "xyz" is no image format that Qt writes, so the save fails.
    const QString file = dir.filePath("map.xyz");
    prompter.saveFile = file;
    window()->show();
    // Both start with values that fail the checks below, so a callback that never ran or stopped
    // early is noticed.
    bool stayed = false;
    int boxesWhileOpen = -1;
    answerDialogs(QDialog::Rejected, [&](QDialog *dialog) {
        auto *wizard = qobject_cast<QWizard *>(dialog);
        ASSERT_TRUE(wizard);
        // Puts the wizard on its first page, so that next() leads to the page with id 1.
        wizard->restart();
        dialog->findChild<QPushButton *>("pushButtonBrowse")->click();
        wizard->next();
        // QWizard finishes only when the current page validates; a false result here is what keeps
        // it open.
        stayed = !wizard->validateCurrentPage() && wizard->currentId() == 1;
        boxesWhileOpen = prompter.boxes.size();
    });
    action("Save...")->trigger();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxesWhileOpen, 1);
    // Still one box after the wizard was closed, so closing it did not try to save again.
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().text, QString("Cannot save image file '%1'").arg(file));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(MVViewOutputsTest, PrintAndTemplatesRunTheirDialogs)
{
    answerDialogs(QDialog::Rejected);
    action("Print...")->trigger();
    action("View Templates...")->trigger();
    // One callback serves both commands; the titles prove that each opened its dialog, in this
    // order.
    EXPECT_EQ(dialogTitles, QStringList({ "Select Scale Type", "View Templates Editor" }));
}
