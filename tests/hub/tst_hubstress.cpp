#include "hubfixture.h"

#include <dbmanager.h>
#include <dbobject.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QScopedPointer>
#include <QSet>
#include <QThread>

using HubStress = HubFixture;

// Two importer-like job threads create, look up and remove objects while the GUI thread lists
// them and delivers the store's queued removals.
TEST_F(HubStress, JobThreadsAndGuiThreadKeepOneWrapperPerLiveId)
{
    const int rounds = 1000;
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    const int projectId = project->objectId();
    QAtomicInt mismatches = 0;

    auto job = [&](const QString &prefix) {
        return [&, prefix] {
            for (int i = 0; i < rounds; ++i) {
                const auto type = i % 3 ? DBNameSpace::Body : DBNameSpace::Window;
                HubObject *object =
                    manager->createObject(type, prefix + QString::number(i), projectId);
                if (!object) {
                    if (mismatches.fetchAndAddOrdered(1) < 3)
                        qWarning("create failed: %s",
                                 qPrintable(manager->dbManager()->lastError()));
                    continue;
                }
                const int id = object->objectId();
                if (manager->object(id) != object) {
                    if (mismatches.fetchAndAddOrdered(1) < 3)
                        qWarning("lookup differs for %d", id);
                }
                if (i % 2)
                    manager->removeObject(id);
            }
        };
    };
    QScopedPointer<QThread> first(QThread::create(job(QStringLiteral("a"))));
    QScopedPointer<QThread> second(QThread::create(job(QStringLiteral("b"))));
    first->start();
    second->start();
    while (!first->isFinished() || !second->isFinished()) {
        manager->objects(DBNameSpace::AllTypes, projectId, DBNameSpace::AnyState);
        QCoreApplication::processEvents();
    }
    first->wait();
    second->wait();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(int(mismatches), 0);
    QSet<int> live { projectId };
    for (const DBObject *record :
         manager->dbManager()->objects(DBNameSpace::AllTypes, projectId, DBNameSpace::AnyState))
        live.insert(record->objectId());
    EXPECT_EQ(live.size(), 1 + rounds) << "half of each thread's objects stay";
    const QList<int> cached = manager->cachedIds();
    for (int id : cached)
        EXPECT_TRUE(live.contains(id)) << "a wrapper outlived its record: " << id;
    for (int id : qAsConst(live)) {
        HubObject *wrapper = manager->object(id);
        ASSERT_NE(wrapper, nullptr) << id;
        EXPECT_EQ(manager->object(id), wrapper);
        EXPECT_EQ(wrapper->objectId(), id);
    }
    EXPECT_EQ(manager->cachedIds().size(), live.size());
}

// A job thread's removal replayed at each read a lookup makes of a record without a wrapper: the
// lookup's own, the one of the wrapper being built, and the check once it is cached. The listing
// then neither gives the removed object nor keeps a wrapper for it.
TEST_F(HubStress, RemovalDuringAListingsLookupLeavesNoWrapper)
{
    const int projectId = create(DBNameSpace::Project, QStringLiteral("P"))->objectId();
    HubObject *kept = create(DBNameSpace::Body, QStringLiteral("kept"), projectId);
    for (int removedAtRead : { 1, 2, 3 }) {
        // In the store only, like a job thread's record the listing meets first.
        const DBObject *record = manager->dbManager()->createObject(
            DBNameSpace::Body, QStringLiteral("gone%1").arg(removedAtRead), projectId);
        ASSERT_NE(record, nullptr);
        const int id = record->objectId();
        int reads = 0;
        store->beforeLookup = [&](int lookedUp) {
            if (lookedUp == id && ++reads == removedAtRead) {
                EXPECT_TRUE(manager->removeObject(id));
            }
        };
        const QList<HubObject *> listed =
            manager->objects(DBNameSpace::AllTypes, projectId, DBNameSpace::AnyState);
        store->beforeLookup = nullptr;
        EXPECT_EQ(listed, QList<HubObject *> { kept }) << "removed at read " << removedAtRead;
        EXPECT_FALSE(manager->cachedIds().contains(id)) << "removed at read " << removedAtRead;
    }
}

// A job thread creates records and removes them a few at a time while the GUI thread lists them
// through the store and the hub and reads what it got, as the object tree and the map do.
// Every record read is one the job made: its type and the name the job gave it.
TEST_F(HubStress, RecordsListedStayReadableWhileAJobThreadRemovesThem)
{
    const int rounds = 300;
    const int inFlight = 4;
    const int projectId = create(DBNameSpace::Project, QStringLiteral("P"))->objectId();
    QAtomicInt done = 0;
    QScopedPointer<QThread> job(QThread::create([&] {
        for (int i = 0; i < rounds; ++i) {
            QList<int> ids;
            for (int k = 0; k < inFlight; ++k) {
                if (HubObject *object = manager->createObject(
                        DBNameSpace::Body, QStringLiteral("r%1-%2").arg(i).arg(k), projectId))
                    ids << object->objectId();
            }
            for (int id : qAsConst(ids))
                manager->removeObject(id);
        }
        done = 1;
    }));
    job->start();
    int unexpected = 0;
    auto check = [&](DBNameSpace::ObjectType type, const QString &name) {
        if (type != DBNameSpace::Body || !name.startsWith(QLatin1Char('r')))
            ++unexpected;
    };
    while (!done) {
        for (const DBObject *record : manager->dbManager()->objects(
                 DBNameSpace::AllTypes, projectId, DBNameSpace::AnyState))
            check(record->type(), record->name());
        for (const HubObject *wrapper :
             manager->objects(DBNameSpace::AllTypes, projectId, DBNameSpace::AnyState))
            check(wrapper->typeId(), wrapper->name());
        QCoreApplication::processEvents();
    }
    job->wait();
    EXPECT_EQ(unexpected, 0);
}
