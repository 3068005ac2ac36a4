/*
 * Walks the SPS import wizard through its four pages: 0 for the name, 1 for the files, 2 for the
 * column formats and 3 for the import, which starts on arrival. Helpers find the widgets of a
 * record kind by its letter R, S or X, and the scripted prompter stands in for file dialogs and
 * message boxes. The import runs on its own, so tests wait until the Cancel button reads "Finish"
 * before they look at the created set, the log or the store. Settings and last used names are
 * shared by the tests of the process, and the wizard writes its folders from its destructor, which
 * is why some tests close it inside an inner block.
 */
#include "importdialogfixture.h"
#include "modalanswer.h"
#include "spsfixtures.h"

#include <asciicolumnformatdefinitionwidget.h>
#include <guinamespace.h>
#include <hubimportspswizard.h>
#include <hubobjectcreation.h>
#include <hubspsnamespace.h>
#include <messageviewerwidget.h>
#include <negativelineedit.h>
#include <selectfileswidget.h>
#include <spsnamespace.h>

#include <geopointfile.h>
#include <georelationfile.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <testsupport.h>

#include <sys/stat.h>
#include <thread>

using namespace DBNameSpace;
using namespace SpsFixtures;

namespace {

// The wizard stores these keys together or not at all: a finished import writes every one of them,
// a cancelled one none. The first key is also used on its own to show that nothing is written
// before the destructor.
const QStringList folderKeys = { QStringLiteral("SPSFilesPath"), QStringLiteral("RFilesPath"),
                                 QStringLiteral("SFilesPath"), QStringLiteral("XFilesPath"),
                                 QStringLiteral("SPSFileFormatPath") };

class SpsWizardTest : public ImportDialogTest
{
protected:
    template<typename T> static T *child(QWidget *wizard, const QString &name)
    {
        T *widget = wizard->findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << qPrintable(name);
        return widget;
    }

    // The kind's letter goes into the object name, so 'R' finds "pWidgetRFiles"; the format
    // editors and failure labels are named the same way.
    static SelectFilesWidget *list(QWidget *wizard, char kind)
    {
        return child<SelectFilesWidget>(wizard, QStringLiteral("pWidget%1Files").arg(kind));
    }

    static AsciiColumnFormatDefinitionWidget *editor(QWidget *wizard, char kind)
    {
        return child<AsciiColumnFormatDefinitionWidget>(
            wizard, QStringLiteral("pWidget%1Format").arg(kind));
    }

    static void setName(QWidget *wizard, const QString &name)
    {
        child<NegativeLineEdit>(wizard, QStringLiteral("pLineEditName"))->setText(name);
    }

    QString rFile()
    {
        return writeInput(
            QStringLiteral("line.r"),
            join({ header(QStringLiteral("H00 receivers")),
                   pointRecord('R', QStringLiteral("1001"), QStringLiteral("1"),
                               QStringLiteral("500000.0"), QStringLiteral("6543210.5")),
                   pointRecord('R', QStringLiteral("1001"), QStringLiteral("2"),
                               QStringLiteral("500025.0"), QStringLiteral("6543210.5")) }));
    }

    QString sFile()
    {
        return writeInput(
            QStringLiteral("line.s"),
            join({ pointRecord('S', QStringLiteral("2001"), QStringLiteral("101"),
                               QStringLiteral("500010.0"), QStringLiteral("6543000.0")) }));
    }

    QString xFile()
    {
        return writeInput(QStringLiteral("line.x"),
                          join({ relationRecord(1, QStringLiteral("2001"), QStringLiteral("101"), 1,
                                                2, QStringLiteral("1001"), QStringLiteral("1"),
                                                QStringLiteral("2")) }));
    }

    // Shows the wizard and goes past the name page with the name.
    static void toFilesPage(HubImportSpsWizard *wizard, const QString &name)
    {
        // Starts on page 0 and ends on page 1 if the name is accepted; the page reached is left
        // for the caller to check.
        wizard->show();
        setName(wizard, name);
        wizard->next();
    }

    // Goes from the name page to the import page with the files and default formats.
    void runToImport(HubImportSpsWizard *wizard, const QString &name, const QStringList &chosen)
    {
        toFilesPage(wizard, name);
        // What the prompter hands back when the button below asks for files to open, so it has to
        // be set before the click.
        files.openFiles = chosen;
        child<QAbstractButton>(wizard, QStringLiteral("pPushButtonAddFiles"))->click();
        // From the files to the formats, then from the formats to the import, whose page starts
        // the job. The wizard may already be at work when this helper returns.
        wizard->next();
        wizard->next();
        ASSERT_EQ(wizard->currentId(), 3);
    }

    static QString cancelText(QWizard *wizard) { return wizard->buttonText(QWizard::CancelButton); }

    // The wizard has no visible Finish button of its own; the Cancel button changes its text when
    // the import has ended, well or not.
    static bool finished(QWizard *wizard) { return cancelText(wizard) == QStringLiteral("Finish"); }

    // The warnings name the type in the middle of a sentence, so the expected text needs the same
    // grammatical case and the same form of its first letter.
    QString lowerTypeName() const
    {
        return RussianNameSpace::inSentence(manager->typeName(Sps, RussianNameSpace::Genitive, 1));
    }

    // Puts the word's columns, counted from 1 as the editor's table shows them, through the
    // table as a user types them.
    static void setColumns(AsciiColumnFormatDefinitionWidget *editor, int word, int first, int last)
    {
        auto *table = editor->findChild<QTableWidget *>();
        ASSERT_NE(table, nullptr);
        // A row of the table is the index of the word in the format, so one number serves both.
        const int row = editor->format().index(SpsNameSpace::realWordName(word));
        ASSERT_GE(row, 0);
        // The two cells are set one after the other, and the word must not start behind its own
        // end in between. Moving 2-11 to 18-25 sets the end first (2-25, then 18-25), as 18 lies
        // past 11; moving 2-11 to 7-9 sets the start first (7-11, then 7-9).
        const bool lastFirst = first > table->item(row, 2)->data(Qt::EditRole).toInt();
        for (int column : lastFirst ? QList<int> { 2, 1 } : QList<int> { 1, 2 })
            table->item(row, column)->setData(Qt::EditRole, column == 1 ? first : last);
        // The format counts its first column from 0 and keeps the end as the column after the
        // last, so columns 7-9 of the table are 6 and 9 here. The end therefore looks the same in
        // both.
        EXPECT_EQ(editor->format().word(row).first(), first - 1);
        EXPECT_EQ(editor->format().word(row).last(), last);
    }

    // The text is empty when the page has found nothing wrong with the kind's file.
    static QString failure(QWidget *wizard, char kind)
    {
        return child<QLabel>(wizard, QStringLiteral("pLabel%1Failure").arg(kind))->text();
    }

    // Moves each word the formats page names as failing to the columns (from 1) the crew's files
    // hold it in, as a user reading the page does; the words' moves in the order they are named.
    static QList<int> followFailures(QWidget *wizard, char kind,
                                     const QMap<int, QPair<int, int>> &columns)
    {
        AsciiColumnFormatDefinitionWidget *format = editor(wizard, kind);
        QList<int> moved;
        // One move more than there are known words ends the loop, so a failure that no move cures
        // cannot run on for ever; the surplus entry then makes the returned list differ from the
        // expected one.
        while (!failure(wizard, kind).isEmpty() && moved.size() <= columns.size()) {
            // The label is plain text, so the failing word is found by the columns the editor
            // marks: the word with exactly that range is the one to move.
            const QPair<int, int> marked = format->markedColumns();
            int word = -1;
            for (const AsciiColumnWord &column : format->format().words()) {
                if (column.first() == marked.first && column.last() == marked.second)
                    word = SpsNameSpace::word(column.name());
            }
            // Also catches -1, when no word has the marked range. The test is failed here and the
            // loop left, since nothing would change the label any more.
            if (!columns.contains(word)) {
                ADD_FAILURE() << kind << ": no move for " << qPrintable(failure(wizard, kind));
                break;
            }
            setColumns(format, word, columns.value(word).first, columns.value(word).second);
            moved << word;
        }
        // With no failure left there must be no marked line either; -1 stands for none.
        EXPECT_EQ(format->markedLine(), -1);
        return moved;
    }

    // Takes the files of a revision 1 line with text line names through the wizard's default
    // formats: the formats page names the first failing word, the user moves each named word
    // to its digits, and the import then reads every record.
    // The crew's notes, chosen with the set, have lines that start with R and S but read as no
    // record: they are left out of the import with the reason.
    void importCrewLine(const QStringList &chosen, const QString &notes, int firstRecordLine,
                        const int counts[3])
    {
        using namespace SpsNameSpace;
        HubImportSpsWizard wizard(projectId, nullptr);
        toFilesPage(&wizard, QStringLiteral("Line 001"));
        // The notes are chosen along with the record files in one go, as a user does who takes the
        // whole folder.
        files.openFiles = chosen + QStringList(notes);
        child<QAbstractButton>(&wizard, QStringLiteral("pPushButtonAddFiles"))->click();
        // At this point the first letter of a line is all that counts, so the notes go under both
        // kinds. They are dropped later, when the formats are known and none of their lines reads.
        EXPECT_TRUE(list(&wizard, 'R')->fileNames().contains(notes));
        EXPECT_TRUE(list(&wizard, 'S')->fileNames().contains(notes));
        wizard.next();
        ASSERT_EQ(wizard.currentId(), 2);

        EXPECT_EQ(failure(&wizard, 'R'),
                  QStringLiteral("Line %1 cannot be read: 'LINE_001' in columns 2-11 is not a "
                                 "number for Receiver Line.")
                      .arg(firstRecordLine));
        // The message counts lines from 1 and the editor from 0. Columns differ likewise: 2-11 in
        // the text are the pair 1 and 11, the end being exclusive.
        EXPECT_EQ(editor(&wizard, 'R')->markedLine(), firstRecordLine - 1);
        EXPECT_EQ(editor(&wizard, 'R')->markedColumns(), qMakePair(1, 11));
        const QPair<int, int> point(18, 25);
        // The order matters: a record is reported for its first failing word, so the point number
        // comes up once the line name has been moved to its digits, "001" in columns 7-9.
        EXPECT_EQ(
            followFailures(&wizard, 'R', { { ReceiverLine, { 7, 9 } }, { PointNumber, point } }),
            QList<int>({ ReceiverLine, PointNumber }));
        EXPECT_EQ(
            followFailures(&wizard, 'S', { { SourceLine, { 7, 9 } }, { PointNumber, point } }),
            QList<int>({ SourceLine, PointNumber }));
        // Some relation columns of revision 2.1 read wrong numbers without failing (cols 60-69
        // hold "5" of "561"): the user takes every column from the file's own H26 description.
        EXPECT_EQ(failure(&wizard, 'X'),
                  QStringLiteral("Line %1 cannot be read: '2311VLI' in columns 8-15 is not a "
                                 "number for Field Record Number.")
                      .arg(firstRecordLine));
        // Counted from 1, as crewRelation() lays the record out. The line names start at 14 and
        // 48, so after the five characters "LINE_" their digits stand in 19-21 and 53-55.
        const QMap<int, QPair<int, int>> relationColumns = {
            { FieldRecordNumber, { 8, 11 } }, { SourceLine, { 19, 21 } },
            { PointNumber, { 30, 37 } },      { FromChannel, { 39, 42 } },
            { ToChannel, { 43, 46 } },        { ReceiverLine, { 53, 55 } },
            { FromReceiver, { 64, 71 } },     { ToReceiver, { 72, 79 } }
        };
        for (auto it = relationColumns.begin(); it != relationColumns.end(); ++it) {
            // Left at its default columns on purpose, so that the check below meets a number that
            // is cut short but still reads.
            if (it.key() != FromReceiver)
                setColumns(editor(&wizard, 'X'), it.key(), it.value().first, it.value().second);
        }
        // The default columns of the first receiver hold only its first digit.
        EXPECT_EQ(failure(&wizard, 'X'),
                  QStringLiteral("Line %1 may be read wrong: '5' in columns 60-69 for From "
                                 "Receiver runs on into '61' in columns 70-71, which no word "
                                 "reads. Widen the column to the whole number.")
                      .arg(firstRecordLine));
        EXPECT_EQ(editor(&wizard, 'X')->markedLine(), firstRecordLine - 1);
        EXPECT_EQ(editor(&wizard, 'X')->markedColumns(), qMakePair(59, 69));
        // Receiver 561 is set to the right in columns 64-71, so its digits fall on 69-71. The
        // default range ends at 69 and reads a plain 5, which is why this has to be caught by the
        // digits that follow and not by a failed conversion.
        setColumns(editor(&wizard, 'X'), FromReceiver, 64, 71);
        EXPECT_EQ(failure(&wizard, 'X'), QString());
        EXPECT_EQ(editor(&wizard, 'X')->markedLine(), -1);

        // Cleared so that the box counted below is the one that leaving the formats page brings
        // up.
        files.boxes.clear();
        wizard.next();
        ASSERT_EQ(wizard.currentId(), 3);
        // One box for both kinds: the notes are named twice in it, once for the R format and once
        // for the S format, each time with the reason.
        ASSERT_EQ(files.boxes.size(), 1);
        const QString box = files.boxes.first().text;
        const QString named = QStringLiteral("<b>%1</b>: ").arg(QDir::toNativeSeparators(notes));
        EXPECT_TRUE(box.startsWith(QStringLiteral("These files are not listed:<br />") + named
                                   + QStringLiteral("none of its R lines reads with the R file "
                                                    "format; line ")))
            << qPrintable(box);
        EXPECT_TRUE(box.contains(QStringLiteral("<br />") + named
                                 + QStringLiteral("none of its S lines reads with the S file "
                                                  "format; line ")))
            << qPrintable(box);
        EXPECT_FALSE(list(&wizard, 'R')->fileNames().contains(notes));
        EXPECT_FALSE(list(&wizard, 'S')->fileNames().contains(notes));
        ASSERT_TRUE(waitUntil([&] { return finished(&wizard); }));
        ASSERT_NE(wizard.createdObjectId(), nullptr);
        const QDir folder(wizard.createdObjectId()->internalPath());
        // The files inside the set's folder take the name of the set and not those of the chosen
        // files.
        GeoPointFile r(folder.filePath(QStringLiteral("Line 001.r")));
        GeoPointFile s(folder.filePath(QStringLiteral("Line 001.s")));
        GeoRelationFile x(folder.filePath(QStringLiteral("Line 001.x")));
        ASSERT_TRUE(r.open() && s.open() && x.open());
        // The counts come in the order R, S, X.
        EXPECT_EQ(r.count(), counts[0]);
        EXPECT_EQ(s.count(), counts[1]);
        EXPECT_EQ(x.count(), counts[2]);
        // A window of one by one around the first receiver, at 684590.2 and 3837867.6. It must
        // find that point alone; in the made-up set the next one lies 24.8 further east.
        const QList<GeoPoint> first = r.points(QRectF(684590.0, 3837867.0, 1.0, 1.0), 0.0, false);
        ASSERT_EQ(first.size(), 1);
        // The line name "LINE_001" has become the number 1, read from its last three digits.
        EXPECT_EQ(first.first().wordValue(0).toInt(), 1);
        EXPECT_EQ(first.first().wordValue(1).toDouble(), 561.0);
        // The first relation in full: record 231, source point 701 and channels 1 to 282 on
        // receivers 561 to 842. Both ranges hold 282 members, as 842 - 561 + 1 = 282.
        EXPECT_EQ(x.values({ "FieldRecordNumber", "SourceLine", "PointNumber", "FromChannel",
                             "ToChannel", "ReceiverLine", "FromReceiver", "ToReceiver" })
                      .first(),
                  QVector<QVariant>({ 231, 1.0, 701.0, 1, 282, 1.0, 561.0, 842.0 }));
        QStringList warnings;
        for (const ExeMessage &message :
             child<MessageViewerWidget>(&wizard, QStringLiteral("pWidgetLog"))->messages()) {
            // The message types are tested as bits, so one mask covers both. With the columns
            // right and the notes left out, the log must hold neither.
            if (message.type() & (ExeMessage::Warning | ExeMessage::Error))
                warnings << message.message();
        }
        EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
    }

    // Title and text in one string, so that a single list comparison checks the number, the order,
    // the kind and the wording of the boxes.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Box &box : files.boxes)
            texts << box.title + QLatin1Char(':') + box.text;
        return texts;
    }
};

} // namespace

TEST_F(SpsWizardTest, FilesAreSortedByTheirFirstRecordLine)
{
    QByteArray late;
    for (int i = 0; i < 1000; ++i)
        late += "H26 header\r\n";
    late += pointRecord('R', QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1.0"),
                        QStringLiteral("2.0"))
        + "\r\n";
    const QString r = rFile();
    // The record starts with a small letter, which counts as S. The line before it is shifted by a
    // blank, yet does not get the file refused, because a proper record follows.
    const QString s = writeInput(QStringLiteral("lower.sps"),
                                 "\r\n s not a record\r\n" + QByteArray("s      2001  101\r\n"));
    const QString x = xFile();
    const QString headers = writeInput(QStringLiteral("headers.txt"), "H00 one\r\nH01 two\r\n");
    const QString lateR = writeInput(QStringLiteral("late.r"), late);
    // A path with no file behind it; nothing creates it.
    const QString missing = input.filePath(QStringLiteral("missing.r"));
    // A damaged set: every record shifted right by a blank.
    const QString shifted = writeInput(QStringLiteral("shifted.s"),
                                       "H00 header\r\n s      2001  101\r\n s      2001  102\r\n");
    const QString empty = writeInput(QStringLiteral("empty.x"), "\r\n");

    HubImportSpsWizard wizard(projectId, nullptr);
    toFilesPage(&wizard, QStringLiteral("Line1"));
    // The file r appears twice here and is chosen again below, yet must be listed once and draw no
    // message.
    files.openFiles = QStringList { r, s, x, headers, lateR, missing, shifted, empty, r };
    child<QAbstractButton>(&wizard, QStringLiteral("pPushButtonAddFiles"))->click();
    files.openFiles = QStringList { r };
    child<QAbstractButton>(&wizard, QStringLiteral("pPushButtonAddFiles"))->click();

    EXPECT_EQ(list(&wizard, 'R')->fileNames(), QStringList { r });
    EXPECT_EQ(list(&wizard, 'S')->fileNames(), QStringList { s });
    EXPECT_EQ(list(&wizard, 'X')->fileNames(), QStringList { x });
    // Each file left out is named once, with its reason.
    const auto left = [](const QString &path, const QString &reason) {
        return QStringLiteral("<b>%1</b>: %2.").arg(QDir::toNativeSeparators(path), reason);
    };
    // A single box for the whole choice, with the files in the order they were chosen; the second
    // click, which brings a known file alone, adds none.
    EXPECT_EQ(boxTexts(),
              QStringList(
                  "Warning:These files are not listed:<br />"
                  + QStringList({ left(headers, "none of its lines starts with R, S or X"),
                                  left(lateR, "none of its first 1000 lines starts with R, S or X"),
                                  left(missing, "the file cannot be opened"),
                                  left(shifted,
                                       "its record lines start with a blank, where SPS records "
                                       "start with R, S or X in column 1"),
                                  left(empty, "the file holds no text") })
                        .join("<br />")));
}

// Whatever their line ends and marks, files go under every kind of record they hold.
TEST_F(SpsWizardTest, FilesAreListedUnderEveryKindTheyHold)
{
    const QByteArray r = pointRecord('R', QStringLiteral("1001"), QStringLiteral("1"),
                                     QStringLiteral("500000.0"), QStringLiteral("6543210.5"));
    const QByteArray s = pointRecord('S', QStringLiteral("2001"), QStringLiteral("1"),
                                     QStringLiteral("500000.0"), QStringLiteral("6543210.5"));
    const QByteArray x =
        relationRecord(1, QStringLiteral("2001"), QStringLiteral("1"), 1, 2, QStringLiteral("1001"),
                       QStringLiteral("1"), QStringLiteral("2"));
    QList<QByteArray> receiversThenSources;
    for (int i = 0; i < 1500; ++i)
        receiversThenSources << r;
    receiversThenSources << s;
    struct Case
    {
        const char *name;
        QByteArray contents;
        QString kinds;
    };
    const QList<Case> cases = {
        { "all three kinds", join({ header("a"), r, s, x }), "RSX" },
        { "sources and relations", join({ x, s, x }), "SX" },
        { "sources far behind the receivers", join(receiversThenSources), "RS" },
        { "a byte-order mark before the first record", "\xef\xbb\xbf" + join({ x }), "X" },
        { "CR line ends after a header", join({ header("a"), s, r }, "\r"), "RS" },
    };
    QStringList chosen;
    QStringList expected[3];
    for (const Case &c : cases) {
        // Numbered names with one extension for all, so that the contents alone can decide where a
        // file goes.
        chosen << writeInput(QStringLiteral("%1.sps").arg(chosen.size()), c.contents);
        for (int kind = 0; kind < 3; ++kind) {
            // A file may go into several lists: the first case, "RSX", is expected in all three.
            // The files are taken in the order chosen, which the lists have to keep.
            if (c.kinds.contains(QLatin1Char("RSX"[kind])))
                expected[kind] << chosen.last();
        }
    }
    HubImportSpsWizard wizard(projectId, nullptr);
    toFilesPage(&wizard, QStringLiteral("Line1"));
    files.openFiles = chosen;
    child<QAbstractButton>(&wizard, QStringLiteral("pPushButtonAddFiles"))->click();
    EXPECT_EQ(list(&wizard, 'R')->fileNames(), expected[0]);
    EXPECT_EQ(list(&wizard, 'S')->fileNames(), expected[1]);
    EXPECT_EQ(list(&wizard, 'X')->fileNames(), expected[2]);
}

// Formats left as they came take the columns of the SPS revision the files' H00 record declares;
// a format the user changed stays.
TEST_F(SpsWizardTest, FormatsFollowTheDeclaredRevision)
{
    using HubSpsNameSpace::defaultFormat;
    // The same record serves every R file here, so the files differ in nothing but what their
    // header declares.
    const QByteArray record = pointRecord('R', QStringLiteral("1001"), QStringLiteral("1"),
                                          QStringLiteral("500000.0"), QStringLiteral("6543210.5"));
    const QString revisionOne = writeInput(
        QStringLiteral("one.r"), join({ "H00 SPS format version num.     SPS001", record }));
    const QString revisionTwo = writeInput(
        QStringLiteral("two.r"), join({ "H00 SPS format version num.     SPS V2.1", record }));
    const QString undeclared = writeInput(QStringLiteral("none.r"), join({ record }));
    // The H26 line mentions another revision ahead of the real declaration; a search through all
    // headers would pick V2.1 instead of V1.0.
    const QString relations = writeInput(QStringLiteral("one.x"),
                                         join({ "H26 only H00 declares, not SPS V2.1 here",
                                                "H00 SPS format version num.     SPS V1.0", "X" }));

    HubImportSpsWizard wizard(projectId, nullptr);
    toFilesPage(&wizard, QStringLiteral("Line1"));
    // The file that declares its revision comes second, so the page has to look past the first
    // file of the list.
    list(&wizard, 'R')->setFileNames({ undeclared, revisionOne });
    list(&wizard, 'X')->setFileNames({ relations });
    wizard.next();
    ASSERT_EQ(wizard.currentId(), 2);
    EXPECT_EQ(editor(&wizard, 'R')->format(),
              defaultFormat(HubSpsNameSpace::RKind, HubSpsNameSpace::Revision1));
    // No S file is listed, so the S format stays as it was offered.
    EXPECT_EQ(editor(&wizard, 'S')->format(), defaultFormat(HubSpsNameSpace::SKind));
    EXPECT_EQ(editor(&wizard, 'X')->format(),
              defaultFormat(HubSpsNameSpace::XKind, HubSpsNameSpace::Revision1));

    // Other files, and an X format of the user's own.
    AsciiColumnFormatDefinitionWidget *x = editor(&wizard, 'X');
    // From here on the X format is the user's own, and entering the page again must leave it alone
    // whatever the files declare.
    ASSERT_TRUE(x->setWordColumns(0, 7, 12));
    const AsciiColumnFormat edited = x->format();
    wizard.back();
    list(&wizard, 'R')->setFileNames({ revisionTwo });
    list(&wizard, 'X')->setFileNames({ undeclared });
    wizard.next();
    // The R format was changed by the wizard and not by the user, so it still follows the files
    // and goes back from the revision 1 columns.
    EXPECT_EQ(editor(&wizard, 'R')->format(), defaultFormat(HubSpsNameSpace::RKind));
    EXPECT_EQ(x->format(), edited);

    // A declared revision 1 file reads through the columns it was given.
    list(&wizard, 'R')->setFileNames({ revisionOne });
    // The list was changed while the formats page was open. Formats are fitted on entering that
    // page, so the wizard has to leave it and come back before going on.
    wizard.back();
    wizard.next();
    wizard.next();
    ASSERT_EQ(wizard.currentId(), 3);
    ASSERT_TRUE(waitUntil([&] { return finished(&wizard); }));
    ASSERT_NE(wizard.createdObjectId(), nullptr);
}

// Revision 1 files with text line names, through the revision 2.1 columns offered when no H00
// record says otherwise: every line fails, and the log still shows why and that nothing came.
TEST_F(SpsWizardTest, UnreadableSetSaysWhyInTheLog)
{
    QStringList chosen;
    for (const char kind : { 'R', 'S', 'X' }) {
        QList<QByteArray> records;
        // Hundreds of failing lines per file, which puts the few messages that matter to the test:
        // they must still be in the log at the end.
        for (int i = 0; i < 800; ++i)
            records << (kind + QByteArray("LINE_001        ") + QByteArray::number(i))
                           .leftJustified(80, ' ');
        chosen << writeInput(QStringLiteral("line.%1ps").arg(kind), join(records));
    }
    HubImportSpsWizard wizard(projectId, nullptr);
    runToImport(&wizard, QStringLiteral("Line1"), chosen);
    ASSERT_TRUE(waitUntil([&] { return finished(&wizard); }));
    QStringList errors;
    QString last;
    for (const ExeMessage &message :
         child<MessageViewerWidget>(&wizard, QStringLiteral("pWidgetLog"))->messages()) {
        if (message.type() == ExeMessage::Error)
            errors << message.message();
        // Overwritten by every message, so after the loop it holds the closing line of the log,
        // whatever its type.
        last = message.message();
    }
    // The first three errors belong to the files in the order R, S, X, each with its path and its
    // first failing line; the fourth follows them.
    ASSERT_EQ(errors.size(), 4);
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_TRUE(errors.at(kind).contains(chosen.at(kind))) << qPrintable(errors.at(kind));
        EXPECT_TRUE(errors.at(kind).contains(QStringLiteral("did not parse is line 1: ")))
            << qPrintable(errors.at(kind));
    }
    EXPECT_TRUE(last.contains(QStringLiteral("with errors"))) << qPrintable(last);
    // Closing a finished wizard does not undo anything; the set is missing because no record could
    // be read.
    wizard.reject();
    EXPECT_EQ(wizard.createdObjectId(), nullptr);
    EXPECT_TRUE(manager->objects(Sps, projectId, AnyState).isEmpty());
}

// A revision 1 record as the crew of Line 001 writes it, without an H00 record: the line name
// "LINE_001" as text in columns 2-17, the point number in 18-25.
QByteArray crewPoint(char kind, int point, double easting, double northing)
{
    // Fills columns 1-46: the kind in 1, the name in 2-17, the point in 18-25 and 21 characters of
    // fixed text in 26-46. Padding does not shorten, so a point of more than eight digits would
    // push everything behind it to the right.
    const QByteArray head = kind + QByteArray("LINE_001").leftJustified(16, ' ')
        + QByteArray::number(point).rightJustified(8, ' ') + "1G1 -48 0.0   0 0 0.0";
    // The easting ends in column 55 and the northing in 65, both set to the right, followed by
    // "41.0" up to column 71. These columns agree with the default format, so the line and point
    // numbers are the ones a user has to move.
    return (head.leftJustified(46, ' ') + QByteArray::number(easting, 'f', 1).rightJustified(9, ' ')
            + QByteArray::number(northing, 'f', 1).rightJustified(10, ' ') + "  41.0")
        .leftJustified(80, ' ');
}

// Builds exactly 80 columns: record number in 8-11, source line name in 14-29, source point in
// 30-37, channels 1 and 282 in 39-42 and 43-46, receiver line name in 48-63, receivers in 64-71
// and 72-79. The last receiver is the first plus 281, which gives one receiver for each of the 282
// channels.
QByteArray crewRelation(int record, int sourcePoint, int firstReceiver)
{
    return "X" + QByteArray("1").leftJustified(6, ' ')
        + QByteArray::number(record).rightJustified(4) + "1V"
        + QByteArray("LINE_001").leftJustified(16, ' ')
        + QByteArray::number(sourcePoint).rightJustified(8, ' ') + "1   1 2821"
        + QByteArray("LINE_001").leftJustified(16, ' ')
        + QByteArray::number(firstReceiver).rightJustified(8, ' ')
        + QByteArray::number(firstReceiver + 281).rightJustified(8, ' ') + "1";
}

TEST_F(SpsWizardTest, TextLineNamesAreFoundAndMovedToTheirDigits)
{
    const QByteArray description = "H26 Line name (l adj)              2-17          4A4";
    QList<QByteArray> r = { description }, s = { description }, x = { description };
    for (int i = 0; i < 3; ++i)
        r << crewPoint('R', 561 + i, 684590.2 + 24.8 * i, 3837867.6 + 3.7 * i);
    // Sources 701 and 703 with records 231 and 232. The matching relations start at receivers 561
    // and 563, and the first one is the record importCrewLine() compares value by value.
    for (int i = 0; i < 2; ++i) {
        s << crewPoint('S', 701 + 2 * i, 688081.8 + 48.8 * i, 3838302.1 + 12.4 * i);
        x << crewRelation(231 + i, 701 + 2 * i, 561 + 2 * i);
    }
    const int counts[3] = { 3, 2, 2 };
    // "Reference" starts with R, "Source" and "Sweep" with S, so plain prose gets into both lists
    // by its first letters.
    const QString notes =
        writeInput(QStringLiteral("Line_001.TXT"),
                   join({ "LINE_001", "", "Reference Velocity................: 1900.0",
                          "Source Skid0 .....................:  12.50",
                          "Sweep length......................: 15" }));
    importCrewLine({ writeInput(QStringLiteral("Line_001.RPS"), join(r)),
                     writeInput(QStringLiteral("Line_001.SPS"), join(s)),
                     writeInput(QStringLiteral("Line_001.XPS"), join(x)) },
                   notes, 2, counts);
}

TEST_F(SpsWizardTest, RealLineWithTextLineNamesImportsCompletely)
{
    REQUIRE_SHARED_DATA(r, "sps/Line_001.RPS");
    REQUIRE_SHARED_DATA(s, "sps/Line_001.SPS");
    REQUIRE_SHARED_DATA(x, "sps/Line_001.XPS");
    REQUIRE_SHARED_DATA(notes, "sps/Line_001.TXT");
    const int counts[3] = { 782, 251, 251 };
    importCrewLine({ r, s, x }, notes, 21, counts);
}

TEST_F(SpsWizardTest, PagesRefuseWithTheirWarnings)
{
    // Takes the name in the project the wizard imports to; the set below has another project as
    // its parent.
    create(Sps, QStringLiteral("Line1"), projectId);
    HubObject *other = create(Project, QStringLiteral("Other"));
    create(Sps, QStringLiteral("Elsewhere"), other->objectId());
    const QString type = lowerTypeName();

    HubImportSpsWizard wizard(projectId, nullptr);
    wizard.show();
    struct Step
    {
        QString name;
        int page;
        QString box;
    };
    const Step steps[] = {
        { QString(), 0, QStringLiteral("Warning:Please, enter %1 name").arg(type) },
        { QStringLiteral("Line1"), 0,
          QStringLiteral("Warning:Name 'Line1' of %1 is already used. Please, enter valid name.")
              .arg(type) },
        // Letter case and other parents make a name free.
        { QStringLiteral("line1"), 1, QString() },
    };
    // The steps share one wizard and build on each other: the first two have to leave it on page
    // 0, where the next name can be typed, and the last one takes it to page 1.
    for (const Step &step : steps) {
        files.boxes.clear();
        if (wizard.currentId() == 0) {
            // The name field refuses the taken name as typed; the page check must refuse too.
            child<NegativeLineEdit>(&wizard, QStringLiteral("pLineEditName"))->setNegative({});
            setName(&wizard, step.name);
        }
        wizard.next();
        EXPECT_EQ(wizard.currentId(), step.page) << qPrintable(step.name);
        EXPECT_EQ(boxTexts(), step.box.isEmpty() ? QStringList() : QStringList { step.box });
    }
    setName(&wizard, QStringLiteral("Elsewhere"));
    EXPECT_TRUE(files.boxes.isEmpty());

    files.boxes.clear();
    // With all three lists empty the files page must hold the wizard back.
    wizard.next();
    EXPECT_EQ(wizard.currentId(), 1);
    EXPECT_EQ(boxTexts(), QStringList { QStringLiteral("Warning:Please, select SPS files") });

    list(&wizard, 'R')->setFileNames({ rFile() });
    files.boxes.clear();
    // A single kind of file is enough to go on. The containers of the other two are then disabled
    // on the formats page.
    wizard.next();
    ASSERT_EQ(wizard.currentId(), 2);
    EXPECT_TRUE(child<QWidget>(&wizard, QStringLiteral("pWidgetRContainer"))->isEnabled());
    EXPECT_FALSE(child<QWidget>(&wizard, QStringLiteral("pWidgetSContainer"))->isEnabled());
    EXPECT_FALSE(child<QWidget>(&wizard, QStringLiteral("pWidgetXContainer"))->isEnabled());
    EXPECT_EQ(editor(&wizard, 'R')->fileName(), list(&wizard, 'R')->fileNames().value(0));
    EXPECT_EQ(editor(&wizard, 'S')->fileName(), QString());

    // The X format is checked although no X file was chosen.
    AsciiColumnFormatDefinitionWidget *x = editor(&wizard, 'X');
    // Looked up by name, since its place in the format is not fixed; a negative index would mean
    // the default format lacks the word.
    const int toReceiver = x->format().index(SpsNameSpace::realWordName(25));
    ASSERT_GE(toReceiver, 0);
    ASSERT_TRUE(x->removeWord(toReceiver));
    // The formats page refuses as long as a needed word is missing and names it in the box,
    // although no file would have been read with that format.
    wizard.next();
    EXPECT_EQ(wizard.currentId(), 2);
    ASSERT_EQ(files.boxes.size(), 1);
    EXPECT_EQ(files.boxes.at(0).text,
              HubSpsNameSpace::missingWordsMessage(HubSpsNameSpace::XKind, x->format()));
    EXPECT_TRUE(files.boxes.at(0).text.contains(SpsNameSpace::realWordName(25)));
}

// However the finished wizard is closed, it ends accepted and stores its folders and the name.
TEST_F(SpsWizardTest, FinishedImportEndsAccepted)
{
    // Three roads out of the wizard: its button, the Escape key and the window's own close. They
    // have to end alike once the import is over, with no question asked.
    const std::function<void(HubImportSpsWizard *)> closings[] = {
        [](HubImportSpsWizard *w) { w->button(QWizard::CancelButton)->click(); },
        [](HubImportSpsWizard *w) { QTest::keyClick(w, Qt::Key_Escape); },
        [](HubImportSpsWizard *w) { w->close(); },
    };
    const QStringList chosen = { rFile(), sFile(), xFile() };
    int run = 0;
    for (const auto &closeWizard : closings) {
        // A new name for each run, because the sets of the earlier runs stay in the project and
        // their names are taken.
        const QString name = QStringLiteral("Set%1").arg(++run);
        SCOPED_TRACE(qPrintable(name));
        // Otherwise keys stored by an earlier run would make the checks of this one pass.
        settings().clear();
        {
            HubImportSpsWizard wizard(projectId, nullptr);
            runToImport(&wizard, name, chosen);
            // The wizard's standard buttons stay hidden on the import page: there is no way back,
            // and the Cancel button takes over the part of Finish.
            EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isVisible());
            EXPECT_FALSE(wizard.button(QWizard::BackButton)->isVisible());
            ASSERT_TRUE(waitUntil([&] { return finished(&wizard); }));
            closeWizard(&wizard);
            EXPECT_FALSE(wizard.isVisible());
            EXPECT_EQ(wizard.result(), QDialog::Accepted);
            ASSERT_NE(wizard.createdObjectId(), nullptr);
            EXPECT_EQ(wizard.createdObjectId()->name(), name);
            EXPECT_TRUE(files.boxes.isEmpty());
            EXPECT_FALSE(settings().contains(folderKeys.at(0))) << "written by the destructor";
        }
        for (const QString &key : folderKeys)
            EXPECT_TRUE(settings().contains(key)) << qPrintable(key);
        // The folder the chosen files came from is what gets remembered.
        EXPECT_EQ(settings().value(QStringLiteral("SPSFilesPath")).toString(), input.path());
        EXPECT_EQ(GuiNameSpace::lastUsedWords().value(0), name);
    }
}

// The R file is a pipe nothing is written to yet, so the import waits in its first file until
// the test lets it go on.
TEST_F(SpsWizardTest, CancelAsksWhileTheImportRuns)
{
    const QString pipe = input.filePath(QStringLiteral("held.r"));
    // Opening a FIFO for reading blocks until some writer opens it, which holds the import for as
    // long as the test wants and without any timing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Declared outside the block so that it outlives the wizard. It has to be joined before it
    // goes out of scope, because destroying a thread that can still be joined ends the program.
    std::thread writer;
    {
        HubImportSpsWizard wizard(projectId, nullptr);
        toFilesPage(&wizard, QStringLiteral("Held"));
        // An ordinary file for now, so that the wizard gets through the formats page.
        list(&wizard, 'R')->setFileNames({ rFile() });
        wizard.next();
        // Swapped in after the formats page, whose preview would wait on the pipe too.
        list(&wizard, 'R')->setFileNames({ pipe });
        wizard.next();
        ASSERT_EQ(wizard.currentId(), 3);

        // The first question is answered with No while the hook is still unset, so the pipe stays
        // empty and the import goes on waiting.
        files.answers = { QMessageBox::No };
        wizard.button(QWizard::CancelButton)->click();
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(cancelText(&wizard), QStringLiteral("Cancel"));

        // The record arrives once the wizard has cancelled and waits; the reader then sees the
        // cancel before it takes the record.
        files.answers = { QMessageBox::Yes };
        // Set for the second question alone. The pipe's path is copied into the thread, which runs
        // on its own after the hook has returned.
        files.onQuestion = [&writer, pipe] {
            writer =
                std::thread([pipe] { TestSupport::feedPipe(pipe, "R      1001         1\r\n"); });
        };
        wizard.button(QWizard::CancelButton)->click();
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_EQ(wizard.result(), QDialog::Rejected);
        EXPECT_EQ(wizard.createdObjectId(), nullptr);
        ASSERT_EQ(files.boxes.size(), 2);
        EXPECT_EQ(files.boxes.at(1).title, QStringLiteral("Warning"));
        EXPECT_EQ(files.boxes.at(1).text, QStringLiteral("Do You want to cancel import?"));
    }
    // The writer has finished by the time the store is checked, and no thread is left over for the
    // next test.
    writer.join();
    EXPECT_TRUE(manager->objects(Sps, projectId, AnyState).isEmpty());
    // A cancelled import leaves no trace: no set in the store, no folders in the settings and no
    // name among the last used words.
    for (const QString &key : folderKeys)
        EXPECT_FALSE(settings().contains(key)) << qPrintable(key);
    EXPECT_FALSE(GuiNameSpace::lastUsedWords().contains(QStringLiteral("Held")));
}

TEST_F(SpsWizardTest, AddObjectsOpensTheCreatedSet)
{
    QSignalSpy opened(manager, &HubObjectManager::objectOpened);
    const QStringList chosen = { rFile(), sFile(), xFile() };
    // Queued ahead of addObjects(), which blocks until the wizard closes. The helpers run inside
    // its modal loop just as they do on a wizard built by the test.
    answerModal<HubImportSpsWizard>([&](HubImportSpsWizard *wizard) {
        runToImport(wizard, QStringLiteral("Opened"), chosen);
        ASSERT_TRUE(waitUntil([wizard] { return finished(wizard); }));
        wizard->button(QWizard::CancelButton)->click();
    });
    const QVector<HubObject *> created = addObjects(Sps, projectId, nullptr);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.at(0)->name(), QStringLiteral("Opened"));
    EXPECT_TRUE(created.at(0)->isOpen());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), created.at(0)->objectId());

    // Cancelled before the import: nothing.
    answerModal<HubImportSpsWizard>([](HubImportSpsWizard *wizard) { wizard->reject(); });
    // The count of opened objects must stay at 1 as well, so a cancelled wizard opens nothing
    // either.
    EXPECT_TRUE(addObjects(Sps, projectId, nullptr).isEmpty());
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(SpsWizardTest, FailedImportEndsAcceptedWithoutObject)
{
    HubImportSpsWizard wizard(projectId, nullptr);
    // The name page checks the name while it is still free, so the clash made below can come to
    // light nowhere but in the job.
    toFilesPage(&wizard, QStringLiteral("Race"));
    // Taken after the name page let it through: the job refuses to register the set.
    create(Sps, QStringLiteral("Race"), projectId);
    list(&wizard, 'R')->setFileNames({ rFile() });
    wizard.next();
    wizard.next();
    ASSERT_EQ(wizard.currentId(), 3);
    ASSERT_TRUE(waitUntil([&] { return finished(&wizard); }));
    // A finished import ends accepted even when it failed and the wizard is rejected, so callers
    // have to go by the created object and not by the result.
    wizard.reject();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.createdObjectId(), nullptr);
}

TEST_F(SpsWizardTest, FormatsSaveAndLoadTogether)
{
    const QString path = input.filePath(QStringLiteral("formats.sft"));
    AsciiColumnFormat saved;
    {
        HubImportSpsWizard wizard(projectId, nullptr);
        AsciiColumnFormatDefinitionWidget *r = editor(&wizard, 'R');
        // Makes the R format differ from the default; without that, a load that did nothing would
        // pass unnoticed.
        ASSERT_TRUE(r->removeWord(r->format().count() - 1));
        saved = r->format();
        // The folder does not exist, so the file cannot be created and the save has to report it
        // with the path.
        files.saveFile = input.filePath(QStringLiteral("no such folder/formats.sft"));
        child<QAbstractButton>(&wizard, QStringLiteral("pPushButtonSaveFormat"))->click();
        ASSERT_EQ(files.boxes.size(), 1);
        EXPECT_EQ(files.boxes.at(0).title, QStringLiteral("Error"));
        EXPECT_EQ(files.boxes.at(0).text,
                  QStringLiteral("Cannot open file '%1' to save format")
                      .arg(QDir::toNativeSeparators(files.saveFile)));
        files.saveFile = path;
        child<QAbstractButton>(&wizard, QStringLiteral("pPushButtonSaveFormat"))->click();
        // Still the one box of the failed attempt: a successful save says nothing.
        EXPECT_EQ(files.boxes.size(), 1);
    }
    // A fresh wizard starts with the default formats, so the shortened R format can have come from
    // the file alone.
    HubImportSpsWizard wizard(projectId, nullptr);
    files.openFile = path;
    child<QAbstractButton>(&wizard, QStringLiteral("pPushButtonLoadFormat"))->click();
    EXPECT_EQ(files.boxes.size(), 1);
    EXPECT_EQ(editor(&wizard, 'R')->format().words(), saved.words());
    // One file holds the formats together, so loading it also sets the X format, which was saved
    // as it was offered.
    EXPECT_EQ(editor(&wizard, 'X')->format().words(),
              HubSpsNameSpace::defaultFormat(HubSpsNameSpace::XKind).words());
}

TEST_F(SpsWizardTest, FoldersComeFromTheSettings)
{
    QSettings user = settings();
    user.setValue(QStringLiteral("RFilesPath"), QStringLiteral("/r"));
    user.setValue(QStringLiteral("SFilesPath"), QStringLiteral("/s"));
    // Writes the values out before the wizard reads them through a settings object of its own. No
    // X folder is set, and that list must fall back to the home folder.
    user.sync();
    HubImportSpsWizard wizard(projectId, nullptr);
    EXPECT_EQ(list(&wizard, 'R')->defaultFileDir(), QStringLiteral("/r"));
    EXPECT_EQ(list(&wizard, 'S')->defaultFileDir(), QStringLiteral("/s"));
    EXPECT_EQ(list(&wizard, 'X')->defaultFileDir(), QDir::homePath());
}

// Back to the files and forward again: the combo boxes take up the changed lists, the editors
// keep their formats.
TEST_F(SpsWizardTest, FormatsPageFollowsTheFileLists)
{
    HubImportSpsWizard wizard(projectId, nullptr);
    toFilesPage(&wizard, QStringLiteral("Line1"));
    list(&wizard, 'R')->setFileNames({ rFile() });
    wizard.next();
    AsciiColumnFormatDefinitionWidget *r = editor(&wizard, 'R');
    // Marks the format as the user's, to show that it outlives a change of the files, even the
    // removal of the last R file.
    ASSERT_TRUE(r->removeWord(r->format().count() - 1));
    const AsciiColumnFormat edited = r->format();
    auto *sCombo = child<QComboBox>(&wizard, QStringLiteral("pComboBoxSFileName"));
    EXPECT_EQ(sCombo->count(), 0);

    wizard.back();
    ASSERT_EQ(wizard.currentId(), 1);
    const QString s = sFile();
    // The lists change places: S gets a file and R loses its own, so both the filling and the
    // emptying of the page are checked in one pass.
    list(&wizard, 'S')->setFileNames({ s });
    list(&wizard, 'R')->setFileNames({});
    wizard.next();
    ASSERT_EQ(wizard.currentId(), 2);
    EXPECT_EQ(sCombo->count(), 1);
    EXPECT_EQ(editor(&wizard, 'S')->fileName(), s);
    EXPECT_TRUE(child<QWidget>(&wizard, QStringLiteral("pWidgetSContainer"))->isEnabled());
    EXPECT_FALSE(child<QWidget>(&wizard, QStringLiteral("pWidgetRContainer"))->isEnabled());
    // The editor lets go of the file but keeps the shortened format, so an R file added later
    // would be read with it.
    EXPECT_EQ(r->fileName(), QString());
    EXPECT_EQ(r->format().words(), edited.words());
}
