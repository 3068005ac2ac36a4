/*
 * Builds a throwaway project store on SQLite for each test and takes it down again, checking that
 * no attributes connection is left behind. SetUp goes from the store to the project to the
 * attributes manager, each step using the result of the one before, and stops short of opening the
 * attributes file so that a test can write its keys first. Helpers that look into the file or
 * damage it go round the manager through a short-lived connection of their own. A separate
 * function measures whether the columns of a table view are wide enough.
 */
#include "attributesstorefixture.h"

#include "dbmanager.h"
#include "dbmanagerlocalimplementation.h"
#include "dbobject.h"
#include "dbproject.h"

#include <QAbstractItemDelegate>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTableView>

void AttributesStoreTest::SetUp()
{
    // Qt's standard locations are switched to their test folders first, so whatever is stored
    // through them stays apart from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(dir.isValid());
    DBManager *store = DBManager::instance();
    // The implementation, database name and folder are all set before open(), which needs them to
    // find the database.
    auto *local = new DBManagerLocalImplementation(store);
    local->setDatabaseName(QStringLiteral("store.sqlite"));
    store->setImplementation(local);
    store->setDatabasePath(dir.path());
    store->setSafeMode(true);
    ASSERT_TRUE(store->open()) << qPrintable(store->lastError());
    hub = HubObjectManager::instance(QString());
    DBObject *project = store->createObject(DBNameSpace::Project, QStringLiteral("Survey"), 0);
    ASSERT_TRUE(project) << qPrintable(store->lastError());
    projectId = project->objectId();
    hub->setCurrentProjectId(projectId);
    // The cast holds because the object was created with the Project type just above.
    fileName = static_cast<DBProject *>(project)->attributesFileName();
    // SQLite creates a missing database file but not a missing folder, so the folder is made here.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    manager = SSAttributesManager::instance(QString());
    manager->setFileName(fileName);
}

// The attributes manager goes first, then the object manager. Connection names that contain ".att"
// are taken as connections to attributes files, and one that is still registered fails the test.
void AttributesStoreTest::TearDown()
{
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral(".att")).isEmpty())
        << qPrintable(QSqlDatabase::connectionNames().join(QLatin1Char(' ')));
}

// Returns the new object's id, or -1 after a reported failure, in which case no folder is made.
int AttributesStoreTest::addDataset(DBNameSpace::ObjectType type, const QString &name)
{
    DBObject *record = hub->dbManager()->createObject(type, name, projectId);
    EXPECT_TRUE(record) << qPrintable(hub->dbManager()->lastError());
    if (record) // the import makes the dataset's folder
        QDir().mkpath(record->internalPath());
    return record ? record->objectId() : -1;
}

void AttributesStoreTest::useKeys(const SSKeysFormat &keys)
{
    ASSERT_TRUE(SSAttributesManager::writeKeysFormat(fileName, keys));
}

bool AttributesStoreTest::openStore()
{
    return manager->open();
}

void AttributesStoreTest::openFieldRecordStore()
{
    useKeys(fieldRecordKeys());
    ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
}

// Values are matched to the key words by position: value 0 goes to the first key of the format.
// Keys beyond the given values stay as the constructor left them.
SSKeysData AttributesStoreTest::keys(const QVariantList &values) const
{
    SSKeysData data(manager->keysFormat());
    for (int i = 0; i < values.size(); ++i)
        data.setValue(i, values.at(i));
    return data;
}

namespace {

// Opens a named connection, passes it to the callback and removes it again. The inner block
// matters: the QSqlDatabase handle must be gone before removeDatabase(), or Qt reports the
// connection as still in use. When the file cannot be opened the callback is not run, so callers
// keep their starting values.
template<typename Use> void withConnection(const QString &fileName, Use use)
{
    const QString name = QStringLiteral("fixture-reader");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(fileName);
        if (database.open())
            use(database);
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QStringList AttributesStoreTest::columns(const QString &table) const
{
    QStringList names;
    withConnection(fileName, [&](QSqlDatabase &database) {
        const QSqlRecord record = database.record(table);
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
    });
    return names;
}

QStringList AttributesStoreTest::tables() const
{
    QStringList names;
    withConnection(fileName, [&](QSqlDatabase &database) { names = database.tables(); });
    // Sorted so that tests can compare the list without depending on the order the driver gives.
    names.sort();
    return names;
}

QString AttributesStoreTest::execBehind(const QStringList &statements) const
{
    // This text survives only if the callback does not run; once the file is open it is cleared
    // and then holds the first failing statement's error. Statements after that one are skipped,
    // while the earlier ones keep their effect.
    QString error = QStringLiteral("The attributes file cannot be opened");
    withConnection(fileName, [&](QSqlDatabase &database) {
        error.clear();
        QSqlQuery query(database);
        for (const QString &statement : statements) {
            if (error.isEmpty() && !query.exec(statement))
                error = query.lastError().text();
        }
    });
    return error;
}

// The condition should give 0 or 1. For a row where it gives 1, the argument is
// -9223372036854775807 - 1, the smallest integer, and abs() fails; where it gives 0, abs() is
// 9223372036854775807 and the row passes. A condition that is NULL drops the row without an error.
QString AttributesStoreTest::damageRecords(const QString &condition) const
{
    QStringList statements { QStringLiteral("ALTER TABLE Attributes RENAME TO AttributesKept") };
    // abs() of the smallest integer is an error, raised by the first row that meets it.
    if (!condition.isEmpty())
        statements << QStringLiteral("CREATE VIEW Attributes AS SELECT * FROM AttributesKept "
                                     "WHERE abs(-9223372036854775807 - (%1)) > 0")
                          .arg(condition);
    return execBehind(statements);
}

SSKeysFormat AttributesStoreTest::fieldRecordKeys()
{
    SSKeysFormat keys;
    keys << AttributeWord(QStringLiteral("FFID"), 1, QStringLiteral("Field record"));
    return keys;
}

QStringList cutColumns(const QTableView *view)
{
    QStringList cut;
    const QAbstractItemModel *model = view->model();
    QStyleOptionViewItem option;
    option.initFrom(view);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        // The width needed starts at the header's and grows to the widest cell among the model's
        // rows. A column that is exactly that wide is not counted as cut.
        int needed = view->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < model->rowCount(); ++r)
            needed = qMax(needed, view->itemDelegate()->sizeHint(option, model->index(r, c)).width());
        if (view->columnWidth(c) < needed)
            cut << QStringLiteral("%1: %2 < %3")
                       .arg(model->headerData(c, Qt::Horizontal).toString())
                       .arg(view->columnWidth(c))
                       .arg(needed);
    }
    return cut;
}
