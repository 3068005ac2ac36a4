/*
 * Runs the text export through the main window and reads the resulting file back. A test queues a
 * file name in the scripted prompter, triggers the export and compares the file, the message boxes
 * and the chooser's start folder with what is expected. The layout checked is a header line, then
 * a line per record with fields split by tabs, "---" for a blank value and CRLF line ends. The
 * cases run from a cancelled job over targets that fail and records that cannot be read to a
 * sorted table with hidden columns.
 */
#include "jobsfixture.h"

#include <attributesdata.h>
#include <ssattributesquery.h>
#include <ssattributestablewidget.h>

#include <QFile>
#include <QSqlQuery>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <memory>

TEST_F(JobProject, ExportCancelledOnceThenWholeAndIntoBadFiles)
{
    const QString path = QDir(folder("out")).filePath("t.txt");
    // The first run is stopped after 10 records, in the job's own thread.
    QMetaObject::Connection connection;
    // Report 1 marks the start and each record adds one, so report 11 falls after the tenth record
    // and the file has 1 + 10 line ends.
    const auto reports = cancelAtReport(11, &connection);
    m_environment.prompter.saveFiles = QStringList { path };
    window->exportToTextFileTriggered();
    // The hook must go before the second run, which has to reach the last record.
    QObject::disconnect(connection);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 1 + 10);
    // The same QFile is opened again below, and open() fails on a file that is already open.
    file.close();

    // The queue is filled again for each run: a chooser that finds it empty counts as cancelled,
    // which the end of this test uses.
    m_environment.prompter.saveFiles = QStringList { path };
    window->exportToTextFileTriggered();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // Splitting at '\n' gives one empty piece after the last line end, hence header + records + 1.
    // The count also shows that the second run replaced the short file and did not append to it.
    EXPECT_EQ(lines.size(), 1 + records + 1);
    EXPECT_TRUE(lines.first().endsWith('\r'));
    EXPECT_TRUE(lines.at(1).contains("---"));
    EXPECT_TRUE(lines.at(1).contains('\t'));
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());

    // Each later chooser starts in the folder of the last good export.
    const QString good = QFileInfo(path).absolutePath();
    struct BadCase
    {
        QString file;
        QString text;
    };
    // A folder in the file's place fails at opening, while /dev/full opens and then refuses the
    // data, so the two cases reach different errors.
    const QString blocked = QDir(folder("out")).filePath("blocked");
    QDir().mkpath(blocked);
    const BadCase cases[] = {
        { blocked, QStringLiteral("Cannot open file '%1'").arg(blocked) },
        { QStringLiteral("/dev/full"), QStringLiteral("Cannot write file '/dev/full'") },
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        m_environment.prompter.boxes.clear();
        m_environment.prompter.saveFolders.clear();
        m_environment.prompter.saveFiles = QStringList { c.file };
        window->exportToTextFileTriggered();
        ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
        EXPECT_EQ(m_environment.prompter.boxes[0].title, QStringLiteral("Error"));
        EXPECT_EQ(m_environment.prompter.boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(m_environment.prompter.boxes[0].text, c.text);
        EXPECT_EQ(m_environment.prompter.saveFolders, QStringList { good });
    }
    // A cancelled chooser writes nothing and keeps the folder.
    m_environment.prompter.saveFolders.clear();
    // The last file tried was /dev/full, so a folder remembered from a failed export would show up
    // here as /dev. The second call does the same after a cancelled chooser.
    window->exportToTextFileTriggered();
    window->exportToTextFileTriggered();
    EXPECT_EQ(m_environment.prompter.saveFolders, QStringList({ good, good }));
}

// Records that cannot all be read (a damaged attributes file) fail the export with the store's
// error, and the file chosen keeps what it held: nothing short passes for a finished export.
TEST_F(JobProject, AnExportThatCannotReadEveryRecordLeavesTheFileAsItWas)
{
    const QString path = QDir(folder("out")).filePath("t.txt");
    {
        // The end of this scope closes the QFile and flushes it, so the four bytes are on disk
        // before the export starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write("kept"), 4);
    }
    QSqlQuery damage(attributes()->database());
    // The table steps aside so that a view can take its name; the export then reads the view
    // without knowing it.
    ASSERT_TRUE(damage.exec(QStringLiteral("ALTER TABLE Attributes RENAME TO Kept")));
    // For rowid 1 to 3 the comparison is 0 and abs(-9223372036854775807) is a valid positive
    // number, so the row is delivered. From rowid 4 on it is 1, the sum is -9223372036854775808,
    // and SQLite's abs() raises "integer overflow" as that value has no positive counterpart. The
    // failure thus depends on the row and is not there from the first one.
    ASSERT_TRUE(damage.exec(QStringLiteral("CREATE VIEW Attributes AS SELECT * FROM Kept WHERE "
                                           "abs(-9223372036854775807 - (rowid > 3)) > 0")));
    m_environment.prompter.saveFiles = QStringList { path };
    window->exportToTextFileTriggered();
    // The view has to go first, as the table can take its old name back only when that name is
    // free.
    ASSERT_TRUE(damage.exec(QStringLiteral("DROP VIEW Attributes")));
    ASSERT_TRUE(damage.exec(QStringLiteral("ALTER TABLE Kept RENAME TO Attributes")));
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(m_environment.prompter.boxes[0].text.contains(QStringLiteral("integer overflow")))
        << qPrintable(m_environment.prompter.boxes[0].text);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    // The target is alone in its folder, so no partly written helper file was left beside it.
    EXPECT_EQ(QDir(folder("out")).entryList(QDir::Files), QStringList { "t.txt" });
}

// The file is compared with two sources: a query over the visible words, then the cells of the
// table widget.
TEST_F(JobProject, ExportWritesTheVisibleWordsOfTheTabInTheTablesOrder)
{
    action(QStringLiteral("Separate Files"))->trigger();
    sortTable(
        wordName(AttributesNameSpace::AmplitudeAttribute, AttributesNameSpace::GeophysicalFormat),
        Qt::DescendingOrder);
    // Hide one word and drop the geometry entry of another.
    const AttributesNameSpace::FormatType type = attributes()->formatType();
    const AttributesFormat format = attributes()->format(type);
    AttributesGeometry geometry = attributes()->geometry(type);
    // Words 1 and 2 are taken out below, so four or more leave at least two others in the format.
    ASSERT_GE(format.size(), 4);
    const QString hidden = format.at(1).name();
    const QString missing = format.at(2).name();
    geometry[geometry.index(hidden)].setVisible(false);
    geometry.remove(geometry.index(missing));
    ASSERT_TRUE(attributes()->setGeometry(geometry, type));

    const QString path = QDir(folder("out")).filePath("g.txt");
    m_environment.prompter.saveFiles = QStringList { path };
    window->exportToTextFileTriggered();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // An assertion, not an expectation, because the loops below index the lines up to the last
    // record.
    ASSERT_EQ(lines.size(), 1 + records + 1);
    // The flag columns are hidden from the start.
    QStringList header;
    AttributesFormat words;
    const AttributesGeometry shown =
        attributes()->defaultGeometry(attributes()->keysFormat(), type);
    for (const AttributeWord &word : format) {
        // A word must pass all three tests: not hidden above, not without a geometry entry, and
        // visible by default. Header and words grow together, so field i of a line belongs to
        // words.at(i).
        if (word.name() != hidden && word.name() != missing && shown[word.name()].isVisible()) {
            header << word.realName();
            words << word;
        }
    }
    EXPECT_EQ(lines.first().toStdString(), header.join('\t').toStdString());
    // The records as the sorted table pages them, top to end.
    std::unique_ptr<SSAttributesQuery> query(attributes()->select(words, 0, -1, true, true));
    const int nameColumn = words.index(QStringLiteral("ObjName"));
    for (int row = 1; row <= records; ++row) {
        ASSERT_TRUE(query->next());
        const QStringList fields = lines.at(row).split('\t');
        ASSERT_EQ(fields.size(), words.size());
        // A negative index means the word is not among the exported ones, and there is nothing to
        // compare.
        if (nameColumn >= 0) {
            EXPECT_EQ(fields.at(nameColumn), query->current().value(nameColumn).toString());
        }
        // This local hides the outer format type: inside the loop it is a column index. The column
        // holds the type's name in the file, not its number.
        const int type = words.index(QStringLiteral("TypeId"));
        if (type >= 0) {
            EXPECT_EQ(fields.at(type),
                      manager()->typeName(DBNameSpace::Survey, RussianNameSpace::Nominative, 1));
        }
    }
    EXPECT_EQ(lines.last(), QString());

    // The same records as the table widget shows them, page by page: an export that ignored the
    // view's order or read other values would differ here.
    SSAttributesTableWidget *table = window->tableWidget();
    ASSERT_EQ(table->recordCount(), records);
    // The records must not fit on one page, or the walk below would never scroll.
    ASSERT_LT(table->visibleRowCount(), records);
    const AttributesParameters parameters = attributes()->parameters(type);
    int pages = 0;
    for (int record = 0; record < records; ++record) {
        // A new page is fetched when the record lies past the rows loaded. With 8 rows from record
        // 0, records 0 to 7 are read in place and record 8 moves the top.
        if (record == 0 || record >= table->topRecord() + table->table()->rowCount()) {
            table->setTopRecord(record);
            waitForPages();
            ++pages;
        }
        SCOPED_TRACE(record);
        const QStringList fields = lines.at(1 + record).split('\t');
        ASSERT_EQ(fields.size(), words.size());
        for (int i = 0; i < words.size(); ++i) {
            const AttributeWord &word = words.at(i);
            // The table's columns are looked up by name, since the export leaves some of them out
            // and the positions differ.
            const int column = table->format().index(word.name());
            ASSERT_GE(column, 0) << qPrintable(word.name());
            const QVariant value =
                table->table()->item(record - table->topRecord(), column)->data(Qt::UserRole);
            const QString &field = fields.at(i);
            // Blank comes first, since a blank type or number is written as "---" too and must not
            // reach the conversions below.
            if (AttributesData::isBlank(value)) {
                EXPECT_EQ(field, QStringLiteral("---")) << qPrintable(word.name());
            } else if (word.name() == QLatin1String("TypeId")) {
                EXPECT_EQ(field,
                          manager()->typeName(DBNameSpace::ObjectType(value.toInt()),
                                              RussianNameSpace::Nominative, 1));
            } else if (word.dataCoding() == 2 || word.dataCoding() == 4) {
                // A word without parameters is taken to have three decimals.
                const AttributeWordParameters *p = parameters.value(word.name());
                const int decimals = p ? p->decimals() : 3;
                // Rounding moves a value by at most half a unit of the last decimal, and 0.51
                // leaves a little room for floating point. With 3 decimals the limit is 0.00051:
                // 1.23456 written as 1.235 is off by 0.00044.
                EXPECT_NEAR(field.toDouble(), value.toDouble(), 0.51 * std::pow(10.0, -decimals))
                    << qPrintable(word.name());
            } else {
                EXPECT_EQ(field, value.toString()) << qPrintable(word.name());
            }
        }
    }
    EXPECT_GT(pages, 1);
}
