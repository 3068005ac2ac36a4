// One table of store behaviour, run on the local back end and on the server back end through a
// real server process.
#include "dbserverfixture.h"

#include <dbbasemap.h>
#include <dbbinninggrid.h>
#include <dbbody.h>
#include <dbline.h>
#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbmanagerremoteimplementation.h>
#include <dbnetworkclient.h>
#include <dbobjecttype.h>
#include <dbprojecttype.h>
#include <dburlquery.h>
#include <dbwindow.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace DBNameSpace;

namespace {

enum class Kind { Local, Remote };

// Null when the server could not be started or signed in to; the remote tests then fail in SetUp()
// while the local ones still run.
DBServerFixture *sharedServer = nullptr;

// Holds what careless quoting or escaping would break: SQL and double quotes, a QString::arg()
// placeholder, URL separators, a percent escape, Cyrillic letters and a line break.
const QString awkward = QString::fromUtf8("it's %1 &=+#%25 Проект\n\"q\"");

QStringList names(const QList<DBObject *> &records)
{
    QStringList result;
    for (const DBObject *record : records)
        result << record->name();
    return result;
}

// Turns a record into the key and value pairs it writes to a URL, so that two records can be
// compared field by field without a comparison for each type.
QList<DBUrlQuery::Item> itemsWithout(const DBObject *o, const QStringList &skipped)
{
    QUrl url;
    o->writeToUrl(url);
    QList<DBUrlQuery::Item> items = DBUrlQuery::items(url);
    // Runs backwards, so that a removal doesn't shift the items still to be checked.
    for (int i = items.size() - 1; i >= 0; --i) {
        if (skipped.contains(items.at(i).first))
            items.removeAt(i);
    }
    return items;
}

} // namespace

// Runs each test body once per back end. The server process and the client's sign-in are shared by
// the whole suite, while the manager, the folder and the project are new for each test.
class ContractTest : public ::testing::TestWithParam<Kind>
{
public:
    static void SetUpTestSuite()
    {
        // Comes before the client signs in, so that the run works on settings of its own.
        useTemporaryClientSettings();
        sharedServer = new DBServerFixture;
        if (!sharedServer->start() || !sharedServer->signInClient()) {
            std::fprintf(stderr, "server fixture: %s\n", qPrintable(sharedServer->error()));
            delete sharedServer;
            sharedServer = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        // The client goes first, while the server it is connected to still runs.
        DBNetworkClient::deleteInstance();
        delete sharedServer;
        sharedServer = nullptr;
    }

protected:
    void SetUp() override
    {
        manager = std::make_unique<DBManager>();
        if (GetParam() == Kind::Local) {
            auto *local = new DBManagerLocalImplementation(manager.get());
            local->setDatabaseName(QStringLiteral("contract.sqlite"));
            manager->setImplementation(local);
        } else {
            // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs on a
            // manager without a back end.
            ASSERT_NE(sharedServer, nullptr) << "no server";
            manager->setImplementation(new DBManagerRemoteImplementation(manager.get()));
        }
        manager->setDatabasePath(dir.path());
        ASSERT_TRUE(manager->open()) << qPrintable(manager->lastError());
        // Every test works under a project of its own: the server's database is shared.
        project = manager->createObject(Project, QUuid::createUuid().toString(QUuid::Id128), -1);
        ASSERT_NE(project, nullptr) << qPrintable(manager->lastError());
        p = project->objectId();
    }

    // Uses EXPECT, since ASSERT can't be used in a function that returns a value. The failure is
    // reported, but the caller still gets null.
    DBObject *create(ObjectType type, const QString &name, int parent)
    {
        DBObject *record = manager->createObject(type, name, parent);
        EXPECT_NE(record, nullptr) << qPrintable(name) << ": " << qPrintable(manager->lastError());
        return record;
    }

    // Declared before the manager and so destroyed after it: the folder is removed only when the
    // manager is gone.
    QTemporaryDir dir;
    std::unique_ptr<DBManager> manager;
    DBObject *project = nullptr;
    int p = -1;
};

TEST_P(ContractTest, RegistryAndReopen)
{
    const DBObjectType *line = manager->objectType(Line);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->shortName(), "Line");
    EXPECT_EQ(manager->objectType(Sps)->shortName(), "SPS");
    const auto *projectType = dynamic_cast<const DBProjectType *>(manager->objectType(Project));
    ASSERT_NE(projectType, nullptr);
    EXPECT_EQ(projectType->childTypes().size(), 7);
    EXPECT_TRUE(manager->isOpen());
    // Opening an open database has to succeed and must leave the descriptor pointer taken above
    // usable.
    ASSERT_TRUE(manager->open());
    EXPECT_EQ(line->shortName(), "Line"); // earlier descriptors stay valid
    EXPECT_EQ(manager->objectType(Line)->shortName(), "Line");
}

TEST_P(ContractTest, RecordCallsNeedAnOpenDatabase)
{
    manager->close();
    // With the cache emptied, the lookup below can't be answered from a record loaded while the
    // database was open.
    manager->clearCache();
    EXPECT_FALSE(manager->isOpen());
    EXPECT_EQ(manager->object(p), nullptr);
    EXPECT_EQ(manager->lastError(), "The project database is not open");
    EXPECT_EQ(manager->createObject(Line, "L", p), nullptr);
    ASSERT_TRUE(manager->open());
    EXPECT_NE(manager->object(p), nullptr);
}

TEST_P(ContractTest, EveryTypeIsCreatedOnceAndBadNamesAreRefused)
{
    // All seven records are named "x" under one parent, which shows that a name has to be unique
    // only within its type.
    for (ObjectType type : { Body, Line, Survey, Sps, Basemap, BinningGrid, Window }) {
        DBObject *record = create(type, "x", p);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->type(), type);
        EXPECT_EQ(record->parentId(), p);
        EXPECT_TRUE(record->creationTime().isValid());
        // Created after the first record, so it counts just the refused duplicate.
        QSignalSpy failed(manager.get(), &DBManager::failed);
        EXPECT_EQ(manager->createObject(type, "x", p), nullptr);
        EXPECT_EQ(failed.count(), 1);
        EXPECT_FALSE(manager->lastError().isEmpty());
    }
    for (const char *name : { "", ".", "..", "a/b", "a\\b", "tab\there" }) {
        EXPECT_EQ(manager->createObject(Line, name, p), nullptr) << name;
        EXPECT_FALSE(manager->lastError().isEmpty());
    }
    // Seven records, one for each type, show that neither the duplicates nor the bad names left
    // anything behind.
    EXPECT_EQ(manager->objects(AllTypes, p, AnyState).size(), 7);
}

TEST_P(ContractTest, Lookups)
{
    const int l = create(Line, "L", p)->objectId();
    // Emptied before each kind of lookup, by id and by name, so that each has to go to the store.
    manager->clearCache();
    ASSERT_NE(manager->object(l), nullptr);
    EXPECT_EQ(manager->object(l)->name(), "L");
    manager->clearCache();
    ASSERT_NE(manager->object(Line, "L", p), nullptr);
    EXPECT_EQ(manager->object(Line, "L", p)->objectId(), l);
    // A record that isn't there is an answer, not an error: null without a failed signal. The last
    // two lookups show that the type must match and that "l" is not "L".
    QSignalSpy failed(manager.get(), &DBManager::failed);
    EXPECT_EQ(manager->object(999999), nullptr);
    EXPECT_EQ(manager->object(Survey, "L", p), nullptr);
    EXPECT_EQ(manager->object(Line, "l", p), nullptr);
    EXPECT_EQ(failed.count(), 0);
}

TEST_P(ContractTest, ListsByMaskStateAndOrder)
{
    for (const char *name : { "b", "B", "a" })
        create(Line, name, p);
    create(Window, "c", p);
    create(Body, "z", p);
    DBObject *a = manager->object(Line, "a", p);
    a->setEnabled(false);
    // setEnabled() changes the record in memory; the update stores it, so the lists by state below
    // still see it after the cache is emptied.
    ASSERT_TRUE(manager->updateObject(a->objectId()));
    const int empty = create(Project, QUuid::createUuid().toString(QUuid::Id128), -1)->objectId();
    manager->clearCache();
    // Records come grouped by type, then by name with capitals first: the body "z" leads, the
    // lines follow as "B", "a", "b", and the window "c" is last.
    EXPECT_EQ(names(manager->objects(AllTypes, p, AnyState)),
              (QStringList { "z", "B", "a", "b", "c" }));
    EXPECT_EQ(names(manager->objects(Line | Window, p, AnyState)),
              (QStringList { "B", "a", "b", "c" }));
    EXPECT_EQ(names(manager->objects(AllTypes, p, DisabledState)), (QStringList { "a" }));
    EXPECT_EQ(names(manager->objects(AllTypes, p, EnabledState)),
              (QStringList { "z", "B", "b", "c" }));
    QSignalSpy failed(manager.get(), &DBManager::failed);
    // An empty project gives an empty list and no failed signal, so callers can't take an empty
    // result for an error.
    EXPECT_TRUE(manager->objects(AllTypes, empty, AnyState).isEmpty());
    EXPECT_EQ(failed.count(), 0);
}

TEST_P(ContractTest, UpdatesRoundTripEveryType)
{
    auto *body = dynamic_cast<DBBody *>(create(Body, "body", p));
    body->setData(awkward);
    body->setDataType(JobBody);
    auto *line = dynamic_cast<DBLine *>(create(Line, "line", p));
    DatasetHeader header;
    DatasetHeaderWord word;
    word.setName(awkward);
    word.setPosition(-1);
    // The numbers here and below are extremes, such as 1e300, far beyond float range, or inexact
    // in binary, such as 0.1 and 1/3, so a back end that rounds or narrows them is caught.
    word.setMinimum(-1e300);
    header.append(word);
    line->setHeader(header);
    line->setFileName(awkward);
    line->setAmplitude(std::numeric_limits<float>::max());
    line->setHistogram(DatasetTraceDataHistogram({ -1, 0.1f, 1e30f }));
    auto *grid = dynamic_cast<DBBinningGrid *>(create(BinningGrid, "grid", p));
    grid->setCellSize(QSizeF(0.1, 1e300));
    grid->setRotationAngle(1.0 / 3);
    auto *basemap = dynamic_cast<DBBasemap *>(create(Basemap, "basemap", p));
    basemap->setVertexes({ QPointF(1e-300, -2) });
    auto *window = dynamic_cast<DBWindow *>(create(Window, "window", p));
    window->setData(awkward);
    window->setVisible(false);
    QList<DBObject *> records = {
        body, line, grid, basemap, window, create(Survey, "survey", p), create(Sps, "sps", p)
    };
    QMap<int, QList<DBUrlQuery::Item>> expected;
    for (DBObject *record : records) {
        // The first nine characters of the text are "it's %1 &", so "line" becomes "lineit's %1
        // &". The line break further on stays out of the name.
        record->setName(record->name() + awkward.left(9)); // quotes and placeholders in names
        ASSERT_TRUE(manager->updateObject(record->objectId())) << qPrintable(manager->lastError());
        // Keeps values, not record pointers, so the comparison holds after the cache is emptied.
        // The modification time is left out, so a difference in it alone doesn't fail the test.
        expected.insert(record->objectId(), itemsWithout(record, { "modificationTime" }));
    }
    manager->clearCache();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        DBObject *back = manager->object(it.key());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(itemsWithout(back, { "modificationTime" }), it.value()) << it.key();
    }
}

TEST_P(ContractTest, RenameOntoAnExistingNameFails)
{
    create(Line, "one", p);
    const int two = create(Line, "two", p)->objectId();
    // Only the record in memory has the new name at this point. After the refused update the cache
    // is emptied, so that the name checked is the stored one.
    manager->object(two)->setName("one");
    EXPECT_FALSE(manager->updateObject(two));
    manager->clearCache();
    EXPECT_EQ(manager->object(two)->name(), "two");
}

TEST_P(ContractTest, RemovalCloneAndDisplayPath)
{
    const int l = create(Line, "L", p)->objectId();
    const int w = create(Window, "W", l)->objectId();
    create(Body, "B", p);
    // The path is built from names, from the project down: the window lies under line "L", not
    // directly under the project.
    EXPECT_EQ(manager->databasePath(w), "/" + project->name() + "/L/W");
    auto *clone = manager->createCloneObject(l, "L2", p);
    ASSERT_NE(clone, nullptr) << qPrintable(manager->lastError());
    EXPECT_EQ(clone->type(), Line);
    QSignalSpy failed(manager.get(), &DBManager::failed);
    // Unlike a lookup, removing an id that doesn't exist counts as a failure and emits the signal
    // once.
    EXPECT_FALSE(manager->removeObject(999999, true));
    EXPECT_EQ(failed.count(), 1);
    // Removing the project must take the records below it along, which the lookup of the line and
    // the empty list confirm.
    ASSERT_TRUE(manager->removeObject(p, true)) << qPrintable(manager->lastError());
    manager->clearCache();
    EXPECT_EQ(manager->object(p), nullptr);
    EXPECT_EQ(manager->object(l), nullptr);
    EXPECT_TRUE(manager->objects(AllTypes, p, AnyState).isEmpty());
}

// The lambda names the variants, so a test appears as BackEnds/ContractTest.Lookups/Remote and can
// be picked by back end with a filter.
INSTANTIATE_TEST_SUITE_P(BackEnds, ContractTest, ::testing::Values(Kind::Local, Kind::Remote),
                         [](const ::testing::TestParamInfo<Kind> &info) {
                             return info.param == Kind::Local ? "Local" : "Remote";
                         });
