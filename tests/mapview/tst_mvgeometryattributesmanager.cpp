/*
 * Checks that the geometry attributes manager keeps a file's rows when writing them fails, and
 * that its database connection ends with it. The fixture gives each test a manager on a file in a
 * fresh temporary directory. Tests open and close the manager so that it writes its tables, then
 * inspect or sabotage the file through two helpers with their own short-lived SQLite connection.
 * The triggers they plant make SQLite itself refuse the inserts.
 */
#include <mvgeometryattributesmanager.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char otherConnection[] = "mvgeometryattributesmanagertest";

// Returns -1 when the file can't be opened or the query fails, so a missing table is not mistaken
// for an empty one, which gives 0.
int rowCount(const QString &fileName, const QString &table)
{
    int count = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(otherConnection));
        db.setDatabaseName(fileName);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && query.next())
                count = query.value(0).toInt();
        }
    }
    // The inner block has destroyed the handle and the query by now; Qt requires that before a
    // connection is removed.
    QSqlDatabase::removeDatabase(QLatin1String(otherConnection));
    return count;
}

bool execute(const QString &fileName, const QString &sql)
{
    bool done = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(otherConnection));
        db.setDatabaseName(fileName);
        QSqlQuery query(db);
        done = db.open() && query.exec(sql);
    }
    QSqlDatabase::removeDatabase(QLatin1String(otherConnection));
    return done;
}

class MVGeometryAttributesManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MVGeometryAttributesManager::destroy();
        manager = MVGeometryAttributesManager::instance(fileName);
    }
    void TearDown() override { MVGeometryAttributesManager::destroy(); }

    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it.
    const QString fileName = dir.filePath(QStringLiteral("g.gaf"));
    MVGeometryAttributesManager *manager = nullptr;
};

} // namespace

// A write the file refuses leaves the rows stored before, not an emptied table.
TEST_F(MVGeometryAttributesManagerTest, RefusedWriteKeepsTheStoredRows)
{
    for (const char *table : { "Format", "Parameters" }) {
        SCOPED_TRACE(table);
        const QString name = QLatin1String(table);
        ASSERT_TRUE(manager->open());
        manager->close();
        const int stored = rowCount(fileName, name);
        ASSERT_GT(stored, 0);
        // ABORT undoes just the refused INSERT; rows deleted earlier in the same transaction come
        // back only if that is rolled back.
        ASSERT_TRUE(execute(fileName,
                            QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE INSERT ON %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                .arg(name)));
        ASSERT_TRUE(manager->open());
        manager->close();
        EXPECT_EQ(rowCount(fileName, name), stored);
        // Without this drop, the Format trigger would still refuse writes during the Parameters
        // pass.
        ASSERT_TRUE(execute(fileName, QStringLiteral("DROP TRIGGER Refuse%1").arg(name)));
    }
}

// A failure on the third row rolls the table back to its former words, and close() says so.
TEST_F(MVGeometryAttributesManagerTest, FailureOnTheThirdInsertKeepsTheOldWordsAndIsReported)
{
    ASSERT_TRUE(manager->open());
    ASSERT_TRUE(manager->close());
    const int stored = rowCount(fileName, QStringLiteral("Format"));
    ASSERT_GE(stored, 3);
    // Inserts into an emptied table see 0, 1, then 2 rows, so the third is refused after two have
    // succeeded.
    ASSERT_TRUE(execute(fileName,
                        QStringLiteral("CREATE TRIGGER RefuseThird BEFORE INSERT ON Format WHEN "
                                       "(SELECT COUNT(*) FROM Format) >= 2 "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    ASSERT_TRUE(manager->open());
    // A list one entry shorter than the stored one gives close() a real change to write.
    GeoFormat fewer = manager->format();
    fewer.removeLast();
    manager->setFormat(fewer);
    EXPECT_FALSE(manager->close());
    EXPECT_TRUE(manager->lastError().contains(QLatin1String("Format")));
    EXPECT_EQ(rowCount(fileName, QStringLiteral("Format")), stored);
    EXPECT_FALSE(manager->isOpen());
}

// The store's connection goes with the store, open or not.
TEST_F(MVGeometryAttributesManagerTest, DestroyRemovesTheConnection)
{
    ASSERT_TRUE(manager->open());
    ASSERT_TRUE(QSqlDatabase::contains(fileName));
    MVGeometryAttributesManager::destroy();
    EXPECT_FALSE(QSqlDatabase::contains(fileName));
}
