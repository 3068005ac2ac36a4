/*
 * Checks the dialog that shows a database folder, lets the user browse for another and hands the
 * result out through path(). The fixture installs a FolderPrompter before each test and removes it
 * afterwards, so a click on Browse gets its answer at once and leaves a record of the request. OK
 * and Cancel are clicked while exec() is running, to see its result.
 */
#include "hubdbpathdialog.h"

#include <prompter.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Answers the folder chooser and records what it was asked.
class FolderPrompter : public Prompter
{
public:
    // These tests expect only the folder chooser to be used, so the other prompts give empty
    // answers and record nothing.
    int choose(QWidget *, QMessageBox::Icon, const QString &, const QString &,
               const QStringList &) override
    {
        return -1;
    }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &,
                                         QMessageBox::StandardButtons) override
    {
        return QMessageBox::NoButton;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString existingFolder(QWidget *parent, const QString &caption, const QString &folder) override
    {
        // Caption and folder are joined into one entry, so a single list comparison checks both
        // texts and the number of calls.
        asked << (caption + QLatin1Char('|') + folder);
        askedParent = parent;
        return answer;
    }
    QString answer;
    QStringList asked;
    QWidget *askedParent = nullptr;
};

class DBPathDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { Prompter::setInstance(&prompter); }
    // The prompter is a member of the fixture and dies with it, so the shared pointer must be
    // cleared first.
    void TearDown() override { Prompter::setInstance(nullptr); }

    static QPushButton *button(HubDBPathDialog &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(QLatin1String(name));
    }

    FolderPrompter prompter;
};

} // namespace

TEST_F(DBPathDialogTest, ShowsThePathReadOnlyWithNativeSeparators)
{
    HubDBPathDialog dialog(QStringLiteral("/data/velmora/db"));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QDir::toNativeSeparators(QStringLiteral("/data/velmora/db")));
    EXPECT_EQ(dialog.path(), edit->text());
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dialog.size(), QSize(398, 113));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("HubDBPathDialog"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(),
              QStringLiteral("Database path is a directory where Your data are stored.\n"
                             "Please, select the database path to use."));

    // QTest sends the keys straight to the edit whatever its focus policy, so this shows that the
    // read-only flag alone keeps the text.
    QTest::keyClicks(edit, QStringLiteral("typed"));
    EXPECT_EQ(dialog.path(), QDir::toNativeSeparators(QStringLiteral("/data/velmora/db")));
}

TEST_F(DBPathDialogTest, ChooserAnswerReplacesThePathAndCancelKeepsIt)
{
    // An empty answer stands for a cancelled chooser and leaves "/old/db" in place.
    const struct
    {
        const char *answer;
        const char *path;
    } cases[] = { { "", "/old/db" }, { "/new/place", "/new/place" } };
    for (const auto &c : cases) {
        // The prompter serves both cases, so without this the second would find two requests in
        // the list.
        prompter.asked.clear();
        prompter.answer = QString::fromLatin1(c.answer);
        HubDBPathDialog dialog(QStringLiteral("/old/db"));
        button(dialog, "pushButtonBrowse")->click();
        EXPECT_EQ(prompter.asked,
                  QStringList(QStringLiteral("Select Database Path|")
                              + QDir::toNativeSeparators("/old/db")));
        EXPECT_EQ(prompter.askedParent, &dialog);
        EXPECT_EQ(dialog.path(), QDir::toNativeSeparators(QString::fromLatin1(c.path)));
    }
}

TEST_F(DBPathDialogTest, OkAcceptsAndCancelRejectsWithoutChecks)
{
    const struct
    {
        const char *button;
        int result;
    } cases[] = { { "pushButtonOk", QDialog::Accepted },
                  { "pushButtonCancel", QDialog::Rejected } };
    for (const auto &c : cases) {
        HubDBPathDialog dialog(QStringLiteral("/no/such/folder"));
        // Queued so that the click arrives inside exec(), which would otherwise wait for it
        // forever.
        QMetaObject::invokeMethod(
            &dialog, [&dialog, &c] { button(dialog, c.button)->click(); }, Qt::QueuedConnection);
        EXPECT_EQ(dialog.exec(), c.result) << c.button;
        // Neither button alters the path, and the missing folder does not stop OK from accepting.
        EXPECT_EQ(dialog.path(), QDir::toNativeSeparators(QStringLiteral("/no/such/folder")));
    }
}
