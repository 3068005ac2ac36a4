/*
 * Checks the DBManager facade from outside: which signals an operation sends and for which ids,
 * how safe mode treats calls made while a signal is handled, and how the facade behaves as a
 * shared instance or with no back end. The fixture's tests work on an open store; the
 * DBManagerInstance tests set up their facades themselves. Both thread tests run one helper and
 * differ in the safe mode they pass to it.
 */
#include "storefixture.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <thread>

using namespace DBNameSpace;

class DBManagerTest : public StoreFixture
{
protected:
    // While the slot on objectUpdated runs, another thread asks for a record; reports whether
    // that call could finish before the slot returned.
    bool otherThreadFinishesDuringSlot(bool safeMode)
    {
        const int id = manager->createObject(Project, "P", -1)->objectId();
        manager->setSafeMode(safeMode);
        QSemaphore started, done;
        bool finishedDuringSlot = false;
        DBObject *seen = nullptr;
        std::thread other;
        QMetaObject::Connection connection =
            QObject::connect(manager, &DBManager::objectUpdated, [&](int updated) {
                // The thread is started once, since assigning to a std::thread that is still
                // joinable ends the program.
                if (updated != id || other.joinable())
                    return;
                other = std::thread([&] {
                    started.release();
                    seen = manager->object(id);
                    done.release();
                });
                // Waiting until the other thread runs keeps its start out of the 500 ms, which
                // then measure the lookup. If the lookup has to wait for this operation,
                // tryAcquire gives up and returns false.
                started.acquire();
                finishedDuringSlot = done.tryAcquire(1, 500);
            });
        EXPECT_TRUE(manager->updateObject(id));
        QObject::disconnect(connection);
        // Joining inside the slot would hang in safe mode: the thread would wait for the operation
        // and the operation for the thread.
        other.join();
        EXPECT_NE(seen, nullptr);
        return finishedDuringSlot;
    }
};

TEST_F(DBManagerTest, SlotMayCallBackInDuringAnOperation)
{
    manager->setSafeMode(true);
    const int id = manager->createObject(Project, "P", -1)->objectId();
    DBObject *seen = nullptr;
    // This lookup comes from the thread that is still inside updateObject, so a lock that one
    // thread cannot take twice would hang here.
    QObject::connect(manager, &DBManager::objectUpdated,
                     [&](int updated) { seen = manager->object(updated); });
    EXPECT_TRUE(manager->updateObject(id));
    EXPECT_EQ(seen, manager->object(id));
    EXPECT_TRUE(manager->isSafeMode());
}

TEST_F(DBManagerTest, SafeModeMakesOtherThreadsWaitWhileASignalIsHandled)
{
    EXPECT_FALSE(otherThreadFinishesDuringSlot(true));
}

TEST_F(DBManagerTest, WithoutSafeModeOtherThreadsDoNotWait)
{
    EXPECT_TRUE(otherThreadFinishesDuringSlot(false));
}

TEST_F(DBManagerTest, OperationsAlwaysUpdateTheParent)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    QSignalSpy updated(manager, &DBManager::objectUpdated);
    DBObject *line = manager->createObject(Line, "L", p);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.takeFirst().at(0).toInt(), p);
    // takeFirst emptied the spy, so the two signals counted next belong to this update: the line,
    // then its project.
    ASSERT_TRUE(manager->updateObject(line->objectId()));
    ASSERT_EQ(updated.count(), 2);
    EXPECT_EQ(updated.at(0).at(0).toInt(), line->objectId());
    EXPECT_EQ(updated.at(1).at(0).toInt(), p);
    updated.clear();
    ASSERT_TRUE(manager->removeObject(line->objectId(), false));
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toInt(), p);
}

TEST(DBManagerInstance, DeleteInstanceGivesAFreshFacade)
{
    DBManager::deleteInstance(); // nothing to delete: no effect
    DBManager *first = DBManager::instance();
    EXPECT_EQ(DBManager::instance(), first);
    // The second facade is told apart by its state, not its address, because the allocator may
    // hand out the same address again.
    first->setSafeMode(true);
    first->setImplementation(new DBManagerLocalImplementation(first));
    DBManager::deleteInstance();
    DBManager *second = DBManager::instance();
    EXPECT_FALSE(second->isSafeMode());
    EXPECT_EQ(second->implementation(), nullptr);
    DBManager::deleteInstance();
}

TEST(DBManagerInstance, OperationsWithoutBackEndFailCleanly)
{
    DBManager manager;
    QSignalSpy failed(&manager, &DBManager::failed);
    const QString expected = "No project store back end is installed";
    EXPECT_FALSE(manager.open());
    EXPECT_EQ(manager.lastError(), expected);
    EXPECT_EQ(manager.object(1), nullptr);
    EXPECT_EQ(manager.object(Project, "P", -1), nullptr);
    EXPECT_TRUE(manager.objects(AllTypes, -1, AnyState).isEmpty());
    EXPECT_EQ(manager.createObject(Project, "P", -1), nullptr);
    EXPECT_EQ(manager.createCloneObject(1, "P", -1), nullptr);
    EXPECT_FALSE(manager.removeObject(1, true));
    EXPECT_FALSE(manager.updateObject(1));
    EXPECT_TRUE(manager.databasePath(1).isEmpty());
    EXPECT_TRUE(manager.internalPath(1).isEmpty());
    EXPECT_EQ(manager.objectType(Project), nullptr);
    EXPECT_EQ(manager.lastError(), expected);
    EXPECT_GE(failed.count(), 10);
}
