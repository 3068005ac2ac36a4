/*
 * Drives the column format editor through its setters, its table and its files, and reads the
 * results back from format(), the table cells and the preview's extra selections. The tests rest
 * on two column counts: the format counts from 0 with an excluded last column, while the table and
 * the ruler count from 1. The preview text begins with two ruler lines, so line n of the file,
 * from 0, is text block n + 2. Tests that need a preview write a small file first and hand its
 * name to the editor.
 */
#include "asciicolumnformatdefinitionwidget.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QStringList fields = { "Record", "Line", "Point", "Easting", "Northing", "Elevation" };

AsciiColumnFormat defaultFormat()
{
    AsciiColumnFormat format;
    format.addWord(AsciiColumnWord("Line", 1, 11));
    format.addWord(AsciiColumnWord("Point", 11, 21));
    format.addWord(AsciiColumnWord("Easting", 46, 55));
    format.addWord(AsciiColumnWord("Northing", 55, 65));
    return format;
}

// Line i is "R" followed by two numbers padded to ten characters, 21 characters in all. Columns 11
// to 21 of the default format therefore hold 2000 + i, which lets a test recognise a line by its
// marked text. The local QFile closes on return, so the contents are on disk before the editor
// opens the file.
QString writeLines(const QTemporaryDir &dir, int count)
{
    const QString name = dir.filePath("r.rps");
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < count; ++i)
        file.write(QStringLiteral("R%1%2\n").arg(1000 + i, 10).arg(2000 + i, 10).toLatin1());
    return name;
}

} // namespace

TEST(AsciiColumnFormatDefinitionWidget, EditsKeepTheFormatValid)
{
    AsciiColumnFormatDefinitionWidget editor;
    editor.setLoadSaveMode(false);
    editor.setFields(fields);
    editor.setFormat(defaultFormat());
    EXPECT_EQ(editor.format(), defaultFormat());
    EXPECT_EQ(editor.freeFields(), QStringList({ "Record", "Elevation" }));
    // The spy is attached after the setup calls, so the counts below cover the edits alone.
    QSignalSpy spy(&editor, &AsciiColumnFormatDefinitionWidget::formatChanged);

    EXPECT_FALSE(editor.addWord("Line", 70, 80)); // each word once
    EXPECT_FALSE(editor.addWord("Elevation", 71, 71)); // first < last
    EXPECT_FALSE(editor.addWord("Elevation", -1, 5));
    EXPECT_FALSE(editor.setWordName(0, "Point"));
    EXPECT_FALSE(editor.setWordColumns(1, 21, 11));
    // A refused edit must neither change the format nor emit formatChanged.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(editor.format(), defaultFormat());

    EXPECT_TRUE(editor.addWord("Elevation", 65, 71));
    EXPECT_TRUE(editor.setWordName(0, "Record"));
    // Moves the word at index 4 up by four places, to the front. The order is then Elevation,
    // Record, Point, Easting, Northing, so removeWord(1) takes out Record and frees that field
    // again.
    EXPECT_TRUE(editor.moveWord(4, -4));
    EXPECT_TRUE(editor.removeWord(1));
    editor.addClicked(); // the first free field after the last column
    EXPECT_EQ(editor.format().names(),
              QStringList({ "Elevation", "Point", "Easting", "Northing", "Record" }));
    // Record and Line are both free here, and Record comes first in the field list. The largest
    // last column is Elevation's 71, so the new word gets the one-character range 71 to 72.
    EXPECT_EQ(editor.format().word(4), AsciiColumnWord("Record", 71, 72));
    editor.setFirstLine(2);
    editor.setLineCount(true, 3);
    EXPECT_EQ(editor.format().firstLine(), 2);
    EXPECT_TRUE(editor.format().isApplyLineCount());
    EXPECT_EQ(editor.format().lineCount(), 3);
    // Five word edits plus setFirstLine() and setLineCount() make seven. setLineCount() sets both
    // the flag and the number but emits a single signal.
    EXPECT_EQ(spy.count(), 7);
}

TEST(AsciiColumnFormatDefinitionWidget, TableEditsAreChecked)
{
    AsciiColumnFormatDefinitionWidget editor;
    editor.setFields(fields);
    editor.setFormat(defaultFormat());
    QTableWidget *table = editor.findChild<QTableWidget *>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 4);
    table->item(0, 2)->setData(Qt::EditRole, 0); // last before first: refused
    EXPECT_EQ(editor.format().word(0), AsciiColumnWord("Line", 1, 11));
    // The refused value must also leave the cell, otherwise the table would show columns that the
    // format does not have.
    EXPECT_EQ(table->item(0, 2)->data(Qt::EditRole).toInt(), 11);
    table->item(0, 2)->setData(Qt::EditRole, 9);
    EXPECT_EQ(editor.format().word(0), AsciiColumnWord("Line", 1, 9));
}

// The table counts columns from 1, as field documents and the import's messages do: the word
// over characters 1 to 10 (from 0) stands in columns 2 to 11.
TEST(AsciiColumnFormatDefinitionWidget, TableCountsColumnsFromOne)
{
    AsciiColumnFormatDefinitionWidget editor;
    editor.setFields(fields);
    editor.setFormat(defaultFormat());
    QTableWidget *table = editor.findChild<QTableWidget *>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->item(0, 1)->data(Qt::EditRole).toInt(), 2);
    EXPECT_EQ(table->item(0, 2)->data(Qt::EditRole).toInt(), 11);
    // The two cells are stored one at a time, so the range must be valid in between as well: 18
    // gives 17 to 21, then 25 gives 17 to 25. The last column needs no shift, since an excluded
    // end counted from 0 equals an included end counted from 1.
    table->item(1, 1)->setData(Qt::EditRole, 18);
    table->item(1, 2)->setData(Qt::EditRole, 25);
    EXPECT_EQ(editor.format().word(1), AsciiColumnWord("Point", 17, 25));
    table->item(1, 1)->setData(Qt::EditRole, 0); // before the first column: refused
    EXPECT_EQ(editor.format().word(1), AsciiColumnWord("Point", 17, 25));
    EXPECT_EQ(table->item(1, 1)->data(Qt::EditRole).toInt(), 18);

    // The ruler's digits name the same columns: column 10 under the tens digit 1.
    QPlainTextEdit *preview = editor.findChild<QPlainTextEdit *>();
    ASSERT_NE(preview, nullptr);
    const QStringList ruler = preview->toPlainText().split(QLatin1Char('\n')).mid(0, 2);
    EXPECT_EQ(ruler.at(0).left(20), QStringLiteral("         1         2"));
    EXPECT_EQ(ruler.at(1).left(12), QStringLiteral("123456789012"));
}

// A failing line's columns are marked and scrolled to; columns past the line's end are marked
// on the ruler.
TEST(AsciiColumnFormatDefinitionWidget, MarkedFailureStandsOutInItsLine)
{
    QTemporaryDir dir;
    AsciiColumnFormatDefinitionWidget editor;
    editor.resize(400, 200);
    editor.setFields(fields);
    editor.setFormat(defaultFormat());
    editor.setFileName(writeLines(dir, 90));
    QPlainTextEdit *preview = editor.findChild<QPlainTextEdit *>();
    ASSERT_NE(preview, nullptr);
    // Reads the selections afresh on each call and keeps the red ones, because the current word's
    // highlight is stored in the same list. Each entry is the text block number, a colon and the
    // marked text.
    const auto marks = [preview] {
        QStringList texts;
        for (const QTextEdit::ExtraSelection &selection : preview->extraSelections()) {
            if (selection.format.background().color() == QColor(Qt::red))
                texts << QStringLiteral("%1:%2")
                             .arg(selection.cursor.blockNumber())
                             .arg(selection.cursor.selectedText());
        }
        return texts;
    };

    editor.setMarkedColumns(80, 11, 21);
    EXPECT_EQ(editor.markedLine(), 80);
    EXPECT_EQ(editor.markedColumns(), qMakePair(11, 21));
    EXPECT_EQ(marks(), QStringList("82:      2080"));
    EXPECT_EQ(preview->textCursor().blockNumber(), 82);
    EXPECT_GT(preview->verticalScrollBar()->value(), 0);

    editor.setMarkedColumns(3, 46, 55);
    // The lines are 21 characters long, so columns 46 to 55 do not exist in them and the mark
    // moves to the ruler's units line, block 1. Characters 46 to 54 are columns 47 to 55 there,
    // with the digits 789012345.
    EXPECT_EQ(marks(), QStringList("1:789012345"));

    // A negative line clears the mark.
    editor.setMarkedColumns(-1, 0, 0);
    EXPECT_EQ(editor.markedLine(), -1);
    EXPECT_TRUE(marks().isEmpty());
}

TEST(AsciiColumnFormatDefinitionWidget, PreviewHighlightsTheCurrentWord)
{
    QTemporaryDir dir;
    AsciiColumnFormatDefinitionWidget editor;
    editor.setFields(fields);
    editor.setFormat(defaultFormat());
    // More lines than the preview holds, so the size check below proves that reading stops at
    // previewLineCount().
    editor.setFileName(writeLines(dir, 150));
    ASSERT_EQ(editor.previewLines().size(), AsciiColumnFormatDefinitionWidget::previewLineCount());
    EXPECT_EQ(editor.previewLines().first(), QStringLiteral("R      1000      2000"));
    editor.setCurrentWord(1);
    EXPECT_EQ(editor.highlightedColumns(), qMakePair(11, 21));

    QPlainTextEdit *preview = editor.findChild<QPlainTextEdit *>();
    ASSERT_NE(preview, nullptr);
    editor.setFirstLine(2);
    editor.setLineCount(true, 3);
    const QList<QTextEdit::ExtraSelection> marks = preview->extraSelections();
    ASSERT_EQ(marks.size(), 2 + 3); // both ruler lines and the three lines read
    EXPECT_EQ(marks.last().cursor.selectedText(), QStringLiteral("      2004"));

    editor.setFileName(QString());
    EXPECT_TRUE(editor.previewLines().isEmpty());
    editor.setFormat(AsciiColumnFormat());
    // Without words there is no current word, which is reported as the pair -1, -1.
    EXPECT_EQ(editor.highlightedColumns(), qMakePair(-1, -1));
}

// The preview splits lines as the import does, whatever ends them.
TEST(AsciiColumnFormatDefinitionWidget, PreviewTakesEveryLineEnd)
{
    struct Case
    {
        const char *name;
        QByteArray contents;
        QStringList lines;
    };
    // A line end at the end of the file adds no empty line, while LF followed by CR counts as two
    // line ends. The byte-order mark stands in a literal of its own because a hex escape takes in
    // as many hex digits as follow: joined to the text, "\xbf" would swallow the "a".
    const QList<Case> cases = {
        { "LF", "a\nb\n", { "a", "b" } },
        { "CR LF", "a\r\nb", { "a", "b" } },
        { "CR", "a\rb\r", { "a", "b" } },
        { "LF CR, an empty line between", "a\n\rb", { "a", "", "b" } },
        { "a byte-order mark",
          "\xef\xbb\xbf"
          "a\r\n",
          { "a" } },
    };
    QTemporaryDir dir;
    AsciiColumnFormatDefinitionWidget editor;
    for (const Case &c : cases) {
        const QString name = dir.filePath(QString::fromLatin1(c.name));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.contents);
        // Closing flushes the bytes; the editor opens the same file by name on the next line.
        file.close();
        editor.setFileName(name);
        EXPECT_EQ(editor.previewLines(), c.lines) << c.name;
    }
}

TEST(AsciiColumnFormatDefinitionWidget, LoadSaveRoundTrip)
{
    QTemporaryDir dir;
    AsciiColumnFormatDefinitionWidget editor;
    editor.setLoadSaveMode(true);
    AsciiColumnFormat format = defaultFormat();
    format.setFirstLine(5);
    format.setApplyLineCount(true);
    format.setLineCount(10);
    editor.setFormat(format);
    const QString file = dir.filePath("f.sft");
    ASSERT_TRUE(editor.saveFormat(file)) << qPrintable(editor.lastError());

    AsciiColumnFormatDefinitionWidget other;
    ASSERT_TRUE(other.loadFormat(file)) << qPrintable(other.lastError());
    EXPECT_EQ(other.format(), format);

    QFile broken(dir.filePath("broken.sft"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("H\r\n0;0;0\r\nA;3;1\r\n");
    broken.close();
    EXPECT_FALSE(other.loadFormat(broken.fileName()));
    EXPECT_TRUE(other.lastError().contains("line 3"));
    // A failed load keeps the format loaded before.
    EXPECT_EQ(other.format(), format);
    EXPECT_FALSE(other.loadFormat(dir.filePath("missing.sft")));
    EXPECT_FALSE(other.saveFormat(dir.filePath("no/such/folder.sft")));
}
