/*
 * Gives a test a store of its own: SetUp opens a facade over a local back end on a new SQLite file
 * in the temporary folder, and TearDown deletes it. The raw helpers reach the same file over a
 * second connection, opened when first asked for, so tests can inspect or alter rows without the
 * store.
 */
#include "storefixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

void StoreFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    manager = new DBManager;
    local = new DBManagerLocalImplementation(manager);
    local->setDatabaseName(
        QStringLiteral("store-%1.sqlite").arg(QUuid::createUuid().toString(QUuid::Id128)));
    manager->setImplementation(local);
    manager->setDatabasePath(dir.path());
    ASSERT_TRUE(manager->open()) << qPrintable(manager->lastError());
}

void StoreFixture::TearDown()
{
    delete manager;
    // Empty when the test never used the raw connection. The false stops database() from reopening
    // it just to be closed, and no QSqlDatabase copy is left here when removeDatabase runs.
    if (!rawName.isEmpty()) {
        QSqlDatabase::database(rawName, false).close();
        QSqlDatabase::removeDatabase(rawName);
    }
}

QString StoreFixture::databaseFile() const
{
    return dir.filePath(local->databaseName());
}

QSqlDatabase StoreFixture::rawDatabase()
{
    if (rawName.isEmpty()) {
        rawName = QStringLiteral("raw-") + local->databaseName();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), rawName);
        db.setDatabaseName(databaseFile());
        EXPECT_TRUE(db.open());
    }
    return QSqlDatabase::database(rawName);
}

void StoreFixture::rawExec(const QString &statement)
{
    QSqlQuery query(rawDatabase());
    EXPECT_TRUE(query.exec(statement))
        << qPrintable(statement) << ": " << qPrintable(query.lastError().text());
}

int StoreFixture::rawCount(const QString &statement)
{
    QSqlQuery query(rawDatabase());
    if (!query.exec(statement) || !query.next()) {
        ADD_FAILURE() << qPrintable(statement) << ": " << qPrintable(query.lastError().text());
        return -1;
    }
    return query.value(0).toInt();
}
