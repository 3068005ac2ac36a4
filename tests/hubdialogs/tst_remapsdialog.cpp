/*
 * Works the remap template editor as a user would and compares the result with what the hub store
 * holds. storeTemplate() puts layouts into the store, the dialog loads them, and the tests find
 * its widgets by object name to edit, add, remove and rename. Edits stay in the dialog until OK
 * writes them, and storedTemplates() then reads the store back independently of the dialog. For
 * the preview column the tests build SEG-Y files byte by byte, and a scripted prompter answers the
 * file chooser and records message boxes. Positions are zero-based in a DatasetHeaderWord but
 * shown from 1 in the table.
 */
#include "../hub/hubfixture.h"

#include "hubaddremapworddialog.h"
#include "hubbody.h"
#include "hubremapsdialog.h"
#include "hubsegyfunctions.h"

#include <datasetheader.h>
#include <guinamespace.h>
#include <negativelineedit.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QtEndian>

#include <memory>

using namespace DatasetNameSpace;

namespace {

// The coding names in another interface language: each one marked.
class MarkedCodingNames : public QTranslator
{
public:
    // Marks texts of the coding names' context, so "4-byte integer" becomes "<4-byte integer>".
    // For other contexts a null string tells Qt that this translator has no entry, and the source
    // text stays.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "DatasetNameSpace") == 0
                ? QStringLiteral("<%1>").arg(QLatin1String(source))
                : QString();
    }
    // A QTranslator without a loaded file counts as empty, and installTranslator() would then
    // report failure and not announce a language change.
    bool isEmpty() const override { return false; }
};

// Answers the file chooser with a set path.
DatasetHeaderWord makeWord(const QString &name, int position, DataCoding coding, bool custom)
{
    // The position is the zero-based byte offset in the trace header: 12 here appears as 13 in the
    // table.
    DatasetHeaderWord word;
    word.setName(name);
    word.setPosition(position);
    word.setDataCoding(coding);
    word.setCustom(custom);
    return word;
}

DatasetHeader header(const QList<DatasetHeaderWord> &words)
{
    // The order given is kept and becomes the order of the table's rows.
    DatasetHeader h;
    for (const DatasetHeaderWord &w : words)
        h.append(w);
    return h;
}

// A SEG-Y file of the given traces of 4-byte samples; the first trace header starts with the
// bytes given.
QByteArray segyFile(int traces, int samples, const QByteArray &firstHeader = QByteArray())
{
    // 3200 bytes of text header and 400 bytes of binary header come before the first trace.
    QByteArray bytes(3600, '\0');
    // Samples per trace, high byte first: 1000 is stored as 0x03 0xE8. The count must fit into
    // these two bytes.
    bytes[3220] = char(samples >> 8);
    bytes[3221] = char(samples & 0xFF);
    bytes[3225] = 1; // IBM float samples
    for (int t = 0; t < traces; ++t) {
        // A 240-byte trace header and then the samples: 1000 samples make 4240 bytes, so ten such
        // traces give a file of 46000 bytes.
        QByteArray trace(240 + samples * 4, '\0');
        // The replaced length equals the new one, so the bytes are overwritten in place and the
        // trace keeps its size, provided firstHeader is no longer than 240 bytes.
        if (t == 0)
            trace.replace(0, firstHeader.size(), firstHeader);
        bytes += trace;
    }
    return bytes;
}

class RemapsDialogTest : public HubFixture
{
protected:
    // QSettings::setPath() affects only QSettings objects made afterwards, so the path is set
    // here, before a test creates a dialog. It points into the temporary directory and keeps the
    // user's real settings out of the tests.
    void SetUp() override
    {
        HubFixture::SetUp();
        Prompter::setInstance(&files);
        // The editor keeps its folder and the used names in the user's settings file.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("config")));
    }

    int storeTemplate(const QString &name, const DatasetHeader &layout,
                      DBNameSpace::BodyType type = DBNameSpace::RemapTemplateBody)
    {
        // The cast relies on create() having been asked for a Body. The type and data are set
        // afterwards, so the object needs the update below.
        auto *body = static_cast<HubBody *>(create(DBNameSpace::Body, name));
        body->setDataType(type);
        body->setData(HubRemapsDialog::headerData(layout));
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(manager->updateObject(body->objectId()));
        return body->objectId();
    }

    // Name to layout of the stored templates.
    QMap<QString, DatasetHeader> storedTemplates()
    {
        // QMap sorts by name, so keys() does not depend on the order of storing, and two templates
        // of one name would show up as a single entry.
        QMap<QString, DatasetHeader> stored;
        for (HubObject *object : manager->objects(DBNameSpace::Body, -1, DBNameSpace::AnyState)) {
            auto *body = static_cast<HubBody *>(object);
            // Bodies of other kinds, such as keys templates, share the object type and are left
            // out here.
            if (body->dataType() == DBNameSpace::RemapTemplateBody)
                stored.insert(body->name(), HubRemapsDialog::readHeader(body->data()));
        }
        return stored;
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        // This overload hides the one of the base class, hence the qualified call; without it the
        // name would refer to this method again.
        HubFixture::writeFile(path, bytes);
        return path;
    }

    // A missing widget is reported under its name, and the null pointer is still returned to the
    // caller.
    template<typename T> T *child(HubRemapsDialog &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QListWidget *list(HubRemapsDialog &d) { return child<QListWidget>(d, "pListWidgetTemplates"); }
    QTableWidget *table(HubRemapsDialog &d) { return child<QTableWidget>(d, "pTableWidget"); }
    // QAbstractButton covers both the tool buttons and the push buttons of the dialog.
    void click(HubRemapsDialog &d, const char *name) { child<QAbstractButton>(d, name)->click(); }

    // Reads the rows in their current order and needs an item in each row of the column.
    static QStringList column(QTableWidget *table, int column)
    {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, column)->text();
        return texts;
    }
    static QStringList names(const DatasetHeader &h)
    {
        QStringList texts;
        for (int i = 0; i < h.count(); ++i)
            texts << h.at(i).name();
        return texts;
    }
    static QStringList entries(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Adds a custom word through the add-word dialog.
    void addWord(HubRemapsDialog &dialog, const QString &name, int position)
    {
        // Queued before the click because the click does not return while the modal dialog is
        // open: the timer fires inside that dialog's own event loop, fills it in and presses OK.
        // The name and position are captured by value. The position is the number as shown in the
        // table, counted from 1.
        QTimer::singleShot(0, [name, position] {
            auto *add = qobject_cast<HubAddRemapWordDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(add, nullptr);
            add->findChild<NegativeLineEdit *>(QStringLiteral("pLineEditName"))->setText(name);
            add->findChild<QSpinBox *>(QStringLiteral("pSpinBoxPosition"))->setValue(position);
            add->findChild<QPushButton *>(QStringLiteral("pPushButtonOk"))->click();
        });
        click(dialog, "pToolButtonAddWord");
    }

    // Kept apart from the base fixture's own prompter; the tests read the editor's messages and
    // set its file choice here.
    ScriptedPrompter files;
};

// One standard word and one custom word, the smallest layout in which the two kinds can be told
// apart.
const DatasetHeader twoWords =
    header({ makeWord(QStringLiteral("Channel"), 12, Integer4Coding, false),
             makeWord(QStringLiteral("Extra"), 0, Integer2Coding, true) });

} // namespace

TEST_F(RemapsDialogTest, LoadingChoosesTheCurrentTemplate)
{
    const int a = storeTemplate(QStringLiteral("A"), twoWords);
    // A body of another kind, which must not appear in the list.
    storeTemplate(QStringLiteral("Keys"), twoWords, DBNameSpace::KeysTemplateBody);
    const int b = storeTemplate(QStringLiteral("B"), header({}));
    // An id of -1 selects the last template and a known id selects that one. An unknown id such as
    // 9999 selects none, and the words stay disabled although the list is filled.
    const struct
    {
        int id;
        const char *current;
    } cases[] = { { -1, "B" }, { a, "A" }, { b, "B" }, { 9999, nullptr } };
    for (const auto &c : cases) {
        HubRemapsDialog dialog;
        dialog.loadTemplates(c.id);
        EXPECT_EQ(entries(list(dialog)), QStringList({ "A", "B" }));
        QListWidgetItem *current = list(dialog)->currentItem();
        // fromLatin1() turns the null pointer of the last case into a null string, which equals
        // the one used for a missing current item.
        EXPECT_EQ(current ? current->text() : QString(), QString::fromLatin1(c.current)) << c.id;
        EXPECT_EQ(child<QGroupBox>(dialog, "pGroupBoxWords")->isEnabled(), c.current != nullptr);
    }
    HubRemapsDialog dialog;
    dialog.loadTemplates(a);
    EXPECT_EQ(column(table(dialog), 0), QStringList({ "Channel", "Extra" }));
    // The stored offsets 12 and 0, shown counted from 1.
    EXPECT_EQ(column(table(dialog), 1), QStringList({ "13", "1" }));
    // Custom words are marked with this background; Extra is the custom one.
    EXPECT_EQ(table(dialog)->item(1, 0)->background().color(), QColor(QStringLiteral("#7FFF00")));
}

TEST_F(RemapsDialogTest, EmptyStoreLeavesTheWordsDisabled)
{
    // With no template there is nothing for -1 to select, so neither the words nor the remove
    // button may be usable.
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    EXPECT_EQ(list(dialog)->count(), 0);
    EXPECT_FALSE(child<QGroupBox>(dialog, "pGroupBoxWords")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(dialog, "pToolButtonRemoveTemplate")->isEnabled());
}

TEST_F(RemapsDialogTest, AddTemplateFillsTheFirstFreeNumber)
{
    storeTemplate(QStringLiteral("Remap 1"), twoWords);
    // Differs in case from "Remap 2", so that name still counts as free and is the first gap
    // between 1 and 3.
    storeTemplate(QStringLiteral("remap 2"), twoWords);
    storeTemplate(QStringLiteral("Remap 3"), twoWords);
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    click(dialog, "pToolButtonAddTemplate");
    EXPECT_EQ(list(dialog)->currentItem()->text(), QStringLiteral("Remap 2"));
    EXPECT_EQ(column(table(dialog), 0), names(defaultDatasetHeader()));
    // A new template starts with the standard layout, which has no custom words to clear.
    EXPECT_FALSE(child<QToolButton>(dialog, "pToolButtonClearWords")->isEnabled());
}

TEST_F(RemapsDialogTest, EditsSurviveSwitchingAndCancelStoresNothing)
{
    storeTemplate(QStringLiteral("A"), twoWords);
    storeTemplate(QStringLiteral("B"), twoWords);
    // Taken before the dialog opens, so that the comparison at the end covers both names and
    // layouts.
    const auto before = storedTemplates();
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    list(dialog)->setCurrentRow(0);
    table(dialog)->item(0, 5)->setText(QStringLiteral("edited"));
    addWord(dialog, QStringLiteral("New1"), 200);
    // Leaving A must keep its unsaved edits in the dialog, and B, which has the same words, must
    // not show them.
    list(dialog)->setCurrentRow(1);
    EXPECT_EQ(column(table(dialog), 5), QStringList({ "", "" }));
    list(dialog)->setCurrentRow(0);
    EXPECT_EQ(column(table(dialog), 0), QStringList({ "Channel", "Extra", "New1" }));
    EXPECT_EQ(column(table(dialog), 1).last(), QStringLiteral("200"));
    EXPECT_EQ(table(dialog)->item(0, 5)->text(), QStringLiteral("edited"));

    click(dialog, "pPushButtonCancel");
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(storedTemplates(), before);
}

TEST_F(RemapsDialogTest, RemovingTheOnlyTemplateThenAddingShowsTheStandardLayout)
{
    storeTemplate(QStringLiteral("A"), twoWords);
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    // Leaves no current template. The one added next must show the standard layout and not the
    // words left over from A.
    click(dialog, "pToolButtonRemoveTemplate");
    EXPECT_EQ(list(dialog)->count(), 0);
    EXPECT_FALSE(child<QGroupBox>(dialog, "pGroupBoxWords")->isEnabled());
    click(dialog, "pToolButtonAddTemplate");
    EXPECT_EQ(entries(list(dialog)), QStringList({ "Remap 1" }));
    EXPECT_EQ(column(table(dialog), 0), names(defaultDatasetHeader()));
}

TEST_F(RemapsDialogTest, RemovingATemplateKeepsTheNeighboursWords)
{
    storeTemplate(QStringLiteral("A"), twoWords);
    storeTemplate(QStringLiteral("B"),
                  header({ makeWord(QStringLiteral("Only"), 3, Integer1Coding, true) }));
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    // A is removed while it is the current one, so the selection passes to B. B's single word must
    // neither be replaced by A's words in the table nor on writing.
    list(dialog)->setCurrentRow(0);
    click(dialog, "pToolButtonRemoveTemplate");
    EXPECT_EQ(entries(list(dialog)), QStringList({ "B" }));
    EXPECT_EQ(column(table(dialog), 0), QStringList({ "Only" }));
    click(dialog, "pPushButtonOk");
    EXPECT_EQ(storedTemplates().keys(), QStringList({ "B" }));
    EXPECT_EQ(names(storedTemplates().value(QStringLiteral("B"))), QStringList({ "Only" }));
}

TEST_F(RemapsDialogTest, WordButtonsFollowTheCustomRows)
{
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    click(dialog, "pToolButtonAddTemplate");
    auto *remove = child<QToolButton>(dialog, "pToolButtonRemoveWord");
    auto *clear = child<QToolButton>(dialog, "pToolButtonClearWords");
    // Row 0 holds a standard word, which may not be removed.
    table(dialog)->setCurrentCell(0, 0);
    EXPECT_FALSE(remove->isEnabled());
    addWord(dialog, QStringLiteral("First"), 1);
    addWord(dialog, QStringLiteral("Second"), 9);
    EXPECT_TRUE(clear->isEnabled());
    // An added word goes to the end and becomes current, which is what enables the remove button.
    EXPECT_EQ(table(dialog)->currentRow(), table(dialog)->rowCount() - 1);
    EXPECT_TRUE(remove->isEnabled());
    // A custom word moved between standard ones is cleared all the same.
    table(dialog)->insertRow(1);
    // Moves the last row to row 1, item by item. takeItem() releases an item from the table, which
    // setItem() needs, as an item belongs to one cell only. The emptied last row is then removed,
    // so the row count is as before.
    for (int c = 0; c < 7; ++c)
        table(dialog)->setItem(1, c, table(dialog)->takeItem(table(dialog)->rowCount() - 1, c));
    table(dialog)->removeRow(table(dialog)->rowCount() - 1);
    click(dialog, "pToolButtonClearWords");
    // Both custom words are gone, wherever they stood, and the standard ones keep their order.
    EXPECT_EQ(column(table(dialog), 0), names(defaultDatasetHeader()));
    EXPECT_FALSE(clear->isEnabled());
}

TEST_F(RemapsDialogTest, PreviewFileIsCheckedAgainstItsTraceLength)
{
    storeTemplate(QStringLiteral("A"), twoWords);
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    const QByteArray good = segyFile(10, 1000);
    // After the 3600 header bytes the rest must divide into whole traces of 4240 bytes. One byte
    // more breaks this, and 3599 bytes do not even hold the file headers. A null error means the
    // file is accepted; that case comes first, so that the refusals have something to leave in
    // place.
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *error;
    } cases[] = {
        { "good.sgy", good, nullptr },
        { "longer.sgy", good + QByteArray(1, '\0'), "Cannot parse header of SEG-Y file '%1'" },
        { "short.sgy", QByteArray(3599, '\0'), "Cannot parse header of SEG-Y file '%1'" },
    };
    for (const auto &c : cases) {
        // Cleared for each file so that the number of boxes below belongs to this choice alone.
        prompter.boxes.clear();
        files.boxes.clear();
        files.openFile = writeFile(QLatin1String(c.name), c.bytes);
        click(dialog, "pPushButtonBrowse");
        if (c.error) {
            ASSERT_EQ(files.boxes.size(), 1) << c.name;
            EXPECT_EQ(files.boxes.first().title, QStringLiteral("Error"));
            EXPECT_EQ(files.boxes.first().text, QString::fromLatin1(c.error).arg(files.openFile));
        } else {
            EXPECT_TRUE(files.boxes.isEmpty());
            EXPECT_EQ(child<QLineEdit>(dialog, "pLineEditFileName")->text(),
                      QStringLiteral("%1 (traces count: 10)").arg(files.openFile));
            // Traces are chosen from 1, so the largest index equals the trace count.
            EXPECT_EQ(child<QSpinBox>(dialog, "pSpinBoxTraceIndex")->maximum(), 10);
        }
    }
    // A refused choice keeps what the accepted one showed.
    EXPECT_TRUE(child<QWidget>(dialog, "pWidgetTraceIndex")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(dialog, "pLineEditFileName")->text().contains("good.sgy"));
}

TEST_F(RemapsDialogTest, PreviewDecodesWordsWithinTheTraceHeaderOnly)
{
    QByteArray first(240, '\0');
    // The bytes FF FE read as a signed big-endian two-byte integer give -2, and the first byte
    // alone gives -1. The words Two and One share offset 0 to check both.
    first[0] = char(0xFF);
    first[1] = char(0xFE);
    qToBigEndian<qint32>(-123456, first.data() + 8);
    qToBigEndian<float>(2.5f, first.data() + 20);
    // Read as four bytes from offset 236, 01 00 00 00 is 16777216. This is the last offset where
    // such a word fits; at 238 it would need bytes up to 241 while the header ends at 239, so Past
    // stays empty.
    first[236] = 0x01;
    const DatasetHeader layout = header({
        makeWord(QStringLiteral("Two"), 0, Integer2Coding, false),
        makeWord(QStringLiteral("One"), 0, Integer1Coding, false),
        makeWord(QStringLiteral("Four"), 8, Integer4Coding, false),
        makeWord(QStringLiteral("Ieee"), 20, IeeeFloatCoding, false),
        makeWord(QStringLiteral("Past"), 238, Integer4Coding, true),
        makeWord(QStringLiteral("End"), 236, Integer4Coding, true),
    });
    storeTemplate(QStringLiteral("A"), layout);
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    files.openFile = writeFile(QStringLiteral("trace.sgy"), segyFile(2, 10, first));
    click(dialog, "pPushButtonBrowse");
    // The cells show numbers in the locale's format with six decimals, so the expected texts are
    // built the same way.
    const auto number = [](double v) { return QStringLiteral("%L1").arg(v, 0, 'f', 6); };
    EXPECT_EQ(column(table(dialog), 6),
              QStringList({ number(-2), number(-1), number(-123456), number(2.5), QString(),
                            number(16777216) }));

    // A position that is not a number empties the preview of that word alone. The second trace is
    // filled with zeros, so the others that fit show 0.
    table(dialog)->item(0, 1)->setText(QStringLiteral("abc"));
    child<QSpinBox>(dialog, "pSpinBoxTraceIndex")->setValue(2);
    EXPECT_EQ(column(table(dialog), 6),
              QStringList({ QString(), number(0), number(0), number(0), QString(), number(0) }));

    // A file with headers and no traces has nothing to decode, so the six cells become empty and
    // do not keep the values of the file before.
    files.openFile = writeFile(QStringLiteral("empty.sgy"), segyFile(0, 10));
    click(dialog, "pPushButtonBrowse");
    EXPECT_EQ(column(table(dialog), 6), QVector<QString>(6).toList());
}

TEST_F(RemapsDialogTest, OkWritesRenamedNewAndRemovedTemplates)
{
    const int a = storeTemplate(QStringLiteral("A"), twoWords);
    storeTemplate(QStringLiteral("B"),
                  header({ makeWord(QStringLiteral("Bw"), 3, Integer1Coding, true) }));
    storeTemplate(QStringLiteral("Old"), twoWords);
    HubRemapsDialog dialog;
    // Old was stored last and so becomes the current template, which the first removal takes away.
    dialog.loadTemplates(-1);
    // Remove "Old" and "B", then give "A" the name "B".
    click(dialog, "pToolButtonRemoveTemplate");
    list(dialog)->setCurrentRow(1);
    click(dialog, "pToolButtonRemoveTemplate");
    // The name B is still in the store at this point, held by a template removed only in the
    // dialog. OK has to end with A under that name and without a complaint.
    list(dialog)->item(0)->setText(QStringLiteral("B"));
    list(dialog)->setCurrentRow(0);
    table(dialog)->item(1, 5)->setText(QStringLiteral("kept"));
    click(dialog, "pToolButtonAddTemplate");
    click(dialog, "pPushButtonOk");

    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(files.boxes.isEmpty());
    const auto stored = storedTemplates();
    EXPECT_EQ(stored.keys(), QStringList({ "B", "Remap 1" }));
    EXPECT_EQ(names(stored.value(QStringLiteral("B"))), names(twoWords));
    // Column 5 of the table holds the word's comment.
    EXPECT_EQ(stored.value(QStringLiteral("B")).at(1).comment(), QStringLiteral("kept"));
    // The id is unchanged, so A was renamed and not replaced by a new object.
    EXPECT_EQ(manager->object(a)->name(), QStringLiteral("B"));
    EXPECT_EQ(stored.value(QStringLiteral("Remap 1")), defaultDatasetHeader());
    EXPECT_EQ(manager->object(DBNameSpace::Body, QStringLiteral("Remap 1"), -1)->parentId(), -1);
}

TEST_F(RemapsDialogTest, RefusedUpdateKeepsTheEditorOpen)
{
    storeTemplate(QStringLiteral("A"), twoWords);
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    list(dialog)->item(0)->setText(QStringLiteral("Renamed"));
    // Makes the store turn down the write, as a failed save would.
    store->refuseUpdates = true;
    click(dialog, "pPushButtonOk");
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    ASSERT_EQ(files.boxes.size(), 1);
    EXPECT_EQ(files.boxes.first().title, QStringLiteral("Error"));
    EXPECT_TRUE(files.boxes.first().text.contains(QStringLiteral("'Renamed'")));
    // The same template and its words stay on show, while the store keeps the old name.
    EXPECT_EQ(list(dialog)->currentRow(), 0);
    EXPECT_EQ(column(table(dialog), 0), names(twoWords));
    EXPECT_EQ(storedTemplates().keys(), QStringList({ "A" }));

    // The second OK uses the same dialog, which shows that the refused rename was not lost.
    store->refuseUpdates = false;
    click(dialog, "pPushButtonOk");
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(storedTemplates().keys(), QStringList({ "Renamed" }));
}

TEST_F(RemapsDialogTest, AcceptedPreviewFileFolderIsRemembered)
{
    storeTemplate(QStringLiteral("A"), twoWords);
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    files.openFile = writeFile(QStringLiteral("good.sgy"), segyFile(1, 10));
    click(dialog, "pPushButtonBrowse");
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, GuiNameSpace::organizationName(),
                       GuiNameSpace::settingsFileName());
    // The folder is remembered, not the file's full path.
    EXPECT_EQ(settings.value(QStringLiteral("SEG_YPath")).toString(), dir.path());
    // Confirms that the settings really went into the test's directory and not into the user's own
    // file.
    EXPECT_TRUE(settings.fileName().startsWith(dir.path())) << qPrintable(settings.fileName());
}

// The Coding cells and their editor name the codings in the interface's language; the words
// keep their codings when stored and when a preview decodes them.
TEST_F(RemapsDialogTest, CodingsShowInTheInterfaceLanguageAndKeepTheirMeaning)
{
    MarkedCodingNames marked;
    // Installed before the dialog is made, so that its texts are built with the marked names. The
    // translator is a local object and is removed again before the test ends.
    QCoreApplication::installTranslator(&marked);
    QByteArray first(240, '\0');
    // Offset 12 is where the Channel word of twoWords lies.
    qToBigEndian<qint32>(-123456, first.data() + 12);
    storeTemplate(QStringLiteral("A"), twoWords);
    HubRemapsDialog dialog;
    dialog.loadTemplates(-1);
    QTableWidget *words = table(dialog);
    EXPECT_EQ(column(words, 2), QStringList({ QStringLiteral("<4-byte integer>"),
                                              QStringLiteral("<2-byte integer>") }));

    const QModelIndex coding = words->model()->index(0, 2);
    // Uses the delegate the dialog itself installed, through the general item delegate interface.
    std::unique_ptr<QWidget> editor(words->itemDelegate(coding)->createEditor(
            words->viewport(), QStyleOptionViewItem(), coding));
    auto *choices = qobject_cast<QComboBox *>(editor.get());
    ASSERT_NE(choices, nullptr);
    // findText() gives -1 for a missing entry. The four-byte float is offered because the word at
    // position 13 has room for it.
    EXPECT_GE(choices->findText(QStringLiteral("<4-byte IBM float>")), 0);
    words->itemDelegate(coding)->setEditorData(choices, coding);
    // The translated cell text must be recognised again, or the combo box would open without a
    // current entry.
    EXPECT_EQ(choices->currentText(), QStringLiteral("<4-byte integer>"));

    files.openFile = writeFile(QStringLiteral("trace.sgy"), segyFile(1, 10, first));
    click(dialog, "pPushButtonBrowse");
    // Decoding as a four-byte integer works although the cell shows a marked name.
    EXPECT_EQ(words->item(0, 6)->text(), QStringLiteral("%L1").arg(-123456.0, 0, 'f', 6));
    words->item(1, 5)->setText(QStringLiteral("kept"));
    click(dialog, "pPushButtonOk");
    // Removed before the store is read, so the codings checked below do not depend on the
    // translation.
    QCoreApplication::removeTranslator(&marked);

    const DatasetHeader stored = storedTemplates().value(QStringLiteral("A"));
    ASSERT_EQ(stored.count(), 2);
    // Compares the coding values and not their texts, which would differ between languages.
    EXPECT_EQ(stored.at(0).dataCoding(), Integer4Coding);
    EXPECT_EQ(stored.at(1).dataCoding(), Integer2Coding);
}
