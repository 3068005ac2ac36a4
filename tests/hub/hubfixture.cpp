/*
 * Gives each hub test a fresh object manager over its own database file, with switches that make
 * the store misbehave and a prompter that answers from a script. SetUp installs a factory before
 * asking for the manager; the factory leaves the back end it builds in a file-level pointer, from
 * which SetUp fills the fixture's store. TearDown undoes this process-wide state, so that nothing
 * of one test reaches the next.
 */
#include "hubfixture.h"

#include <dbmanager.h>
#include <mvgeometryattributesmanager.h>
#include <ssattributesmanager.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace {

TestImplementation *lastStore = nullptr;

// The random id, 32 hex digits, gives each back end a file name of its own.
DBManagerImplementation *makeTestImplementation(DBManager *manager)
{
    lastStore = new TestImplementation(manager);
    lastStore->setDatabaseName(
        QStringLiteral("hub-%1.sqlite").arg(QUuid::createUuid().toString(QUuid::Id128)));
    return lastStore;
}

} // namespace

DBObject *TestImplementation::object(int id)
{
    // The hook runs first, so this very lookup already sees what it changed. A hook that looks up
    // an object here by id enters itself again.
    if (beforeLookup)
        beforeLookup(id);
    return DBManagerLocalImplementation::object(id);
}

bool TestImplementation::updateObject(int id, bool updateParent)
{
    if (refuseUpdates) {
        fail(QStringLiteral("updates refused"));
        return false;
    }
    return DBManagerLocalImplementation::updateObject(id, updateParent);
}

bool TestImplementation::removeObject(int id, bool withChildren, bool updateParent)
{
    if (refuseRemovals) {
        fail(QStringLiteral("removals refused"));
        return false;
    }
    return DBManagerLocalImplementation::removeObject(id, withChildren, updateParent);
}

QString TestImplementation::internalPath(DBNameSpace::ObjectType type, const QString &name,
                                         int parentId)
{
    // A forced path wins over the login and is returned as it stands, even when empty; type and
    // parent play no part.
    if (forcedPaths.contains(name))
        return forcedPaths.value(name);
    const QString path = DBManagerLocalImplementation::internalPath(type, name, parentId);
    if (login.isEmpty() || path.isEmpty())
        return path;
    // With the database in "/t/db" and login "u", "/t/db/P" loses its first 5 characters and
    // becomes "/t/db/u/P". An empty path has returned above, or it would turn into the login
    // folder itself.
    return databasePath() + QLatin1Char('/') + login + path.mid(databasePath().length());
}

int ScriptedPrompter::choose(QWidget *, QMessageBox::Icon, const QString &title,
                             const QString &text, const QStringList &buttons)
{
    boxes.append({ title, text, buttons });
    // The box is already recorded and the answer not yet taken, so the hook can read the one and
    // still add the other.
    if (onChoose)
        onChoose();
    return choices.isEmpty() ? -1 : choices.takeFirst();
}

QMessageBox::StandardButton ScriptedPrompter::question(QWidget *, const QString &title,
                                                       const QString &text,
                                                       QMessageBox::StandardButtons buttons)
{
    // The button flags are kept as one decimal number: Yes|No is recorded as "81920".
    boxes.append({ title, text, { QString::number(int(buttons)) } });
    return answers.isEmpty() ? QMessageBox::NoButton : answers.takeFirst();
}

QString ScriptedPrompter::openFileName(QWidget *, const QString &caption, const QString &folder,
                                       const QString &filter)
{
    shown << QStringList { caption, folder, filter };
    // Unlike choices and answers, the file name is not used up: each later call gets it again.
    return openFile;
}

QStringList ScriptedPrompter::openFileNames(QWidget *, const QString &caption,
                                            const QString &folder, const QString &filter)
{
    shown << QStringList { caption, folder, filter };
    return openFiles;
}

QString ScriptedPrompter::saveFileName(QWidget *, const QString &caption, const QString &folder,
                                       const QString &filter)
{
    shown << QStringList { caption, folder, filter };
    return saveFile;
}

QString ScriptedPrompter::existingFolder(QWidget *, const QString &, const QString &)
{
    return QString();
}

void HubFixture::SetUp()
{
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(dir.isValid());
    databasePath = dir.filePath(QStringLiteral("db"));
    ASSERT_TRUE(QDir().mkpath(databasePath));
    HubObjectManager::setImplementationFactory(makeTestImplementation);
    manager = HubObjectManager::instance(databasePath);
    store = lastStore;
    ASSERT_TRUE(manager->open()) << qPrintable(manager->dbManager()->lastError());
    MVGeometryAttributesManager::instance(QString());
    // The prompter is a member of the fixture, so TearDown must take this pointer back before the
    // fixture dies.
    Prompter::setInstance(&prompter);
}

void HubFixture::TearDown()
{
    Prompter::setInstance(nullptr);
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    if (attributes->isOpen())
        attributes->close(false);
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
    if (geometry->isOpen())
        geometry->close();
    MVGeometryAttributesManager::destroy();
    HubObjectManager::setImplementationFactory(nullptr);
}

HubObject *HubFixture::create(DBNameSpace::ObjectType type, const QString &name, int parentId)
{
    // A null result fails the test without stopping it, so callers must still check the pointer.
    HubObject *object = manager->createObject(type, name, parentId);
    EXPECT_NE(object, nullptr) << qPrintable(manager->dbManager()->lastError());
    return object;
}

HubObject *HubFixture::createWithFolder(DBNameSpace::ObjectType type, const QString &name,
                                        int parentId)
{
    HubObject *object = create(type, name, parentId);
    if (object) {
        EXPECT_TRUE(QDir().mkpath(object->internalPath()));
    }
    return object;
}

void HubFixture::writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // ASSERT leaves only this function; the calling test runs on after the failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(contents);
}

void HubFixture::writeForeignFile(const QString &path)
{
    writeFile(path, QByteArray("this is not a database of any kind, just text\n").repeated(20));
}

void HubFixture::blockWithFolder(const QString &path)
{
    // The result is ignored because there may be no file to remove; mkpath also accepts a folder
    // that already exists.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
}

QStringList HubFixture::files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

void HubFixture::execBehindTheStore(const QString &statement)
{
    const QString connection = QStringLiteral("behind-") + store->databaseName();
    {
        // The inner block destroys the query and the database handle before removeDatabase, which
        // needs the connection to be out of use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(QDir(databasePath).filePath(store->databaseName()));
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        // EXPECT rather than ASSERT, so that a refused statement still reaches the clean-up below.
        EXPECT_TRUE(query.exec(statement))
            << qPrintable(statement) << ": " << qPrintable(query.lastError().text());
    }
    QSqlDatabase::removeDatabase(connection);
    manager->clear();
}
