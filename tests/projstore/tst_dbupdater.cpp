/*
 * Checks how DBUpdater runs SQL lines that may carry a number prefix. With the number check on, a
 * line runs only if its number is above System.LastQueryNumber, which stands at 17 when these
 * tests begin, and the number is then stored along with the statement's effect. Results are read
 * back from the database itself through rawCount.
 */
#include "storefixture.h"

#include <dbupdater.h>

#include <QSqlQuery>

class DBUpdaterTest : public StoreFixture
{
protected:
    bool tableExists(const QString &name)
    {
        return rawCount(
                   QStringLiteral(
                       "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                       .arg(name))
            == 1;
    }
    int lastQueryNumber() { return rawCount("SELECT LastQueryNumber FROM System"); }
};

TEST_F(DBUpdaterTest, NumberedLinesRunOnceAndInOrder)
{
    QSqlDatabase db = rawDatabase();
    DBUpdater updater(&db);
    updater.setCheckLastQueryNumber(true);
    EXPECT_TRUE(updater.isCheckLastQueryNumber());
    // A line numbered 17 or lower is skipped, yet exec still returns true: skipping counts as
    // success.
    EXPECT_TRUE(updater.exec("0: CREATE TABLE Zero (a)"));
    EXPECT_FALSE(tableExists("Zero"));
    EXPECT_TRUE(updater.exec("17: CREATE TABLE Again (a)"));
    EXPECT_FALSE(tableExists("Again"));
    EXPECT_TRUE(updater.exec(" 18 :  CREATE   TABLE Fresh (a) "));
    EXPECT_TRUE(tableExists("Fresh"));
    EXPECT_EQ(lastQueryNumber(), 18);
}

TEST_F(DBUpdaterTest, FailingStatementKeepsTheNumber)
{
    QSqlDatabase db = rawDatabase();
    DBUpdater updater(&db);
    updater.setCheckLastQueryNumber(true);
    // Object already exists in the store, so the statement fails and 18 must not be recorded.
    EXPECT_FALSE(updater.exec("18: CREATE TABLE Object (x)"));
    EXPECT_TRUE(updater.lastError().contains("already exists")) << qPrintable(updater.lastError());
    EXPECT_EQ(lastQueryNumber(), 17);
}

TEST_F(DBUpdaterTest, StatementAndNumberAreCommittedTogether)
{
    // The trigger aborts only the write of the number, after CREATE TABLE has gone through, so
    // Fresh is absent afterwards only if both are rolled back together.
    rawExec(
        "CREATE TRIGGER frozen BEFORE UPDATE ON System BEGIN SELECT RAISE(ABORT, 'frozen'); END");
    QSqlDatabase db = rawDatabase();
    DBUpdater updater(&db);
    updater.setCheckLastQueryNumber(true);
    EXPECT_FALSE(updater.exec("18: CREATE TABLE Fresh (a)"));
    EXPECT_TRUE(updater.lastError().contains("frozen"));
    EXPECT_FALSE(tableExists("Fresh"));
    EXPECT_EQ(lastQueryNumber(), 17);
}

TEST_F(DBUpdaterTest, WithoutTheCheckTheWholeLineRuns)
{
    QSqlDatabase db = rawDatabase();
    DBUpdater updater(&db);
    // The check is off by default, so the prefix reaches SQLite as part of the SQL and is a syntax
    // error.
    EXPECT_FALSE(updater.exec("18: CREATE TABLE Fresh (a)"));
    EXPECT_FALSE(updater.lastError().isEmpty());
    EXPECT_TRUE(updater.exec("CREATE TABLE Fresh (a)"));
    EXPECT_TRUE(tableExists("Fresh"));
    DBUpdater copy = updater;
    EXPECT_FALSE(copy.isCheckLastQueryNumber());
}

TEST_F(DBUpdaterTest, MissingSystemTableMakesTheNumberCheckFail)
{
    rawExec("DROP TABLE System");
    QSqlDatabase db = rawDatabase();
    DBUpdater updater(&db);
    updater.setCheckLastQueryNumber(true);
    EXPECT_FALSE(updater.exec("18: CREATE TABLE Fresh (a)"));
    EXPECT_TRUE(updater.lastError().contains("System")) << qPrintable(updater.lastError());
}
