/*
 * Drives the editor of keys templates through its widgets, found by object name, and compares the
 * outcome with the project store. The fixture stores templates as body objects, opens the dialog
 * on them and clicks its buttons, and then reads the store back as sorted "name=words" lines.
 * Edits stay in the dialog until OK saves them, and Cancel drops them. Warnings and errors are
 * read from the prompter of the hub fixture. The last test reaches the editor from the project
 * creation dialog instead.
 */
#include "../hub/hubfixture.h"

#include "datasetnamespace.h"
#include "hubbody.h"
#include "hubcreateprojectdialog.h"
#include "ssindexingkeysdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString word(DatasetNameSpace::HeaderWord w)
{
    return DatasetNameSpace::toString(w);
}

} // namespace

// Templates in the project store, edited by the dialog.
class IndexingKeysTest : public HubFixture
{
protected:
    // Creates the body, fills in its type and words, and saves it with updateObject(), since the
    // setters run after creation. The words are joined by commas in the order given, which is the
    // order of the keys. Returns the id that open() takes to select the template.
    int store(const QString &name, const QStringList &keys,
              DBNameSpace::BodyType type = DBNameSpace::KeysTemplateBody)
    {
        auto *body = dynamic_cast<HubBody *>(create(DBNameSpace::Body, name));
        EXPECT_TRUE(body);
        body->setDataType(type);
        body->setData(keys.join(QLatin1Char(',')));
        EXPECT_TRUE(manager->updateObject(body->objectId()));
        return body->objectId();
    }

    // Name and words of every stored keys template, sorted.
    QStringList stored() const
    {
        QStringList result;
        for (HubObject *object : manager->objects(DBNameSpace::Body, -1, DBNameSpace::AnyState)) {
            auto *body = dynamic_cast<HubBody *>(object);
            // Remap templates are bodies too, so the type decides; they never appear in the
            // result, even when a test has stored one.
            if (body && body->dataType() == DBNameSpace::KeysTemplateBody)
                result << body->name() + QLatin1Char('=') + body->data();
        }
        // Makes the comparison independent of the order in which the store lists its objects.
        result.sort();
        return result;
    }

    QListWidget *templates() const
    {
        return dialog->findChild<QListWidget *>(QStringLiteral("pListWidgetTemplates"));
    }
    // The keys chosen for the current template; available() holds the known words it does not use
    // yet. Adding a key moves its row from there to here.
    QTableWidget *keys() const
    {
        return dialog->findChild<QTableWidget *>(QStringLiteral("pTableWidgetKeys"));
    }
    QTableWidget *available() const
    {
        return dialog->findChild<QTableWidget *>(QStringLiteral("pTableWidgetPossibleKeys"));
    }
    void click(const char *name)
    {
        // Looked up by the common base class, so tool buttons and push buttons can both be named.
        // A missing button fails the assertion but leaves just this helper, and the test goes on.
        auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        // Has no effect on a disabled button, so a test has to select a row first where the button
        // depends on one.
        button->click();
    }
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < keys()->rowCount(); ++row)
            names << keys()->item(row, 0)->text();
        return names;
    }
    // Replaces the dialog of an earlier call. It is never run with exec(): the tests click its
    // buttons directly and read result() afterwards.
    void open(int currentId)
    {
        dialog = std::make_unique<SSIndexingKeysDialog>();
        dialog->setTemplates(currentId);
    }

    std::unique_ptr<SSIndexingKeysDialog> dialog;
    const QString ffid = word(DatasetNameSpace::FieldRecordWord);
    const QString channel = word(DatasetNameSpace::ChannelWord);
    const QString offset = word(DatasetNameSpace::OffsetWord);
};

// An id of -1 selects the last template, a known id selects its own, and an id that is not in the
// list selects nothing and disables the keys. The remap template is left out, hence two entries
// from three stored bodies.
TEST_F(IndexingKeysTest, OpensOnTheGivenOrLastTemplate)
{
    const int first = store(QStringLiteral("A"), { ffid, channel });
    store(QStringLiteral("Remap"), { ffid }, DBNameSpace::RemapTemplateBody);
    store(QStringLiteral("B"), { offset, QStringLiteral("UNKNOWN") });
    open(-1);
    ASSERT_EQ(templates()->count(), 2);
    EXPECT_EQ(templates()->currentItem()->text(), QStringLiteral("B"));
    // The word UNKNOWN is stored in template B but not shown, as it is none of the words the
    // dialog knows.
    EXPECT_EQ(shown(), (QStringList { offset }));
    // There are eleven known words, and B uses one of them.
    EXPECT_EQ(available()->rowCount(), 10);
    open(first);
    EXPECT_EQ(templates()->currentItem()->text(), QStringLiteral("A"));
    EXPECT_EQ(shown(), (QStringList { ffid, channel }));
    EXPECT_EQ(available()->item(0, 0)->text(), offset); // the rest in table order
    open(9999);
    EXPECT_FALSE(templates()->currentItem());
    EXPECT_FALSE(dialog->findChild<QWidget *>(QStringLiteral("pGroupBoxKeys"))->isEnabled());
}

// With "Keys 1" and "Keys 3" taken, the gap at 2 is filled before 4 is tried. The test then moves
// all eleven words into the new template and swaps the first two.
TEST_F(IndexingKeysTest, NewTemplateTakesTheFirstFreeNumber)
{
    store(QStringLiteral("Keys 1"), { ffid });
    store(QStringLiteral("Keys 3"), { ffid });
    open(-1);
    click("pToolButtonAddTemplate");
    EXPECT_EQ(templates()->currentItem()->text(), QStringLiteral("Keys 2"));
    EXPECT_EQ(available()->rowCount(), 11);
    // A new template has words to offer, but no row is selected yet, so there is nothing to add.
    EXPECT_FALSE(dialog->findChild<QWidget *>(QStringLiteral("pToolButtonAddKey"))->isEnabled());
    for (int i = 0; i < 11; ++i) {
        // Each added word leaves the table and the next one becomes row 0, so taking row 0 eleven
        // times empties it in table order. The row is selected anew in each round because the
        // button acts on the current one.
        available()->setCurrentCell(0, 0);
        click("pToolButtonAddKey");
    }
    EXPECT_EQ(available()->rowCount(), 0);
    EXPECT_FALSE(dialog->findChild<QWidget *>(QStringLiteral("pToolButtonAddKey"))->isEnabled());
    // Row 1 holds the channel, as the words were added in table order; moving it up puts it before
    // the field record.
    keys()->setCurrentCell(1, 0);
    click("pToolButtonUpKey"); // channel before the field record
    EXPECT_EQ(shown().mid(0, 2), (QStringList { channel, ffid }));
    const QString words = shown().join(QLatin1Char(','));
    click("pPushButtonOk");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(stored(), (QStringList { "Keys 1=" + ffid, "Keys 2=" + words, "Keys 3=" + ffid }));
}

// Template A has its words cleared and the two added ones never get any. A single box has to name
// all three, not one box for each.
TEST_F(IndexingKeysTest, TemplatesWithoutWordsBlockSavingInOneWarning)
{
    store(QStringLiteral("A"), { ffid });
    open(-1);
    click("pToolButtonAddTemplate");
    click("pToolButtonAddTemplate");
    templates()->setCurrentRow(0);
    click("pToolButtonClearKeys");
    // Selects a row that is neither the first nor the last, so the check of the current row shows
    // that the refused save leaves the selection alone.
    templates()->setCurrentRow(1);
    click("pPushButtonOk");
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(prompter.boxes[0].text,
              QStringLiteral("Please, define key words for templates: '<b>A</b>', "
                             "'<b>Keys 1</b>', '<b>Keys 2</b>'."));
    EXPECT_EQ(templates()->currentRow(), 1);
    // Template A still has its word in the store although it was cleared in the dialog: a refused
    // save writes nothing.
    EXPECT_EQ(stored(), (QStringList { "A=" + ffid }));
}

// After the removal template C moves from row 2 to row 1. Its words have to move with it, or row 1
// would show the channel of the removed B.
TEST_F(IndexingKeysTest, RemovingTheSecondOfThreeKeepsTheOthersWords)
{
    store(QStringLiteral("A"), { ffid });
    store(QStringLiteral("B"), { channel });
    store(QStringLiteral("C"), { offset });
    open(-1);
    templates()->setCurrentRow(1);
    // The string has to match the widget's object name letter for letter, or the button is not
    // found.
    click("pToolButtonRemoveTempate");
    EXPECT_EQ(templates()->currentItem()->text(), QStringLiteral("A"));
    EXPECT_EQ(shown(), (QStringList { ffid }));
    templates()->setCurrentRow(1);
    EXPECT_EQ(shown(), (QStringList { offset }));
    click("pPushButtonOk");
    EXPECT_EQ(stored(), (QStringList { "A=" + ffid, "C=" + offset }));
}

// A removal, a new template and an added key are all pending when Cancel is clicked, and the store
// must still hold the original template alone.
TEST_F(IndexingKeysTest, CancelStoresNothing)
{
    store(QStringLiteral("A"), { ffid });
    open(-1);
    click("pToolButtonRemoveTempate");
    click("pToolButtonAddTemplate");
    available()->setCurrentCell(0, 0);
    click("pToolButtonAddKey");
    click("pPushButtonCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(stored(), (QStringList { "A=" + ffid }));
}

// Removing A and renaming B to A are saved by the same OK. The name is free for B only once the
// old A is gone, so the removal has to reach the store first.
TEST_F(IndexingKeysTest, RemovedNameCanBeTakenByARenameInTheSameRun)
{
    store(QStringLiteral("A"), { ffid });
    const int b = store(QStringLiteral("B"), { channel, offset });
    open(-1);
    templates()->setCurrentRow(0);
    click("pToolButtonRemoveTempate");
    // Item 0 is now the former B, since the row above it has been removed.
    templates()->item(0)->setText(QStringLiteral("A"));
    click("pPushButtonOk");
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_EQ(stored(), (QStringList { "A=" + channel + ',' + offset }));
    // The id is still that of B, so the rename updated the stored object instead of creating a new
    // one.
    EXPECT_EQ(manager->object(b)->name(), QStringLiteral("A"));
}

// The dialog does not list the remap template, yet its name is taken in the store. The clash comes
// to light when saving, and the dialog must then stay open with all three templates.
TEST_F(IndexingKeysTest, NameHeldByARemapTemplateGivesAnErrorAndLosesNothing)
{
    store(QStringLiteral("Remap"), { ffid }, DBNameSpace::RemapTemplateBody);
    store(QStringLiteral("A"), { ffid });
    open(-1);
    click("pToolButtonAddTemplate");
    templates()->currentItem()->setText(QStringLiteral("Remap"));
    // Row 1 of the untouched word table is the channel, and row 2, used for the next template, is
    // the offset.
    available()->setCurrentCell(1, 0);
    click("pToolButtonAddKey");
    // The first added template no longer bears the name "Keys 1", so the second one gets it.
    click("pToolButtonAddTemplate");
    available()->setCurrentCell(2, 0);
    click("pToolButtonAddKey");
    click("pPushButtonOk");
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(
        QStringLiteral("Cannot save grouping keys template 'Remap': ")));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(templates()->count(), 3);
    // Renamed, the same dialog saves everything once.
    templates()->item(1)->setText(QStringLiteral("Second"));
    click("pPushButtonOk");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const QStringList saved = stored();
    // Three entries show that the second OK did not store again what the first attempt may already
    // have saved.
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0], "A=" + ffid);
    EXPECT_EQ(saved[1], "Keys 1=" + offset); // the first new one was renamed
    EXPECT_EQ(saved[2], "Second=" + channel);
}

TEST_F(IndexingKeysTest, EditInProjectCreationOpensOnTheChosenTemplate)
{
    store(QStringLiteral("A"), { ffid });
    const int b = store(QStringLiteral("B"), { channel });
    store(QStringLiteral("C"), { offset });
    // Registers the editor for the whole program, not for one dialog, so the test clears it again
    // after the click.
    SSIndexingKeysDialog::installAsTemplatesEditor();
    HubCreateProjectDialog creation;
    auto *combo = creation.findChild<QComboBox *>(QStringLiteral("pComboBoxTemplates"));
    auto *edit = creation.findChild<QPushButton *>(QStringLiteral("pPushButtonEdit"));
    EXPECT_FALSE(edit->isHidden());
    creation.findChild<QRadioButton *>(QStringLiteral("pRadioButtonCustomTemplate"))
        ->setChecked(true);
    combo->setCurrentIndex(combo->findData(b));
    QString title, current;
    // Queued before the click because edit->click() does not return while the modal editor is
    // open. The timer fires inside the editor's event loop, where the lambda finds it as the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto *editor = qobject_cast<SSIndexingKeysDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(editor);
        title = editor->windowTitle();
        auto *list = editor->findChild<QListWidget *>(QStringLiteral("pListWidgetTemplates"));
        current = list->currentItem()->text();
        editor->findChild<QToolButton *>(QStringLiteral("pToolButtonAddTemplate"))->click();
        editor->findChild<QTableWidget *>(QStringLiteral("pTableWidgetPossibleKeys"))
            ->setCurrentCell(0, 0);
        editor->findChild<QToolButton *>(QStringLiteral("pToolButtonAddKey"))->click();
        // Closes the editor, which lets the blocked edit->click() below return.
        editor->findChild<QPushButton *>(QStringLiteral("pPushButtonOk"))->click();
    });
    edit->click();
    HubCreateProjectDialog::setTemplatesEditor({});
    EXPECT_EQ(title, QStringLiteral("Grouping Keys Editor"));
    EXPECT_EQ(current, QStringLiteral("B"));
    ASSERT_EQ(combo->count(), 4); // the new template followed through the store's notice
    EXPECT_EQ(combo->itemText(3), QStringLiteral("Keys 1"));
    // The refilled list keeps template B selected, although a new entry was added while the editor
    // was open.
    EXPECT_EQ(combo->currentData().toInt(), b);
}
