/*
 * Exercises the manager that hands out one cached wrapper per stored object and reports opening,
 * closing and removal through signals. The tests create objects, mostly under a parent id, and
 * then look at pointers, signal counts or the order of events. The wrapper cache and the current
 * project id are shared state: removal and clear() drop wrappers, so ids are kept and objects
 * looked up again afterwards. The fixture's store can also refuse updates, which shows what
 * happens to an edit that isn't stored.
 */
#include "hubfixture.h"

#include <dbbinninggrid.h>
#include <dbmanager.h>
#include <hubbody.h>
#include <hubsps.h>

#include <QSignalSpy>
#include <QStringList>

using HubObjectManagerTest = HubFixture;

TEST_F(HubObjectManagerTest, OneWrapperPerIdAcrossLookups)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    ASSERT_TRUE(project);
    HubObject *body = create(DBNameSpace::Body, QStringLiteral("B"), project->objectId());
    HubObject *window = create(DBNameSpace::Window, QStringLiteral("W"), project->objectId());
    ASSERT_TRUE(body && window);

    // Pointers are compared: both lookups, by id and by type, name and parent, must return the
    // wrapper that create() gave, not a second one for the same record.
    EXPECT_EQ(manager->object(project->objectId()), project);
    EXPECT_EQ(manager->object(DBNameSpace::Body, QStringLiteral("B"), project->objectId()), body);
    EXPECT_EQ(manager->object(DBNameSpace::Body, QStringLiteral("none"), project->objectId()),
              nullptr);
    const QList<HubObject *> children =
        manager->objects(DBNameSpace::AllTypes, project->objectId(), DBNameSpace::AnyState);
    EXPECT_EQ(children, (QList<HubObject *> { body, window }));
    EXPECT_NE(dynamic_cast<HubBody *>(body), nullptr);
    EXPECT_EQ(manager->object(987654), nullptr);
}

TEST_F(HubObjectManagerTest, ObjectIsNullOnceTheStoreLostTheRecord)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    const int id = project->objectId();
    // Removed behind the manager's back: the wrapper stays cached, the lookup must not give it.
    manager->dbManager()->blockSignals(true);
    ASSERT_TRUE(manager->dbManager()->removeObject(id, true));
    manager->dbManager()->blockSignals(false);
    EXPECT_EQ(manager->object(id), nullptr);
}

TEST_F(HubObjectManagerTest, SecondInstanceKeepsTheFirstPath)
{
    // The path argument counts only for the first call; a later one returns the existing manager
    // and leaves its database path alone.
    EXPECT_EQ(HubObjectManager::instance(dir.filePath(QStringLiteral("other"))), manager);
    EXPECT_EQ(manager->databasePath(), databasePath);
}

TEST_F(HubObjectManagerTest, RemovingTheCurrentProjectResetsItBeforeReceiversHear)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    const int id = project->objectId();
    create(DBNameSpace::Body, QStringLiteral("B"), id);
    manager->setCurrentProjectId(id);
    // Both start at values that fail the checks below, so the test can't pass if the slot never
    // runs for the project.
    int seenCurrent = 0;
    bool seenWrapper = true;
    QObject::connect(manager, &HubObjectManager::objectRemoved, [&](int removed) {
        if (removed != id)
            return;
        seenCurrent = manager->currentProjectId();
        seenWrapper = manager->object(id) != nullptr;
    });
    QSignalSpy about(manager, &HubObjectManager::aboutToRemoveObject);
    QSignalSpy removed(manager, &HubObjectManager::objectRemoved);
    ASSERT_TRUE(manager->removeObject(id));
    QCoreApplication::processEvents();
    EXPECT_EQ(seenCurrent, -1);
    EXPECT_FALSE(seenWrapper);
    EXPECT_EQ(removed.count(), 2) << "the project and its body";
    EXPECT_EQ(about.count(), 2);
}

TEST_F(HubObjectManagerTest, OpenSignalsOnlySuccessAndCloseAlwaysSignals)
{
    HubObject *project = createWithFolder(DBNameSpace::Project, QStringLiteral("P"));
    HubObject *sps = createWithFolder(DBNameSpace::Sps, QStringLiteral("S"), project->objectId());
    ASSERT_TRUE(sps);
    // The foreign file under the set's own file name makes opening fail, which gives an object
    // that exists but can't be opened.
    writeForeignFile(static_cast<HubSps *>(sps)->internalPath() + QStringLiteral("/S.r"));
    QSignalSpy opened(manager, &HubObjectManager::objectOpened);
    QSignalSpy aboutToClose(manager, &HubObjectManager::aboutToCloseObject);
    QSignalSpy closed(manager, &HubObjectManager::objectClosed);

    manager->openObject(sps->objectId());
    EXPECT_EQ(opened.count(), 0);
    // The set never opened, yet closing it still emits both signals, so receivers must cope with a
    // close that had no open before it.
    manager->closeObject(sps->objectId());
    EXPECT_EQ(aboutToClose.count(), 1);
    EXPECT_EQ(closed.count(), 1);

    manager->openObject(project->objectId());
    manager->openObject(project->objectId());
    EXPECT_EQ(opened.count(), 2) << "opening again is not tested by the manager";
}

TEST_F(HubObjectManagerTest, AnnouncedObjectIsOpenedWhenClosedAndSignalledOnlyWhenOpen)
{
    HubObject *project = createWithFolder(DBNameSpace::Project, QStringLiteral("P"));
    HubObject *sps = createWithFolder(DBNameSpace::Sps, QStringLiteral("S"), project->objectId());
    ASSERT_TRUE(sps);
    writeForeignFile(static_cast<HubSps *>(sps)->internalPath() + QStringLiteral("/S.r"));
    HubObject *opened = createWithFolder(DBNameSpace::Project, QStringLiteral("Q"));
    // Opened on the wrapper itself, so the manager has emitted nothing for it yet and
    // announceOpened() has to.
    ASSERT_TRUE(opened->open());
    struct Case
    {
        int id;
        bool signalled;
    };
    // In order: a closed project that gets opened, one already open, a set whose foreign file
    // keeps it from opening, and an id without an object.
    const Case cases[] = { { project->objectId(), true },
                           { opened->objectId(), true },
                           { sps->objectId(), false },
                           { 987654, false } };
    for (const Case &c : cases) {
        QSignalSpy signalled(manager, &HubObjectManager::objectOpened);
        manager->announceOpened(c.id);
        EXPECT_EQ(signalled.count(), c.signalled ? 1 : 0) << c.id;
        if (c.signalled) {
            EXPECT_TRUE(manager->object(c.id)->isOpen()) << c.id;
        }
    }
}

TEST_F(HubObjectManagerTest, ClearDeletesWrappersSilently)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    const int id = project->objectId();
    // An open, current project gives clear() something to close and reset; otherwise the silence
    // checked below would prove nothing.
    manager->openObject(id);
    manager->setCurrentProjectId(id);
    QSignalSpy aboutToClose(manager, &HubObjectManager::aboutToCloseObject);
    QSignalSpy closed(manager, &HubObjectManager::objectClosed);
    QSignalSpy removed(manager, &HubObjectManager::objectRemoved);
    manager->clear();
    EXPECT_EQ(aboutToClose.count() + closed.count() + removed.count(), 0);
    EXPECT_EQ(manager->currentProjectId(), -1);
    // clear() has deleted the old wrapper, so the pointer taken before it must not be used; the id
    // is still valid because the record stays in the store.
    HubObject *again = manager->object(id);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isOpen()) << "a new wrapper after clear()";
}

TEST_F(HubObjectManagerTest, FactoryBuildsOnlyObjectTypes)
{
    // Types are flags that can be combined, as Line | Survey is elsewhere in these tests: 0 sets
    // none and 3 sets two at once, so neither names one class to build.
    for (int type : { 0, 3, 255, 256, -1 })
        EXPECT_EQ(HubObjectManager::createWrapper(type, 1), nullptr) << type;
}

TEST_F(HubObjectManagerTest, ForwardsToTheStore)
{
    EXPECT_EQ(manager->dbManager(), DBManager::instance());
    EXPECT_TRUE(manager->isOpen());
    EXPECT_EQ(manager->internalPath(DBNameSpace::Project, QStringLiteral("P"), -1),
              manager->dbManager()->internalPath(DBNameSpace::Project, QStringLiteral("P"), -1));
    EXPECT_EQ(manager->typeName(DBNameSpace::Sps, RussianNameSpace::Nominative, 1),
              manager->dbManager()->typeName(DBNameSpace::Sps, RussianNameSpace::Nominative, 1));
    EXPECT_EQ(manager->objectType(DBNameSpace::Line),
              manager->dbManager()->objectType(DBNameSpace::Line));
}

TEST_F(HubObjectManagerTest, ObjectNamesAreThoseOfTheTypesUnderTheParent)
{
    HubObject *first = create(DBNameSpace::Project, QStringLiteral("P1"));
    create(DBNameSpace::Project, QStringLiteral("P2"));
    const int id = first->objectId();
    create(DBNameSpace::Line, QStringLiteral("L1"), id);
    HubObject *off = create(DBNameSpace::Line, QStringLiteral("L2"), id);
    // Changed on the wrapper first, then written by updateObject(), so the disabled state is in
    // the store when the names are read.
    off->setEnabled(false);
    ASSERT_TRUE(manager->updateObject(off->objectId()));
    create(DBNameSpace::Survey, QStringLiteral("S1"), id);
    // The set must stay out of each list below, as none of the masks includes its type.
    create(DBNameSpace::Sps, QStringLiteral("X"), id);

    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    EXPECT_EQ(sorted(manager->objectNames(DBNameSpace::Project, -1)), QStringList({ "P1", "P2" }));
    EXPECT_EQ(sorted(manager->objectNames(DBNameSpace::Line, id)), QStringList({ "L1", "L2" }))
        << "a disabled object keeps its name";
    EXPECT_EQ(sorted(manager->objectNames(DBNameSpace::Line | DBNameSpace::Survey, id)),
              QStringList({ "L1", "L2", "S1" }));
    // A parent of -1 means the top level, not any parent: the lines lie under a project and aren't
    // found.
    EXPECT_TRUE(manager->objectNames(DBNameSpace::Line, -1).isEmpty());
}

// Removed while open (by another client, or without closing it first): receivers that hold the
// object's files hear it close while its wrapper still exists, then hear of the removal.
TEST_F(HubObjectManagerTest, AnOpenObjectRemovedIsClosedBeforeItsWrapperGoes)
{
    HubObject *open = createWithFolder(DBNameSpace::Project, QStringLiteral("Open"));
    HubObject *shut = createWithFolder(DBNameSpace::Project, QStringLiteral("Shut"));
    // Only the first project is opened; the other shows that a closed object gives a removal event
    // and no close events.
    ASSERT_TRUE(open && shut && open->open());
    QStringList events;
    // Builds a slot that logs its label and the id in one shared list, so the order across three
    // signals can be compared.
    auto note = [&](const char *what) {
        return [&events, what](int id) {
            events << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(id);
        };
    };
    QObject::connect(manager, &HubObjectManager::aboutToCloseObject, note("closing"));
    QObject::connect(manager, &HubObjectManager::objectClosed, note("closed"));
    QObject::connect(manager, &HubObjectManager::objectRemoved, note("removed"));
    const int openId = open->objectId(), shutId = shut->objectId();
    ASSERT_TRUE(manager->removeObject(openId));
    ASSERT_TRUE(manager->removeObject(shutId));
    EXPECT_EQ(events, QStringList({ QStringLiteral("closing %1").arg(openId),
                                    QStringLiteral("closed %1").arg(openId),
                                    QStringLiteral("removed %1").arg(openId),
                                    QStringLiteral("removed %1").arg(shutId) }));
}

// An edit the store refuses is taken back from the record, so it still shows as not stored; one
// the store takes is there when the record is read again.
TEST_F(HubObjectManagerTest, AnEditTheStoreRefusesIsTakenBackFromTheRecord)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    const int id =
        create(DBNameSpace::BinningGrid, QStringLiteral("G"), project->objectId())->objectId();
    // Fetches the record anew on each call, because clear() below deletes the wrapper and a kept
    // pointer would dangle.
    const auto grid = [this, id] {
        return static_cast<DBBinningGrid *>(manager->object(id)->dbObject());
    };
    // Stored before the refusal, so that taking back the edit must give these values. Row count
    // and angle aren't set and read 0.
    grid()->setCellSize({ 25.0, 25.0 });
    grid()->setBindingPoint({ 1.5, -2.25 });
    ASSERT_TRUE(manager->updateObject(id));
    const auto edit = [](HubObject *object) {
        object->setName(QStringLiteral("H"));
        object->setVisible(false);
        auto *record = static_cast<DBBinningGrid *>(object->dbObject());
        record->setRowCount(9);
        // Hard values to keep: 1e-300 would become 0 in single precision, and -7012345.678901
        // needs more digits than a float holds.
        record->setCellSize({ 7.125, 1e-300 });
        record->setBindingPoint({ -7012345.678901, 0.1 });
        record->setRotationAngle(12.5);
    };

    store->refuseUpdates = true;
    // The edit has already changed the cached object when the store refuses, so its fields have to
    // be put back: the name from "H" to "G", the cell width from 7.125 to 25.
    EXPECT_FALSE(manager->updateObject(id, edit));
    EXPECT_EQ(manager->dbManager()->lastError(), "updates refused");
    EXPECT_EQ(manager->object(id)->name(), "G");
    EXPECT_TRUE(manager->object(id)->isVisible());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(grid()->cellSize(), QSizeF(25.0, 25.0));
    EXPECT_EQ(grid()->bindingPoint(), QPointF(1.5, -2.25));
    EXPECT_EQ(grid()->rotationAngle(), 0.0);

    store->refuseUpdates = false;
    EXPECT_TRUE(manager->updateObject(id, edit));
    // Drops the cached wrappers, so the values below come from the store.
    manager->clear();
    EXPECT_EQ(manager->object(id)->name(), "H");
    EXPECT_FALSE(manager->object(id)->isVisible());
    EXPECT_EQ(grid()->rowCount(), 9);
    EXPECT_EQ(grid()->cellSize(), QSizeF(7.125, 1e-300));
    EXPECT_EQ(grid()->bindingPoint(), QPointF(-7012345.678901, 0.1));
    EXPECT_EQ(grid()->rotationAngle(), 12.5);
    // For an unknown id the edit must not run, as it dereferences the object it is given.
    EXPECT_FALSE(manager->updateObject(987654, edit));
}
