/*
 * Runs the rebuilder against files imported by the fixture: a test hands object ids to
 * setObjectIds, calls execute with a recording requester, and compares the database rows, the
 * progress values and the messages with those from before. The dumps taken before the call are the
 * yardstick, so they have to be made ahead of execute. Failure is provoked inside SQLite by a
 * trigger, and a changed outcome by editing a point directly in the table, past the widgets. The
 * rebuilder and the requester are fixture members, so a test starts with fresh ones.
 */
#include "recordingrequester.h"
#include "spsfixtures.h"
#include "spssfixture.h"

#include <geopointfile.h>
#include <geosql.h>
#include <hubsps.h>
#include <spssfilesrebuilder.h>
#include <spssinsertrowundocommand.h>
#include <spssstablesql.h>
#include <spsstablewidget.h>

#include <QSqlQuery>
#include <QUndoStack>

using namespace SpsFixtures;

namespace {

// Lays the points out row by row: i % side picks the column, the integer division i / side the
// row. With side 6 and spacing 20, i = 7 gives point 108 at 500020.0, 6543020.0.
QList<QByteArray> grid(char kind, const char *line, int side, double spacing)
{
    QList<QByteArray> records;
    for (int i = 0; i < side * side; ++i)
        records << pointRecord(kind, line, QString::number(101 + i),
                               QString::number(500000 + (i % side) * spacing, 'f', 1),
                               QString::number(6543000 + (i / side) * spacing, 'f', 1));
    return records;
}

} // namespace

class RebuilderTest : public SpsSSFixture
{
protected:
    void SetUp() override
    {
        SpsSSFixture::SetUp();
        // First gets 36 receivers and 9 sources, Second 16 receivers and nothing else; the counts
        // and the step texts expected below rest on this.
        first = importSps(QStringLiteral("First"), grid('R', "1001", 6, 20.0),
                          grid('S', "2001", 3, 40.0), {});
        second = importSps(QStringLiteral("Second"), grid('R', "1002", 4, 30.0), {}, {});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use both
        // pointers without checking them.
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }

    // The type word comes from the manager, in the genitive, so the expected step texts follow its
    // wording instead of repeating it.
    QString typeName() const
    {
        return RussianNameSpace::inSentence(manager->typeName(DBNameSpace::Sps, RussianNameSpace::Genitive, 1));
    }

    HubSps *first = nullptr;
    HubSps *second = nullptr;
    SpsSSFilesRebuilder rebuilder;
    RecordingRequester requester;
};

TEST_F(RebuilderTest, RebuildsEveryObjectWithStepTextsAndProgress)
{
    const QStringList points =
        tableRows(first->rFile()->database(), "Point", SpsSSTableSql::naturalOrder());
    // The project's id and one the test created nothing for stand among the real ones. The texts
    // below name just First and Second, so such ids are passed over and do not make execute fail.
    rebuilder.setObjectIds({ first->objectId(), projectId, 987654, second->objectId() });
    EXPECT_TRUE(rebuilder.execute(&requester));
    // Two steps are announced per object, also for Second, which was imported without sources.
    EXPECT_EQ(requester.labels,
              QStringList({ QStringLiteral("Rebuild SPS files (for %1 'First') is in progress "
                                           "(step 1/ 2)...")
                                .arg(typeName()),
                            QStringLiteral("Rebuild SPS files (for %1 'First') is in progress "
                                           "(step 2/ 2)...")
                                .arg(typeName()),
                            QStringLiteral("Rebuild SPS files (for %1 'Second') is in progress "
                                           "(step 1/ 2)...")
                                .arg(typeName()),
                            QStringLiteral("Rebuild SPS files (for %1 'Second') is in progress "
                                           "(step 2/ 2)...")
                                .arg(typeName()) }));
    EXPECT_EQ(requester.progress.first(), 0);
    EXPECT_EQ(requester.progress.last(), 100);
    // Skips the first and the last value: 100 may appear as the closing report but not before it.
    for (int i = 1; i + 1 < requester.progress.size(); ++i)
        EXPECT_LE(requester.progress.at(i), 99);
    EXPECT_TRUE(requester.texts(ExeMessage::Error).isEmpty());
    EXPECT_EQ(tableRows(first->rFile()->database(), "Point", SpsSSTableSql::naturalOrder()),
              points);
    // The rectangle reaches from 499000, 6542000 to 502000, 6545000 and so encloses the 6 by 6
    // grid, whose far corner is 500100, 6543100. Getting 36 back shows that the area query still
    // finds the points after the rebuild.
    EXPECT_EQ(first->rFile()->points(QRectF(499000, 6542000, 3000, 3000), 0.0, true).size(), 36);
}

TEST_F(RebuilderTest, FractionalLineIndexesKeepTheirOrder)
{
    QUndoStack stack;
    SpsSSTableWidget widget;
    widget.setFileType(SpsSSNameSpace::RFile);
    widget.setUndoStack(&stack);
    widget.setDatabase(first->rFile()->database());
    widget.setFormat(first->rFile()->format());
    // QUndoStack::push runs redo at once, so the three inserts, made at one and the same place,
    // are done before the order is read.
    for (int i = 0; i < 3; ++i)
        stack.push(new SpsSSInsertRowUndoCommand(&widget, 2, 0, SpsSSInsertRowUndoCommand::After));
    const QString words = GeoSql::quotedList(first->rFile()->format().names().mid(0, 5));
    // Compares the second and third of the five selected fields in natural order: this tells
    // whether the sequence of rows survived, whatever becomes of the indexes.
    auto ordered = [&] {
        QSqlQuery query(*first->rFile()->database());
        query.exec(
            QStringLiteral("SELECT %1 FROM Point%2").arg(words, SpsSSTableSql::naturalOrder()));
        QStringList rows;
        while (query.next())
            rows << QStringLiteral("%1|%2").arg(query.value(1).toString(),
                                                query.value(2).toString());
        return rows;
    };
    const QStringList before = ordered();
    rebuilder.setObjectIds({ first->objectId() });
    ASSERT_TRUE(rebuilder.execute(&requester));
    EXPECT_EQ(ordered(), before);
    QSqlQuery query(*first->rFile()->database());
    ASSERT_TRUE(query.exec(
        QStringLiteral("SELECT LineIndex FROM Point%1").arg(SpsSSTableSql::naturalOrder())));
    // The rebuild renumbers the rows 1, 2, 3 and so on, which replaces the fractional indexes the
    // inserts left.
    for (int n = 1; query.next(); ++n)
        EXPECT_EQ(query.value(0), QVariant(n));
    widget.setDatabase(nullptr);
}

TEST_F(RebuilderTest, FailingFileKeepsItsTablesAndTheJobGoesOn)
{
    GeoPointFile *refusing = first->rFile();
    const QStringList points = tableRows(refusing->database(), "Point", "ORDER BY ROWID");
    const QStringList bins = tableRows(refusing->database(), "Bin", "ORDER BY ROWID");
    QSqlQuery query(*refusing->database());
    // RAISE(ABORT) undoes just the failing statement and leaves a transaction open. The old rows
    // therefore survive only if the rebuilder takes back whatever it did before the refused
    // insert.
    ASSERT_TRUE(query.exec("CREATE TRIGGER Refuse BEFORE INSERT ON Point BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList otherBins = tableRows(second->rFile()->database(), "Bin", "ORDER BY ROWID");
    // Moves one receiver far away, so that a real rebuild must change the bins of Second;
    // otherwise a rebuild that did nothing would look the same.
    QSqlQuery edit(*second->rFile()->database());
    ASSERT_TRUE(edit.exec("UPDATE Point SET Easting = 1, PointXCoordinate = 1 WHERE ROWID = 1"));
    rebuilder.setObjectIds({ first->objectId(), second->objectId() });
    // One failing file makes the whole result false, yet the objects after it are still worked on.
    EXPECT_FALSE(rebuilder.execute(&requester));
    const QStringList errors = requester.texts(ExeMessage::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QDir::toNativeSeparators(refusing->fileName())));
    EXPECT_TRUE(errors.first().contains("'First'"));
    EXPECT_EQ(tableRows(refusing->database(), "Point", "ORDER BY ROWID"), points);
    EXPECT_EQ(tableRows(refusing->database(), "Bin", "ORDER BY ROWID"), bins);
    // The other object was rebuilt from its edited points.
    EXPECT_NE(tableRows(second->rFile()->database(), "Bin", "ORDER BY ROWID"), otherBins);
    EXPECT_EQ(requester.progress.last(), 100);
}

TEST_F(RebuilderTest, EmptyFileStaysEmpty)
{
    HubSps *empty = importSps(QStringLiteral("Empty"), {}, {}, {});
    ASSERT_NE(empty, nullptr);
    rebuilder.setObjectIds({ empty->objectId() });
    EXPECT_TRUE(rebuilder.execute(&requester));
    EXPECT_EQ(empty->rFile()->count(), 0);
    // With no rows to count the values stay at 0 until the closing 100. The list is compared
    // whole, so one report more or less breaks this test.
    EXPECT_EQ(requester.progress, QList<int>({ 0, 0, 0, 100 }));
}
