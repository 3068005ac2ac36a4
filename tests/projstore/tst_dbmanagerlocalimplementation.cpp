/*
 * Tests the SQLite back end against a real file: building and upgrading the schema, creating,
 * listing and removing records, and its use of connections across threads. The usual course is to
 * act through the manager, then compare with what the raw connection finds in the tables, or to
 * damage the tables there and see how the store takes it. Changes to the schema or the type
 * registry are made between close and open when the store has to read them at opening, while
 * changed records need clearCache, or the cached copy would answer.
 */
#include "storefixture.h"

#include <dbline.h>
#include <dbobjecttype.h>
#include <dbunreadableobject.h>

#include <QDir>
#include <QLocale>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <thread>

using namespace DBNameSpace;

class DBManagerLocalTest : public StoreFixture
{
protected:
    // Opens the same file again, which makes the store check its schema and load the type
    // descriptors anew. A failed ASSERT_TRUE leaves this helper but not the test that called it.
    void reopen()
    {
        manager->close();
        ASSERT_TRUE(manager->open()) << qPrintable(manager->lastError());
    }
    // The name goes into the SQL text as it is, so this suits names without an apostrophe.
    int objectRows(const QString &name)
    {
        return rawCount(
            QStringLiteral("SELECT count(*) FROM Object WHERE ObjName = '%1'").arg(name));
    }
    // SQLite sorts by byte value here, which puts "SPS" before "Survey" in a list to compare with.
    QStringList tables()
    {
        QSqlQuery query(rawDatabase());
        query.exec("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        QStringList result;
        while (query.next())
            result << query.value(0).toString();
        return result;
    }
    QStringList names(const QList<DBObject *> &records)
    {
        QStringList result;
        for (const DBObject *record : records)
            result << record->name();
        return result;
    }
};

TEST_F(DBManagerLocalTest, FreshFileGetsTheWholeSchema)
{
    // The script's nine tables and System.
    EXPECT_EQ(tables(),
              (QStringList { "Basemap", "BinningGrid", "Body", "Line", "Object", "ObjectType",
                             "SPS", "Survey", "System", "Window" }));
    EXPECT_EQ(rawCount("SELECT count(*) FROM ObjectType"), 8);
    EXPECT_EQ(rawCount("SELECT LastQueryNumber FROM System"), 17);
    EXPECT_EQ(rawCount("SELECT count(*) FROM System"), 1);
    // A second opening must find the script done: were it run again, the type rows or the number
    // in System would differ.
    reopen();
    EXPECT_EQ(rawCount("SELECT count(*) FROM ObjectType"), 8);
    EXPECT_EQ(rawCount("SELECT LastQueryNumber FROM System"), 17);
    // WAL mode is recorded in the file itself, so the raw connection sees what the store has set.
    QSqlQuery query(rawDatabase());
    ASSERT_TRUE(query.exec("PRAGMA journal_mode"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "wal");
}

TEST_F(DBManagerLocalTest, FileAtNineGetsTheLaterStatementsOnly)
{
    manager->close();
    // Puts the file back to the state after statement 9: of the ten tables, ObjectType and System
    // remain. Statements 10 to 17 then have these eight tables to create.
    for (const char *table :
         { "Object", "Body", "Line", "Survey", "SPS", "Basemap", "BinningGrid", "Window" })
        rawExec(QStringLiteral("DROP TABLE %1").arg(table));
    rawExec("DELETE FROM ObjectType WHERE TypeId = 128"); // statement 9 must not run again
    rawExec("UPDATE System SET LastQueryNumber = 9");
    ASSERT_TRUE(manager->open()) << qPrintable(manager->lastError());
    EXPECT_EQ(tables().size(), 10);
    // Eight type rows less the deleted one make 7. An 8 would mean that the earlier statements had
    // run again, and without its row Window has no descriptor below.
    EXPECT_EQ(rawCount("SELECT count(*) FROM ObjectType"), 7);
    EXPECT_EQ(rawCount("SELECT LastQueryNumber FROM System"), 17);
    EXPECT_EQ(manager->objectType(Window), nullptr);
}

TEST_F(DBManagerLocalTest, SystemTableWithoutRowFailsWithTheDriversText)
{
    manager->close();
    // The row holds the number of the last statement that ran. With the table there but empty, the
    // store tries to create something that exists, and the opening fails as a whole instead of
    // going on with a schema of unknown state.
    rawExec("DELETE FROM System");
    QSignalSpy failed(manager, &DBManager::failed);
    EXPECT_FALSE(manager->open());
    EXPECT_TRUE(manager->lastError().contains("already exists"))
        << qPrintable(manager->lastError());
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(manager->isOpen());
}

TEST_F(DBManagerLocalTest, OpenNeedsANameAndRecordsNeedAnOpenDatabase)
{
    DBManager other;
    auto *backEnd = new DBManagerLocalImplementation(&other);
    other.setImplementation(backEnd);
    other.setDatabasePath(dir.path());
    // The back end has a folder but no database name, so opening fails. The calls after it must
    // report the closed database rather than repeat the text of this failure.
    EXPECT_FALSE(other.open());
    EXPECT_FALSE(other.lastError().isEmpty());
    EXPECT_EQ(other.object(1), nullptr);
    EXPECT_EQ(other.lastError(), "The project database is not open");
    EXPECT_EQ(other.createObject(Project, "P", -1), nullptr);
    EXPECT_TRUE(other.objects(AllTypes, -1, AnyState).isEmpty());
    EXPECT_FALSE(other.removeObject(1, true));
    EXPECT_EQ(other.lastError(), "The project database is not open");
    EXPECT_FALSE(other.isOpen());
    other.close(); // nothing to close
    // A path can be built without a database, but parent 1 cannot be looked up, so its folder is
    // missing and the name follows the root directly.
    EXPECT_EQ(other.internalPath(Line, "L", 1), dir.path() + QDir::separator() + "L");

    manager->close();
    EXPECT_FALSE(manager->isOpen());
    EXPECT_EQ(manager->object(Project, "P", -1), nullptr);
    EXPECT_EQ(manager->lastError(), "The project database is not open");
}

TEST_F(DBManagerLocalTest, CreateInsertsTheRowsOfItsType)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    // A project has no table of its own, so its Object row is the whole record. The line below
    // gets two rows, one in Object and one in Line, tied by ObjId.
    EXPECT_EQ(rawCount("SELECT count(*) FROM Object"), 1);
    const int l = manager->createObject(Line, "L", p)->objectId();
    EXPECT_EQ(rawCount(QStringLiteral("SELECT count(*) FROM Line WHERE ObjId = %1").arg(l)), 1);
    EXPECT_EQ(rawCount("SELECT count(*) FROM Object"), 2);
    EXPECT_GT(l, p);

    QSignalSpy failed(manager, &DBManager::failed);
    // Type, name and parent together must be unique. The schema enforces this, so the text that
    // arrives is the driver's.
    EXPECT_EQ(manager->createObject(Line, "L", p), nullptr);
    EXPECT_TRUE(manager->lastError().contains("UNIQUE constraint failed"))
        << qPrintable(manager->lastError());
    EXPECT_EQ(failed.count(), 1);
    EXPECT_NE(manager->createObject(Survey, "L", p), nullptr); // another type may share the name
}

TEST_F(DBManagerLocalTest, FailedTypeRowLeavesNoObjectRow)
{
    // The insert into the type's table fails, and the Object row must go with it. Left behind, it
    // would be a record without a row in the table of its type, which the store cannot read.
    rawExec("DROP TABLE Window");
    EXPECT_EQ(manager->createObject(Window, "W", -1), nullptr);
    EXPECT_TRUE(manager->lastError().contains("no such table")) << qPrintable(manager->lastError());
    EXPECT_EQ(objectRows("W"), 0);
}

TEST_F(DBManagerLocalTest, UnsafeTableNameIsRefused)
{
    manager->close();
    // The store takes the table name from ShortName when it opens, hence the close and open around
    // this change. A table name cannot be bound as a parameter and has to be part of the SQL text,
    // so it is checked before use.
    rawExec("UPDATE ObjectType SET ShortName = 'Window; DROP TABLE Object' WHERE TypeId = 128");
    ASSERT_TRUE(manager->open());
    EXPECT_EQ(manager->createObject(Window, "W", -1), nullptr);
    EXPECT_TRUE(manager->lastError().contains("Invalid table name"))
        << qPrintable(manager->lastError());
    EXPECT_EQ(objectRows("W"), 0);
    EXPECT_EQ(rawCount("SELECT count(*) FROM sqlite_master WHERE name = 'Object'"), 1);
}

TEST_F(DBManagerLocalTest, UnsafeNamesAreRefused)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    const int l = manager->createObject(Line, "L", p)->objectId();
    for (const char *name : { "", ".", "..", "a/b", "a\\b", "line\nbreak", "\x01" }) {
        SCOPED_TRACE(name);
        QSignalSpy failed(manager, &DBManager::failed);
        EXPECT_EQ(manager->createObject(Line, name, p), nullptr);
        EXPECT_EQ(manager->createCloneObject(l, name, p), nullptr);
        // Changes the cached record, so updateObject has a bad name to refuse. The name is set
        // back afterwards because the next pass clones and updates the same record.
        manager->object(l)->setName(name);
        EXPECT_FALSE(manager->updateObject(l));
        manager->object(l)->setName("L");
        // One failure each from the create, the clone and the update.
        EXPECT_EQ(failed.count(), 3);
        EXPECT_FALSE(manager->lastError().isEmpty());
    }
    EXPECT_EQ(rawCount("SELECT count(*) FROM Object"), 2);
    manager->clearCache();
    EXPECT_EQ(manager->object(l)->name(), "L");
}

TEST_F(DBManagerLocalTest, QuotesAndPlaceholdersAreStoredAsGiven)
{
    // The apostrophe would end a literal pasted into SQL, and the %1 would be filled in by a later
    // arg(). The name survives when it is bound as a value, both in the insert and in the lookup
    // by name.
    const QString name = QString::fromUtf8("it's %1 '); DROP TABLE Object; --");
    DBObject *record = manager->createObject(Project, name, -1);
    ASSERT_NE(record, nullptr) << qPrintable(manager->lastError());
    const int id = record->objectId();
    manager->clearCache();
    EXPECT_EQ(manager->object(id)->name(), name);
    EXPECT_EQ(manager->object(Project, name, -1)->objectId(), id);
}

TEST_F(DBManagerLocalTest, ObjectListsOrderAndStates)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    // Lists are grouped by type and sorted by name within a type, upper case before lower. So Body
    // "z" leads although its name is last, then come the lines B, a, b, and Window "c" ends the
    // list.
    for (const char *name : { "b", "B", "a" })
        manager->createObject(Line, name, p);
    manager->createObject(Window, "c", p);
    manager->createObject(Body, "z", p);
    manager->createObject(Line, "elsewhere", -1);
    DBObject *a = manager->object(Line, "a", p);
    a->setEnabled(false);
    // The state filters are tested after the cache is cleared, so the disabled state has to be in
    // the file by then.
    ASSERT_TRUE(manager->updateObject(a->objectId()));
    manager->clearCache();

    EXPECT_EQ(names(manager->objects(AllTypes, p, AnyState)),
              (QStringList { "z", "B", "a", "b", "c" }));
    // Types combine as bit flags, so one call can ask for several.
    EXPECT_EQ(names(manager->objects(Line | Window, p, AnyState)),
              (QStringList { "B", "a", "b", "c" }));
    EXPECT_EQ(names(manager->objects(AllTypes, p, DisabledState)), (QStringList { "a" }));
    EXPECT_EQ(names(manager->objects(AllTypes, p, EnabledState)),
              (QStringList { "z", "B", "b", "c" }));
    EXPECT_TRUE(manager->objects(AllTypes, 999, AnyState).isEmpty());
    EXPECT_TRUE(manager->objects(Survey, p, AnyState).isEmpty());
}

// A row of a type this program has no class for is no failure of the store: the lookup names it
// as unreadable, and lists of the known types never meet it.
TEST_F(DBManagerLocalTest, UnknownTypeRowsAreSkippedOrNamed)
{
    manager->close();
    rawExec("INSERT INTO ObjectType (TypeId, ShortName) VALUES ('256', 'Future')");
    rawExec("INSERT INTO Object (TypeId, ObjName, CreationTime, ModificationTime) "
            "VALUES (256, 'F', '2026-01-01 00:00:00', '2026-01-01 00:00:00')");
    ASSERT_TRUE(manager->open()) << qPrintable(manager->lastError());
    // A row in ObjectType is not enough for a descriptor; the program must also know the type.
    EXPECT_EQ(manager->objectType(ObjectType(256)), nullptr);
    // rawCount returns the first column of the first row as a number, which serves for an id as
    // well.
    const int id = rawCount("SELECT ObjId FROM Object WHERE ObjName = 'F'");
    QSignalSpy failed(manager, &DBManager::failed);
    EXPECT_EQ(manager->object(id), nullptr);
    EXPECT_EQ(failed.count(), 0);
    const DBUnreadableObject note = manager->unreadableObject(id);
    EXPECT_EQ(note.typeId, 256);
    EXPECT_EQ(note.name, "F");
    EXPECT_EQ(note.reason, QStringLiteral("Object %1 has the unknown type 256").arg(id));
    EXPECT_TRUE(manager->objects(AllTypes, -1, AnyState).isEmpty());
}

// One damaged record must not take its project down: lists leave it out, lookups find nothing,
// the store names it once (type, name, reason), and it can still be removed by its id. Mended,
// it is listed again.
TEST_F(DBManagerLocalTest, AnUnreadableRecordIsLeftOutNamedOnceAndRemovable)
{
    const QLocale saved;
    // The reasons contain numbers with group separators, such as 2,000,000, so the default locale
    // is fixed for the comparison and put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        ObjectType type;
        const char *damage; // %1: the id
        const char *mend;
        const char *reason; // %1: the id
    } cases[] = {
        { BinningGrid, "UPDATE BinningGrid SET RowCount = 2000000 WHERE ObjId = %1",
          "UPDATE BinningGrid SET RowCount = 10 WHERE ObjId = %1",
          "Binning grid 'X' has 2,000,000 rows and 0 columns: each count must lie between 0 and "
          "1,000,000" },
        { BinningGrid, "UPDATE BinningGrid SET ColumnCount = -1 WHERE ObjId = %1",
          "UPDATE BinningGrid SET ColumnCount = 0 WHERE ObjId = %1",
          "Binning grid 'X' has 0 rows and -1 columns: each count must lie between 0 and "
          "1,000,000" },
        { Survey, "DELETE FROM Survey WHERE ObjId = %1", "INSERT INTO Survey (ObjId) VALUES (%1)",
          "Object %1 has no row in the table of its type" },
    };
    const int p = manager->createObject(Project, "P", -1)->objectId();
    manager->createObject(Line, "L", p);
    manager->createObject(Window, "W", p);
    QStringList warnings;
    // A message handler is a plain function pointer, so the lambda below cannot capture. A static
    // variable can be used without a capture and leads it to this run's list.
    static QStringList *sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtWarningMsg && message.contains("cannot be read"))
                sink->append(message);
        });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.damage);
        warnings.clear();
        const int x = manager->createObject(c.type, "X", p)->objectId();
        rawExec(QString::fromLatin1(c.damage).arg(x));
        // X is still cached from its creation, and without this the damage would go unseen.
        manager->clearCache();
        QSignalSpy failed(manager, &DBManager::failed);

        // Listed twice on purpose: together with the two lookups this makes four reads that meet
        // the damaged record, yet a single warning is expected further down.
        for (int listing = 0; listing < 2; ++listing)
            EXPECT_EQ(names(manager->objects(AllTypes, p, AnyState)), (QStringList { "L", "W" }));
        EXPECT_EQ(manager->object(x), nullptr);
        EXPECT_EQ(manager->object(c.type, "X", p), nullptr);
        // Leaving out a damaged record does not count as a failure of the store, so failed stays
        // silent.
        EXPECT_EQ(failed.count(), 0) << qPrintable(manager->lastError());
        const QList<DBUnreadableObject> notes = manager->unreadableObjects(AllTypes, p, AnyState);
        ASSERT_EQ(notes.size(), 1);
        EXPECT_EQ(notes[0].objectId, x);
        EXPECT_EQ(notes[0].typeId, int(c.type));
        EXPECT_EQ(notes[0].name, "X");
        EXPECT_EQ(notes[0].parentId, p);
        // replace() leaves a reason without %1 as it is, where arg() would print a warning about
        // the missing place.
        EXPECT_EQ(notes[0].reason, QString::fromLatin1(c.reason).replace("%1", QString::number(x)));
        EXPECT_EQ(warnings.size(), 1) << qPrintable(warnings.join('\n'));
        // The filters of lists apply to the notes too.
        EXPECT_TRUE(manager->unreadableObjects(Line, p, AnyState).isEmpty());
        EXPECT_TRUE(manager->unreadableObjects(AllTypes, p, DisabledState).isEmpty());
        EXPECT_TRUE(manager->unreadableObjects(AllTypes, -1, AnyState).isEmpty());

        // The cache is not cleared after mending: the next listing must try the record again by
        // itself, and reading it drops the note.
        rawExec(QString::fromLatin1(c.mend).arg(x));
        EXPECT_EQ(names(manager->objects(AllTypes, p, AnyState)),
                  (QStringList { "L", "X", "W" }));
        EXPECT_FALSE(manager->unreadableObject(x).isValid());

        rawExec(QString::fromLatin1(c.damage).arg(x));
        // The listing above has cached the mended X. Clearing it and listing again brings the note
        // back, so the removal meets a record known to be unreadable.
        manager->clearCache();
        manager->objects(AllTypes, p, AnyState);
        // Removal must not depend on reading the record, nor on a row in its type's table, which
        // the Survey case lacks.
        EXPECT_TRUE(manager->removeObject(x, true)) << qPrintable(manager->lastError());
        EXPECT_EQ(rawCount(QStringLiteral("SELECT count(*) FROM Object WHERE ObjId = %1").arg(x)),
                  0);
        EXPECT_TRUE(manager->unreadableObjects(AllTypes, p, AnyState).isEmpty());
        EXPECT_EQ(failed.count(), 0) << qPrintable(manager->lastError());
    }
    qInstallMessageHandler(previous);
    QLocale::setDefault(saved);
}

// Only a record whose data cannot be read is named unreadable, and so offered for removal. A
// statement the driver fails (here the schema refuses it, as a lock or an I/O error would) fails
// the store and leaves the record alone; mended, it is listed again.
TEST_F(DBManagerLocalTest, ADriverFailureFailsTheStoreInsteadOfNamingTheRecord)
{
    const struct
    {
        const char *damage; // %1: the grid's id
        const char *mend;
        bool unreadable;
    } cases[] = {
        { "UPDATE BinningGrid SET RowCount = 2000000 WHERE ObjId = %1",
          "UPDATE BinningGrid SET RowCount = 10 WHERE ObjId = %1", true },
        { "ALTER TABLE BinningGrid RENAME TO Away", "ALTER TABLE Away RENAME TO BinningGrid",
          false },
        { "ALTER TABLE Object DROP COLUMN Visible",
          "ALTER TABLE Object ADD COLUMN Visible BOOLEAN DEFAULT '1'", false },
    };
    const int p = manager->createObject(Project, "P", -1)->objectId();
    manager->createObject(Line, "L", p);
    const int g = manager->createObject(BinningGrid, "G", p)->objectId();
    // Uses replace() because the ALTER TABLE statements have no %1 to fill.
    const auto withId = [g](const char *statement) {
        return QString::fromLatin1(statement).replace("%1", QString::number(g));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.damage);
        rawExec(withId(c.damage));
        manager->clearCache();
        QSignalSpy failed(manager, &DBManager::failed);

        const QStringList listed = names(manager->objects(AllTypes, p, AnyState));
        EXPECT_EQ(manager->object(g), nullptr);
        EXPECT_EQ(manager->unreadableObject(g).isValid(), c.unreadable);
        if (c.unreadable) {
            EXPECT_EQ(listed, QStringList { "L" });
            EXPECT_EQ(failed.count(), 0) << qPrintable(manager->lastError());
        } else {
            // L itself is intact, yet the list comes back empty: after a failed statement the
            // store returns nothing rather than a part that could pass for the whole.
            EXPECT_TRUE(listed.isEmpty()) << qPrintable(listed.join(' '));
            EXPECT_EQ(failed.count(), 2); // the list and the lookup
            EXPECT_FALSE(manager->lastError().isEmpty());
            EXPECT_TRUE(manager->unreadableObjects(AllTypes, p, AnyState).isEmpty());
        }

        rawExec(withId(c.mend));
        manager->clearCache();
        EXPECT_EQ(names(manager->objects(AllTypes, p, AnyState)), (QStringList { "L", "G" }));
        EXPECT_FALSE(manager->unreadableObject(g).isValid());
    }
}

TEST_F(DBManagerLocalTest, RemovalWithChildrenSignalsInOrder)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    const int l = manager->createObject(Line, "L", p)->objectId();
    const int b = manager->createObject(Body, "B", p)->objectId();
    // All three signals write into one list, which records their order across signals; separate
    // spies would give just their counts.
    QStringList events;
    QObject::connect(manager, &DBManager::aboutToRemoveObject,
                     [&](int id) { events << QStringLiteral("about %1").arg(id); });
    QObject::connect(manager, &DBManager::objectRemoved,
                     [&](int id) { events << QStringLiteral("removed %1").arg(id); });
    QObject::connect(manager, &DBManager::objectUpdated,
                     [&](int id) { events << QStringLiteral("updated %1").arg(id); });
    ASSERT_TRUE(manager->removeObject(p, true)) << qPrintable(manager->lastError());
    const QString sp = QString::number(p);
    // The children come in the order the database lists them.
    const QString first = events.value(1).mid(6);
    const QString second = first == QString::number(l) ? QString::number(b) : QString::number(l);
    // With ids 1 for the project and 2 and 3 for its children, the order is: about 1, about 2,
    // removed 2, updated 1, about 3, removed 3, updated 1, removed 1. The project is announced
    // first and goes last, so it still exists while its children are removed.
    EXPECT_EQ(
        events,
        (QStringList { "about " + sp, "about " + first, "removed " + first, "updated " + sp,
                       "about " + second, "removed " + second, "updated " + sp, "removed " + sp }));
    EXPECT_EQ(rawCount("SELECT count(*) FROM Object"), 0);
    EXPECT_EQ(rawCount("SELECT count(*) FROM Line"), 0);
    EXPECT_EQ(rawCount("SELECT count(*) FROM Body"), 0);
}

TEST_F(DBManagerLocalTest, RemovalOfAMissingIdFailsWithAnEmptyText)
{
    QSignalSpy about(manager, &DBManager::aboutToRemoveObject);
    QSignalSpy failed(manager, &DBManager::failed);
    // aboutToRemoveObject is sent even though there is no such record, so a slot on it cannot
    // count on objectRemoved to follow.
    EXPECT_FALSE(manager->removeObject(4242, true));
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(manager->lastError(), "");
}

TEST_F(DBManagerLocalTest, ContainerRemovedWithoutChildrenLeavesThem)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    manager->createObject(Line, "L", p);
    ASSERT_TRUE(manager->removeObject(p, false));
    // The one row left is the line, which keeps the id of a parent that is gone.
    EXPECT_EQ(rawCount("SELECT count(*) FROM Object"), 1);
    EXPECT_EQ(manager->object(p), nullptr);
}

// Whoever removed a record may still name its id: no later record gets it, a child's neither.
TEST_F(DBManagerLocalTest, RemovedIdsAreNotGivenAgain)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    const int l = manager->createObject(Line, "L", p)->objectId();
    ASSERT_TRUE(manager->removeObject(p, true)) << qPrintable(manager->lastError());
    // Compared with the line's id, the highest given so far. SQLite by default takes one more than
    // the highest id still in the table, which in the emptied table would start from 1 again.
    EXPECT_GT(manager->createObject(Project, "Q", -1)->objectId(), l);
}

TEST_F(DBManagerLocalTest, WritesAndRemovalsAreAtomic)
{
    const int l = manager->createObject(Line, "L", -1)->objectId();
    // The triggers refuse changes in Line but not in Object. ABORT undoes just the statement it
    // stops, so a change already made to Object goes back only if the store runs both in one
    // transaction and rolls it back.
    rawExec("CREATE TRIGGER noUpdate BEFORE UPDATE ON Line BEGIN SELECT RAISE(ABORT, 'no update'); "
            "END");
    rawExec("CREATE TRIGGER noDelete BEFORE DELETE ON Line BEGIN SELECT RAISE(ABORT, 'no delete'); "
            "END");
    manager->object(l)->setName("Renamed");
    EXPECT_FALSE(manager->updateObject(l));
    EXPECT_TRUE(manager->lastError().contains("no update"));
    EXPECT_EQ(objectRows("L"), 1);
    EXPECT_FALSE(manager->removeObject(l, true));
    EXPECT_TRUE(manager->lastError().contains("no delete"));
    EXPECT_EQ(objectRows("L"), 1);
}

TEST_F(DBManagerLocalTest, InternalPaths)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    const QChar s = QDir::separator();
    // A path is made of the root, the parent's folder, a folder for the type and the name. The
    // type folder is "2D Lines" for a line and empty for a body, hence the two separators in a
    // row; a project at the top has none.
    EXPECT_EQ(manager->internalPath(Body, "b", p), dir.path() + s + "P" + s + s + "b");
    EXPECT_EQ(manager->internalPath(Line, "L", p), dir.path() + s + "P" + s + "2D Lines" + s + "L");
    EXPECT_EQ(manager->internalPath(Project, "Q", -1), dir.path() + s + "Q");
    EXPECT_EQ(manager->internalPath(p), dir.path() + s + "P");
    // An unknown id and a name that would lead to another folder both give an empty path, so
    // callers have to test for it before using the result.
    EXPECT_EQ(manager->internalPath(999), "");
    EXPECT_EQ(manager->internalPath(Line, "..", p), "");
    EXPECT_EQ(manager->internalPath(Line, "a/b", p), "");
}

TEST_F(DBManagerLocalTest, OtherThreadsUseTheirOwnConnection)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    manager->createObject(Line, "L", p);
    // With an empty cache the other thread has to query the database, and a Qt connection may be
    // used only in the thread that made it.
    manager->clearCache();
    manager->setSafeMode(true);
    int seen = 0;
    DBObject *created = nullptr;
    std::thread other([&] {
        seen = manager->objects(AllTypes, p, AnyState).size();
        created = manager->createObject(Line, "M", p);
    });
    // seen and created are written by the other thread without a lock; they may be read once it
    // has been joined.
    other.join();
    EXPECT_EQ(seen, 1);
    ASSERT_NE(created, nullptr) << qPrintable(manager->lastError());
    EXPECT_EQ(objectRows("M"), 1);
}

namespace {

// A thread that runs a function; built in place, so that a later one can take the same address.
class WorkThread : public QThread
{
public:
    explicit WorkThread(std::function<void()> work)
        : m_work(std::move(work))
    { }

protected:
    void run() override { m_work(); }

private:
    std::function<void()> m_work;
};

// At file level because keepWarning, installed as a plain function pointer, has no other way to
// reach it. The test empties it before use.
QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << text;
}

} // namespace

// A finished thread's clone goes with its statements, in that thread; a later thread at the
// same address then gets a clone of its own instead of the finished one's.
TEST_F(DBManagerLocalTest, AFinishedThreadsCloneGoesAndALaterThreadAtItsAddressGetsItsOwn)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    manager->createObject(Line, "L", p);
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    // Both threads are built in this buffer and so have the same address. A store that knew a
    // clone by its thread's address alone would give the second thread the first one's connection.
    alignas(WorkThread) unsigned char place[sizeof(WorkThread)];
    const struct
    {
        const char *name;
        // The lines seen before the run adds its own: L in the first, L and M in the second.
        int seen;
    } runs[] = { { "M", 1 }, { "N", 2 } };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        manager->clearCache();
        int seen = 0;
        DBObject *created = nullptr;
        auto *thread = new (place) WorkThread([&] {
            seen = manager->objects(Line, p, AnyState).size();
            created = manager->createObject(Line, run.name, p);
        });
        thread->start();
        // A QThread must not be destroyed while it runs. Placement new also leaves the destructor
        // to be called by hand, which frees the buffer for the next pass.
        thread->wait();
        thread->~WorkThread();
        EXPECT_EQ(seen, run.seen);
        EXPECT_NE(created, nullptr) << qPrintable(manager->lastError());
        EXPECT_EQ(objectRows(run.name), 1);
        // Clones are recognised by "@thread" in their connection names; none may be left once the
        // thread has finished.
        EXPECT_EQ(QSqlDatabase::connectionNames().filter(QStringLiteral("@thread")), QStringList());
    }
    qInstallMessageHandler(previous);
    // Qt warns when a connection is used from the wrong thread or removed while queries still use
    // it, so an empty list shows that the clone was taken down in order.
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join(QLatin1Char('\n')));
}

TEST_F(DBManagerLocalTest, DescriptorsReplacedByReopeningStayValid)
{
    // Opening replaces the descriptors, but a caller may still hold an old pointer, which has to
    // stay readable.
    const DBObjectType *before = manager->objectType(Line);
    reopen();
    EXPECT_EQ(before->shortName(), "Line");
    EXPECT_NE(manager->objectType(Line), nullptr);
}

// A store that owns its file alone keeps it locked while open; records still round-trip, and
// the file is free again after close().
TEST_F(DBManagerLocalTest, ExclusiveStoreHoldsItsFileUntilClosed)
{
    manager->close();
    // Set while the store is closed, so that it takes effect with the opening that follows.
    local->setExclusive(true);
    ASSERT_TRUE(manager->open()) << qPrintable(manager->lastError());
    const int id = manager->createObject(Project, "P", -1)->objectId();
    manager->clearCache();
    ASSERT_NE(manager->object(id), nullptr);
    EXPECT_EQ(manager->object(id)->name(), "P");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        // Without a waiting time the query below fails at once on the locked file instead of
        // retrying for seconds.
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        other.setDatabaseName(databaseFile());
        // Opening succeeds despite the lock, because SQLite does not read the file until the first
        // statement.
        ASSERT_TRUE(other.open());
        QSqlQuery query(other);
        EXPECT_FALSE(query.exec("SELECT count(*) FROM Object"));
    }
    // The block above has ended the query and the connection object; removing a connection still
    // in use makes Qt warn.
    QSqlDatabase::removeDatabase("other");
    manager->close();
    // The raw connection is first opened here, after close(), so it meets no lock.
    EXPECT_EQ(rawCount("SELECT count(*) FROM Object WHERE ObjName = 'P'"), 1);
}
