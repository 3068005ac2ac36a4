/*
 * Tests what the store does above the level of SQL: display paths, the factories for records and
 * types, the cache, cloning, the type registry and the rule for names. Where a state cannot be
 * reached through the facade, a test writes it with rawExec and clears the cache, so that the next
 * lookup reads the file.
 */
#include "storefixture.h"

#include <dbline.h>
#include <dbobjecttype.h>
#include <dbwindow.h>

#include <QSignalSpy>

using namespace DBNameSpace;

class DBManagerImplementationTest : public StoreFixture
{
};

TEST_F(DBManagerImplementationTest, DisplayPaths)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    const int l = manager->createObject(Line, "L", p)->objectId();
    const int w = manager->createObject(Window, "W", l)->objectId();
    // No record has the id 999; creating a child does not require its parent to exist.
    const int orphan = manager->createObject(Line, "Orphan", 999)->objectId();
    const int a = manager->createObject(Project, "A", -1)->objectId();
    const int b = manager->createObject(Project, "B", a)->objectId();
    // Closes a loop, A under B and B under A. The path of B must still end: it climbs to A, meets
    // B again and stops, which gives "/A/B".
    rawExec(QStringLiteral("UPDATE Object SET ParentId = %1 WHERE ObjId = %2").arg(b).arg(a));
    manager->clearCache();

    const struct
    {
        int id;
        const char *expected;
    } cases[] = { { p, "P" }, { l, "/P/L" },        { w, "/P/L/W" },
                  { -1, "" }, { orphan, "Orphan" }, { b, "/A/B" } };
    // A record whose path has a single part is shown by its bare name, be it a root such as P or
    // an orphan whose parent is not found; longer paths begin with a slash.
    for (const auto &c : cases)
        EXPECT_EQ(manager->databasePath(c.id), c.expected) << c.id;
}

TEST_F(DBManagerImplementationTest, FactoriesKnowOnlyTheEightTypes)
{
    EXPECT_EQ(local->createClassObject(ObjectType(3), 5), nullptr);
    EXPECT_EQ(local->createClassObjectType(ObjectType(256)), nullptr);
    EXPECT_EQ(local->createClassObject(AllTypes, 5), nullptr);
}

TEST_F(DBManagerImplementationTest, ClearCacheMakesTheNextLookupReadAgain)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    // The new name exists in the cached record alone, as updateObject is not called, so clearing
    // the cache loses it.
    manager->object(p)->setName("changed but not written");
    manager->clearCache();
    EXPECT_EQ(manager->object(p)->name(), "P");
    EXPECT_EQ(manager->object(Project, "P", -1)->objectId(), p);
}

TEST_F(DBManagerImplementationTest, CloneCopiesTheContent)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    auto *line = create<DBLine>(Line, "L", p);
    line->setTraceCount(42);
    line->setEnabled(false);
    ASSERT_TRUE(manager->updateObject(line->objectId()));
    QSignalSpy updated(manager, &DBManager::objectUpdated);
    auto *clone = dynamic_cast<DBLine *>(manager->createCloneObject(line->objectId(), "L copy", p));
    ASSERT_NE(clone, nullptr) << qPrintable(manager->lastError());
    EXPECT_NE(clone->objectId(), line->objectId());
    EXPECT_EQ(clone->name(), "L copy");
    EXPECT_EQ(clone->traceCount(), 42);
    EXPECT_FALSE(clone->isEnabled());
    EXPECT_EQ(updated.count(), 2); // the clone, then its project
    // The id outlives the cache, so the clone is looked up afresh and its trace count comes from
    // the file.
    const int cloneId = clone->objectId();
    manager->clearCache();
    EXPECT_EQ(dynamic_cast<DBLine *>(manager->object(cloneId))->traceCount(), 42);
    EXPECT_EQ(manager->createCloneObject(12345, "none", p), nullptr);
}

TEST_F(DBManagerImplementationTest, CloneWhoseFinalUpdateFailsGivesNull)
{
    // The trigger lets inserts pass and refuses an update that writes 'boom'. The clone's row can
    // therefore be created, and the failure comes when the copied content is written to it.
    rawExec("CREATE TRIGGER refuse BEFORE UPDATE ON Window WHEN NEW.Data = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END");
    auto *window = create<DBWindow>(Window, "W", -1);
    // Set in memory and not written, or the trigger would refuse the source record itself.
    window->setData("boom");
    QSignalSpy failed(manager, &DBManager::failed);
    EXPECT_EQ(manager->createCloneObject(window->objectId(), "W2", -1), nullptr);
    EXPECT_TRUE(manager->lastError().contains("refused by trigger"))
        << qPrintable(manager->lastError());
    EXPECT_EQ(failed.count(), 1);
    // The clone's record was created and stays.
    EXPECT_NE(manager->object(Window, "W2", -1), nullptr);
}

TEST_F(DBManagerImplementationTest, TypeQueriesOfTheRegistry)
{
    EXPECT_EQ(manager->typeName(Line, RussianNameSpace::Nominative, 1), "2D Line");
    EXPECT_EQ(manager->typeNames(BinningGrid, RussianNameSpace::Genitive), "Binning Grids");
    EXPECT_FALSE(manager->icon(Survey).isNull());
    EXPECT_TRUE(manager->icon(Body).isNull());
    // Types nobody registered give empty answers.
    EXPECT_EQ(manager->typeName(ObjectType(3), RussianNameSpace::Nominative, 1), "");
    EXPECT_TRUE(manager->icon(ObjectType(3)).isNull());
}

TEST_F(DBManagerImplementationTest, NameRule)
{
    // Refused are the empty name, "." and "..", both kinds of slash, and control characters up to
    // \x7f. Dots are otherwise fine, so "..." and ".x" pass.
    const struct
    {
        const char *name;
        bool valid;
    } cases[] = { { "", false },     { ".", false },    { "..", false }, { "a/b", false },
                  { "a\\b", false }, { "a\nb", false }, { "\t", false }, { "a\x7f", false },
                  { "...", true },   { ".x", true },    { "a b", true }, { "O'Brien", true },
                  { "%1", true },    { "Проект", true } };
    for (const auto &c : cases)
        EXPECT_EQ(DBManagerImplementation::isValidName(QString::fromUtf8(c.name)), c.valid)
            << c.name;
}
