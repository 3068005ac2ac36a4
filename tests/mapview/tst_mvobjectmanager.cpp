/*
 * Checks how MVObjectManager creates, updates, removes and queries map objects as project objects
 * are opened, changed and closed in the hub. The fixture joins a real hub manager to a fake map
 * window and fake object families; a test then acts through the hub, its signals or the map
 * manager, and reads the outcome from signal spies, the view rectangles the window recorded and
 * the counters in the fakes. Two sets of ids are in play: the hub manager takes ids of project
 * objects, while the map manager hands out its own from 0 and keeps the project object's id as the
 * parent.
 */
#include "hubfixture.h"
#include "mapviewfakes.h"

#include <dbbasemap.h>

#include <mvsceneeventhandler.h>
#include <rectfunctions.h>

#include <QAtomicInt>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

using namespace MVFakes;

namespace {

// Holds one project, one window and one map manager for each test. The hub part is set up first
// and torn down last, because the map side works on its objects.
class MVObjectManagerTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        project = create(DBNameSpace::Project, QStringLiteral("project"))->objectId();
        manager->setCurrentProjectId(project);
        // The window has to exist before the map manager, which is created for it.
        window = new FakeMapWindow;
        mv = MVObjectManager::create(window);
        ASSERT_NE(mv, nullptr);
        MVObjectWidgetController::createControllers(window);
    }

    // The map manager goes with the window, so tests never delete it. An instance left behind
    // would make the create call in the next SetUp return null.
    void TearDown() override
    {
        delete window;
        EXPECT_EQ(MVObjectManager::instance(), nullptr);
        HubFixture::TearDown();
    }

    // Only creates the project object, without opening it; returns -1 if that fails. Follow with
    // opened() to have the map react.
    int record(DBNameSpace::ObjectType type, const QString &name)
    {
        HubObject *object = create(type, name, project);
        return object ? object->objectId() : -1;
    }

    // What the hub announces after opening the object's files.
    void opened(int id) { emit manager->objectOpened(id); }

    // A basemap whose image opens, so its wrapper is open.
    int openBasemap(const QString &name)
    {
        HubObject *basemap = createWithFolder(DBNameSpace::Basemap, name, project);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The image has to be on disk under the record's file name before openObject is called.
        EXPECT_TRUE(
            image.save(static_cast<const DBBasemap *>(basemap->dbObject())->fileName(), "PNG"));
        manager->openObject(basemap->objectId());
        EXPECT_TRUE(basemap->isOpen());
        return basemap->objectId();
    }

    // The cast is unchecked: it relies on the fake families having made the object. An id that is
    // not on the map gives null.
    FakeObject *fake(int id) const { return static_cast<FakeObject *>(mv->object(id)); }

    // Kinds and parents of the objects created while the call runs.
    QList<QPair<int, int>> createdBy(const std::function<void()> &call)
    {
        // The spy must exist before the call runs, or the first signals would be missed.
        QSignalSpy spy(mv, &MVObjectManager::objectCreated);
        call();
        QList<QPair<int, int>> created;
        for (const QList<QVariant> &arguments : spy) {
            // The ids are looked up only after the call has ended, so an object created and
            // removed again within it would be null here. Use this helper only for calls whose
            // objects stay.
            MVObject *object = mv->object(arguments.at(0).toInt());
            created.append({ object->type(), object->parentId() });
        }
        return created;
    }

    int project = -1;
    // As a member it is built before SetUp runs and destroyed after TearDown, so it spans the
    // whole life of the window and the map manager.
    FakeFamilies families { true, false };
    // Created in SetUp and deleted in TearDown.
    FakeMapWindow *window = nullptr;
    MVObjectManager *mv = nullptr;
};

} // namespace

TEST_F(MVObjectManagerTest, OpenedProjectObjectsGetTheirMapObjects)
{
    // The kinds are listed in the order of creation, since the lists are compared element by
    // element. A line gives 2, 4, 8 and 32, while a body or a window gives nothing.
    const struct
    {
        DBNameSpace::ObjectType type;
        QList<int> kinds;
    } cases[] = {
        { DBNameSpace::Line, { 2, 4, 8, 32 } },
        { DBNameSpace::Survey, { 2, 4, 8, 32 } },
        { DBNameSpace::Sps, { 128, 256 } },
        { DBNameSpace::Basemap, { 64 } },
        { DBNameSpace::BinningGrid, { 8192 } },
        { DBNameSpace::Body, {} },
        { DBNameSpace::Window, {} },
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const int id = record(c.type, QStringLiteral("object%1").arg(++n));
        ASSERT_GE(id, 0);
        // The view is set once for each opened project object, not for each map object: a line
        // with four of them raises the count by 1, a body by 0.
        const int viewSets = window->viewRects.size();
        QList<QPair<int, int>> expected;
        for (int kind : c.kinds)
            expected.append({ kind, id });
        EXPECT_EQ(createdBy([&] { opened(id); }), expected);
        EXPECT_EQ(window->viewRects.size(), viewSets + (c.kinds.isEmpty() ? 0 : 1));
    }

    const int disabled = record(DBNameSpace::Line, QStringLiteral("disabled"));
    // Disabled before it is announced, so the opening itself has to skip it.
    manager->object(disabled)->setEnabled(false);
    EXPECT_TRUE(createdBy([&] { opened(disabled); }).isEmpty());
}

// A project object announced twice gets its map objects once: a second opening, or the update
// and then the opening of an object that a job thread opened (the monitor's importer does).
TEST_F(MVObjectManagerTest, AnObjectAnnouncedTwiceGetsItsMapObjectsOnce)
{
    const struct
    {
        const char *what;
        DBNameSpace::ObjectType type;
        // Each case brings its own sequence of announcements; the checks after it are the same.
        std::function<void(int)> announce;
        QList<int> kinds;
    } cases[] = {
        { "opened twice",
          DBNameSpace::Line,
          [this](int id) {
              opened(id);
              opened(id);
          },
          { 2, 4, 8, 32 } },
        { "opened by a job, updated, then opened",
          DBNameSpace::Basemap,
          [this](int id) {
              // A basemap's wrapper stays open without its image, as a job left it.
              manager->object(id)->open();
              ASSERT_TRUE(manager->object(id)->isOpen());
              // The update and the announcement that follows each reach the map manager, yet one
              // basemap object may result from the two.
              ASSERT_TRUE(manager->updateObject(id));
              manager->announceOpened(id);
          },
          { 64 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int id = record(c.type, QString::fromLatin1(c.what));
        const int viewSets = window->viewRects.size();
        QList<QPair<int, int>> expected;
        for (int kind : c.kinds)
            expected.append({ kind, id });
        EXPECT_EQ(createdBy([&] { c.announce(id); }), expected);
        // The second announcement must not move the view again, so the count rises by 1 and not by
        // 2.
        EXPECT_EQ(window->viewRects.size(), viewSets + 1);
    }
}

TEST_F(MVObjectManagerTest, StaleParentCreatesNothing)
{
    QSignalSpy created(mv, &MVObjectManager::objectCreated);
    EXPECT_EQ(mv->createObject(MVNameSpace::DatasetReceiversObject, 9999), nullptr);
    // The slots are called directly, since the hub has no object 9999 to announce. Neither may
    // leave a half-made object or a signal behind.
    mv->hubObjectOpened(9999);
    mv->hubObjectUpdated(9999);
    EXPECT_EQ(created.count(), 0);
    EXPECT_TRUE(mv->objects(MVNameSpace::AllObjectsMask).isEmpty());
}

TEST_F(MVObjectManagerTest, UnregisteredKindsAndValuesCreateNothing)
{
    // Puts an empty factory in the place of kind 16, so a kind that is valid in itself has nothing
    // to build it.
    ScopedRegistration<MVObjectManager::ObjectFactory> none(&MVObjectManager::registerObjectType,
                                                            16, MVObjectManager::ObjectFactory());
    QSignalSpy created(mv, &MVObjectManager::objectCreated);
    EXPECT_EQ(mv->createObject(MVNameSpace::ActivePatternObject, -1), nullptr);
    // 3 joins the bits of two kinds and 65536 lies past the last one; neither is a kind.
    EXPECT_EQ(mv->createObject(MVNameSpace::ObjectType(3), -1), nullptr);
    EXPECT_EQ(mv->createObject(MVNameSpace::ObjectType(65536), -1), nullptr);
    EXPECT_EQ(created.count(), 0);
    // The first id is still free, so the failed attempts above used none up.
    EXPECT_EQ(mv->createObject(MVNameSpace::GridObject, -1)->id(), 0);
}

TEST_F(MVObjectManagerTest, SingleObjectsAndTopmostKinds)
{
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        // Kinds with common settings are left out; the remaining ones are created here without a
        // parent, hence the -1.
        if (type & (MVNameSpace::CommonSettingsMask))
            continue;
        MVObject *object = mv->createObject(type, -1);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(mv->firstObject(type), object);
        EXPECT_TRUE(window->scene()->layers().contains(object->layer()));
        // Topmost kinds sit at the largest 32-bit int, 2147483647, and the others start at 0.
        EXPECT_EQ(object->layer()->zValue(),
                  MVNameSpace::isTopmostObjectType(type) ? 2147483647.0 : 0.0)
            << type;
    }
    // Each getter must find the object of its own kind among all those created above.
    EXPECT_EQ(mv->gridObject()->type(), 1);
    EXPECT_EQ(mv->activePatternObject()->type(), 16);
    EXPECT_EQ(mv->spsActivePatternObject()->type(), 512);
    EXPECT_EQ(mv->spsCurrentReceiverPointObject()->type(), 1024);
    EXPECT_EQ(mv->spsCurrentShotPointObject()->type(), 2048);
    EXPECT_EQ(mv->activePatternAttributesObject()->type(), 4096);
    EXPECT_EQ(mv->activeTraceObject()->type(), 16384);
    EXPECT_EQ(mv->binAttributesObject()->type(), 32768);
    EXPECT_EQ(mv->view(), window->graphicsView());
    // Only one map manager may exist at a time, so a second create gives null.
    EXPECT_EQ(MVObjectManager::create(window), nullptr);
}

TEST_F(MVObjectManagerTest, CommonRecordsAreSharedPerKind)
{
    // Two project objects are needed to see the sharing: the receivers of both must point to the
    // same record, and the shots to another.
    const int line = record(DBNameSpace::Line, QStringLiteral("line"));
    const int survey = record(DBNameSpace::Survey, QStringLiteral("survey"));
    opened(line);
    opened(survey);
    auto *receivers =
        static_cast<FakeObject *>(mv->object(MVNameSpace::DatasetReceiversObject, line));
    auto *shots = static_cast<FakeObject *>(mv->object(MVNameSpace::DatasetShotsObject, line));
    ASSERT_TRUE(receivers && shots);
    EXPECT_EQ(receivers->common, mv->commonSettings(MVNameSpace::DatasetReceiversObject));
    EXPECT_EQ(
        static_cast<FakeObject *>(mv->object(MVNameSpace::DatasetReceiversObject, survey))->common,
        receivers->common);
    EXPECT_NE(shots->common, receivers->common);
    // Without this the equality checks above would also pass with null on both sides.
    EXPECT_NE(receivers->common, nullptr);
    EXPECT_EQ(mv->commonSettings(MVNameSpace::ActivePatternObject), nullptr);
}

TEST_F(MVObjectManagerTest, RemovalIsAnnouncedAroundTheLayersEnd)
{
    MVObject *object = mv->createObject(MVNameSpace::ActivePatternObject, -1);
    const int id = object->id();
    // Collects the signals and the layer's deletion in one list, so that their order can be
    // compared and not just their number.
    QStringList log;
    static_cast<FakeObject *>(object)->fakeLayer()->onDelete = [&] { log << "layer"; };
    QObject::connect(mv, &MVObjectManager::aboutToRemoveObject, [&](int removed) {
        log << QStringLiteral("about %1").arg(removed);
        // While the removal is being announced the object can still be looked up, so listeners may
        // read it for the last time.
        EXPECT_EQ(mv->object(removed), object);
    });
    QObject::connect(mv, &MVObjectManager::objectRemoved, [&](int removed) {
        log << QStringLiteral("removed %1").arg(removed);
        // By the second signal the id no longer leads to an object.
        EXPECT_EQ(mv->object(removed), nullptr);
    });
    // Fetched while the object lives. Afterwards the pointer only serves as an address to search
    // for and must not be dereferenced.
    GraphicsLayer *layer = object->layer();
    // Makes the object active first, so that the removal also has to clear the active object.
    mv->activateObject(id);
    mv->removeObject(id);
    EXPECT_EQ(log,
              QStringList({ QStringLiteral("about %1").arg(id), "layer",
                            QStringLiteral("removed %1").arg(id) }));
    EXPECT_FALSE(window->scene()->layers().contains(layer));
    EXPECT_EQ(mv->activeObject(), nullptr);
    // Removing an id that is already gone is silent: the log keeps its three entries.
    mv->removeObject(id);
    EXPECT_EQ(log.size(), 3);
}

// A job thread holds an object that the GUI thread removes: it leaves the map and the scene at
// once, stays whole for the job and goes, with its layer, in the GUI thread once the job lets go.
TEST_F(MVObjectManagerTest, AnObjectHeldByAJobOutlivesItsRemoval)
{
    const int line = record(DBNameSpace::Line, QStringLiteral("north"));
    opened(line);
    MVObject *object = mv->object(MVNameSpace::DatasetShotsObject, line);
    ASSERT_TRUE(object);
    const int id = object->id();
    GraphicsLayer *layer = object->layer();
    QThread *deletedIn = nullptr;
    static_cast<FakeObject *>(object)->fakeLayer()->onDelete = [&] {
        deletedIn = QThread::currentThread();
    };

    // The semaphores fix the order of the threads. The first tells the GUI thread that the job has
    // its pointers, the second tells the job that the removal is done.
    QSemaphore held, removed;
    QString seenName;
    QThread *job = QThread::create([&] {
        // The list owns a share in each object until the lambda returns, so the last share is
        // dropped in the job thread.
        const QList<std::shared_ptr<MVObject>> shots =
            mv->sharedObjects(MVNameSpace::DatasetShotsObject);
        held.release();
        removed.acquire();
        // Read after the removal, which shows that the object is still whole.
        seenName = shots.value(0)->name();
    });
    job->start();
    held.acquire();
    QSignalSpy gone(mv, &MVObjectManager::objectRemoved);
    mv->removeObject(id);
    // The removal is announced at once, without waiting for the job to let go.
    EXPECT_EQ(gone.count(), 1);
    EXPECT_EQ(mv->object(id), nullptr);
    EXPECT_FALSE(window->scene()->layers().contains(layer));
    // The layer may be dereferenced here only because the job still holds its object.
    EXPECT_EQ(layer->scene(), nullptr);
    EXPECT_EQ(deletedIn, nullptr);
    removed.release();
    // The thread must have ended before its QThread is deleted.
    job->wait();
    delete job;
    EXPECT_EQ(seenName, "north");
    // The job has already dropped the last share, but the deletion does not take place in its
    // thread; it waits as an event for the GUI thread.
    EXPECT_EQ(deletedIn, nullptr);
    // Delivers the waiting event, since no event loop runs during the test.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(deletedIn, QThread::currentThread());

    // Held by nobody: gone at once.
    MVObject *receivers = mv->object(MVNameSpace::DatasetReceiversObject, line);
    bool deleted = false;
    static_cast<FakeObject *>(receivers)->fakeLayer()->onDelete = [&] { deleted = true; };
    // No other share exists, so the layer is deleted before removeObject returns, with no events
    // needed.
    mv->removeObject(receivers->id());
    EXPECT_TRUE(deleted);
}

TEST_F(MVObjectManagerTest, IdsAreNeverReused)
{
    // The ten rounds take the ids 0 to 9, and each is free again when the next object is made. The
    // following object still gets 10.
    for (int i = 0; i < 10; ++i)
        mv->removeObject(mv->createObject(MVNameSpace::ActivePatternObject, -1)->id());
    EXPECT_EQ(mv->createObject(MVNameSpace::ActivePatternObject, -1)->id(), 10);
}

TEST_F(MVObjectManagerTest, ClosingRemovesTheObjectsInIdOrderAndResetsTheView)
{
    const int line = record(DBNameSpace::Line, QStringLiteral("line"));
    const int body = record(DBNameSpace::Body, QStringLiteral("body"));
    opened(line);
    // A line gives four map objects, and as the first ones of this test they have the ids 0 to 3.
    const QList<MVObject *> objects = mv->objects(MVNameSpace::AllObjectsMask);
    ASSERT_EQ(objects.size(), 4);
    QList<int> about, removed;
    QObject::connect(mv, &MVObjectManager::aboutToRemoveObject, [&](int id) { about << id; });
    QObject::connect(mv, &MVObjectManager::objectRemoved, [&](int id) { removed << id; });

    // Counted after the line was opened. The body has no map objects, so opening and closing it
    // must leave the view alone.
    int viewSets = window->viewRects.size();
    opened(body);
    manager->closeObject(body);
    EXPECT_EQ(window->viewRects.size(), viewSets);
    manager->closeObject(line);
    EXPECT_EQ(about, QList<int>({ 0, 1, 2, 3 }));
    EXPECT_EQ(removed, about);
    // Four objects are removed, but the view is reset once for the whole closing.
    EXPECT_EQ(window->viewRects.size(), viewSets + 1);
    EXPECT_TRUE(mv->objects(MVNameSpace::AllObjectsMask).isEmpty());
}

TEST_F(MVObjectManagerTest, DisablingAndEnablingAnOpenProjectObject)
{
    // The basemap is really opened, because its wrapper's open state decides below whether its map
    // object comes back.
    const int basemap = openBasemap(QStringLiteral("basemap"));
    ASSERT_EQ(mv->objects(MVNameSpace::AllObjectsMask).size(), 1);
    HubObject *object = manager->object(basemap);
    object->setEnabled(false);
    ASSERT_TRUE(manager->updateObject(basemap));
    EXPECT_TRUE(mv->objects(MVNameSpace::AllObjectsMask).isEmpty());

    object->setEnabled(true);
    // ASSERT_TRUE returns from the lambda only, so the comparison still runs if the update fails.
    EXPECT_EQ(createdBy([&] { ASSERT_TRUE(manager->updateObject(basemap)); }),
              (QList<QPair<int, int>> { { 64, basemap } }));
    // The first object had id 0, so 1 shows that a new one was created and the old one was not
    // revived.
    EXPECT_EQ(mv->object(MVNameSpace::BasemapObject, basemap)->id(), 1);

    // Enabled again while closed: nothing comes back.
    const int survey = record(DBNameSpace::Survey, QStringLiteral("survey"));
    // Only the signal is sent; the wrapper itself was never opened. The survey therefore gets its
    // map objects here but counts as closed when it is enabled again.
    opened(survey);
    manager->object(survey)->setEnabled(false);
    ASSERT_TRUE(manager->updateObject(survey));
    // The one object left is the basemap's.
    EXPECT_EQ(mv->objects(MVNameSpace::AllObjectsMask).size(), 1);
    manager->object(survey)->setEnabled(true);
    EXPECT_TRUE(createdBy([&] { ASSERT_TRUE(manager->updateObject(survey)); }).isEmpty());
}

TEST_F(MVObjectManagerTest, UpdatingAnOpenBasemapOnlyAnnouncesIt)
{
    const int basemap = record(DBNameSpace::Basemap, QStringLiteral("basemap"));
    // A second basemap, so that an update reaching more than its own object would show in the
    // count.
    const int other = record(DBNameSpace::Basemap, QStringLiteral("other"));
    opened(basemap);
    opened(other);
    // The spies start after both openings, so the creations above are not counted.
    QSignalSpy updated(mv, &MVObjectManager::objectUpdated);
    QSignalSpy created(mv, &MVObjectManager::objectCreated);
    QSignalSpy removed(mv, &MVObjectManager::objectRemoved);
    mv->hubObjectUpdated(basemap);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toInt(), mv->object(MVNameSpace::BasemapObject, basemap)->id());
    // Neither signal may come: the update must not be done by removing the object and creating it
    // anew.
    EXPECT_EQ(created.count() + removed.count(), 0);
}

TEST_F(MVObjectManagerTest, UpdateLayersTouchesOneKindOnly)
{
    const int line = record(DBNameSpace::Line, QStringLiteral("line"));
    const int survey = record(DBNameSpace::Survey, QStringLiteral("survey"));
    opened(line);
    opened(survey);
    // Modify has to reach the receivers of the line and of the survey, while the Repaint that
    // follows must not count as a modification for any kind.
    MVObjectWidgetController::updateLayers(MVNameSpace::DatasetReceiversObject,
                                           MVNameSpace::Modify);
    MVObjectWidgetController::updateLayers(MVNameSpace::DatasetCdpsObject, MVNameSpace::Repaint);
    for (MVObject *object : mv->objects(MVNameSpace::AllObjectsMask))
        EXPECT_EQ(static_cast<FakeObject *>(object)->fakeLayer()->modifies,
                  object->type() == MVNameSpace::DatasetReceiversObject ? 1 : 0)
            << object->type();
    // Addresses one object by its id, unlike the calls above, which take a whole kind.
    mv->updateLayer(mv->object(MVNameSpace::AttributesObject, line)->id());
    EXPECT_EQ(static_cast<FakeObject *>(mv->object(MVNameSpace::AttributesObject, line))
                  ->fakeLayer()
                  ->modifies,
              1);
}

TEST_F(MVObjectManagerTest, RectangleOfAllData)
{
    // With nothing to measure, the rectangle falls back to 500 by 500 at the origin.
    EXPECT_EQ(mv->objectsRect(), QRectF(0, 0, 500, 500));
    FakeObject *pattern =
        static_cast<FakeObject *>(mv->createObject(MVNameSpace::ActivePatternObject, -1));
    // Far from the default rectangle, so it would show at once if the active pattern were counted.
    pattern->fakeLayer()->rect = QRectF(-5000, -5000, 100, 100);
    EXPECT_EQ(mv->objectsRect(), QRectF(0, 0, 500, 500));

    const int line = record(DBNameSpace::Line, QStringLiteral("line"));
    opened(line);
    // Leaves out kind 16, which keeps the four objects of the line. Their data is switched off and
    // then given back one by one.
    const QList<MVObject *> objects = mv->objects(MVNameSpace::AllObjectsMask & ~16);
    for (MVObject *object : objects)
        static_cast<FakeObject *>(object)->data = false;
    fake(mv->object(MVNameSpace::DatasetReceiversObject, line)->id())->data = true;
    // The receivers cover x from 0 to 100 and the shots 200 to 300, both with y from 0 to 50, so
    // the union is (0, 0, 300, 50).
    fake(mv->object(MVNameSpace::DatasetReceiversObject, line)->id())->fakeLayer()->rect =
        QRectF(0, 0, 100, 50);
    fake(mv->object(MVNameSpace::DatasetShotsObject, line)->id())->data = true;
    fake(mv->object(MVNameSpace::DatasetShotsObject, line)->id())->fakeLayer()->rect =
        QRectF(200, 0, 100, 50);
    // The attributes kind never counts, even with data.
    fake(mv->object(MVNameSpace::AttributesObject, line)->id())->data = true;
    fake(mv->object(MVNameSpace::AttributesObject, line)->id())->fakeLayer()->rect =
        QRectF(0, 0, 5000, 5000);
    // Resets the counters, so that the limits below cover just the next two calls of objectsRect.
    for (MVObject *object : objects) {
        static_cast<FakeObject *>(object)->hasDataCalls = 0;
        static_cast<FakeObject *>(object)->fakeLayer()->boundingRectCalls = 0;
    }
    // The union is widened to a square about its centre (150, 25). With a side of 300 the top
    // comes to 25 - 150 = -125.
    EXPECT_EQ(mv->objectsRect(), QRectF(0, -125, 300, 300));
    EXPECT_EQ(mv->objectsRect(), quadrate(QRectF(0, 0, 300, 50)));
    // At most one question of each per object and walk; the attributes are never asked.
    for (MVObject *object : objects) {
        auto *f = static_cast<FakeObject *>(object);
        const bool counted = object->type() != MVNameSpace::AttributesObject;
        // Two walks have been made since the reset, hence 2 for a counted object.
        EXPECT_LE(f->hasDataCalls, counted ? 2 : 0) << object->type();
        EXPECT_LE(f->fakeLayer()->boundingRectCalls, counted ? 2 : 0) << object->type();
    }
    // A layer inside the union adds nothing, with data or without.
    fake(mv->object(MVNameSpace::DatasetCdpsObject, line)->id())->fakeLayer()->rect =
        QRectF(10, 10, 20, 20);
    EXPECT_EQ(mv->objectsRect(), QRectF(0, -125, 300, 300));
    fake(mv->object(MVNameSpace::DatasetCdpsObject, line)->id())->data = true;
    EXPECT_EQ(mv->objectsRect(), QRectF(0, -125, 300, 300));
    // One object without data before the others does not count either.
    fake(mv->object(MVNameSpace::DatasetReceiversObject, line)->id())->data = false;
    // Without the receivers the union runs from the left edge of the CDPs at 10 to the right edge
    // of the shots at 300, and the shots alone set its height of 50.
    EXPECT_EQ(mv->objectsRect(), quadrate(QRectF(10, 0, 290, 50)));
}

TEST_F(MVObjectManagerTest, SettingsPages)
{
    const int line = record(DBNameSpace::Line, QStringLiteral("line"));
    opened(line);
    const int receivers = mv->object(MVNameSpace::DatasetReceiversObject, line)->id();
    QStackedWidget *stack = window->settingsStack();

    // Drops whatever was logged while the objects were created, so the list compared below starts
    // with the first activation.
    families.log.clear();
    mv->activateObject(receivers);
    EXPECT_EQ(mv->activeObject()->id(), receivers);
    // The pages are told apart by their object names: the number of the kind for an object's own
    // page, with a "c" in front for the common page.
    EXPECT_EQ(stack->currentWidget()->objectName(), "2");
    // -1 chooses no object and brings up a page without children.
    mv->activateObject(-1);
    QWidget *empty = stack->currentWidget();
    EXPECT_TRUE(empty->objectName() != "2" && empty->children().isEmpty());
    EXPECT_EQ(mv->activeObject(), nullptr);
    mv->activateCommonObject(MVNameSpace::DatasetShotsObject);
    EXPECT_EQ(stack->currentWidget()->objectName(), "c4");
    mv->attributesChanged();
    // One entry comes from activating the receivers, one from choosing the common shots page, and
    // the last from attributesChanged, which shows the current page again. The empty page logs
    // nothing.
    EXPECT_EQ(families.log, QStringList({ "2:show", "c4:show", "c4:show" }));
    // A kind of 0 chooses no common page. The result is blank again, but another widget than the
    // blank one seen above.
    mv->activateCommonObject(MVNameSpace::ObjectType(0));
    EXPECT_NE(stack->currentWidget(), empty);
    EXPECT_TRUE(stack->currentWidget()->children().isEmpty());

    // Removing the active object leaves none active; the page stays until the next choice.
    mv->activateObject(receivers);
    mv->removeObject(receivers);
    EXPECT_EQ(mv->activeObject(), nullptr);
    EXPECT_EQ(stack->currentWidget()->objectName(), "2");
    families.log.clear();
    // The page of the removed object is still on display but must not be refreshed, as there is no
    // object behind it any more.
    mv->attributesChanged();
    EXPECT_TRUE(families.log.isEmpty());
}

TEST_F(MVObjectManagerTest, NamesAndIconsFollowTheProjectObject)
{
    const int line = record(DBNameSpace::Line, QStringLiteral("north line"));
    opened(line);
    MVObject *receivers = mv->object(MVNameSpace::DatasetReceiversObject, line);
    EXPECT_EQ(receivers->name(), "north line");
    EXPECT_FALSE(receivers->icon().isNull());
    // Removes the project object alone. The map object stays valid, and its name falls back to
    // that of its kind while its icon becomes null.
    ASSERT_TRUE(manager->removeObject(line));
    EXPECT_EQ(receivers->name(), "Receivers");
    EXPECT_TRUE(receivers->icon().isNull());
    // An object without a parent takes the name of its kind from the start.
    EXPECT_EQ(mv->createObject(MVNameSpace::GridObject, -1)->name(), "Grid");
}

TEST_F(MVObjectManagerTest, StoreBasemapStates)
{
    const int kept = openBasemap(QStringLiteral("kept"));
    const int hidden = openBasemap(QStringLiteral("hidden"));
    const int renamed = openBasemap(QStringLiteral("renamed"));
    for (int id : { kept, hidden, renamed }) {
        // Brings the stored visibility in line with the layers, so that just the two changes made
        // below differ from the records.
        manager->object(id)->setVisible(true);
        ASSERT_TRUE(manager->updateObject(id));
    }
    // One basemap differs from its record in visibility, another in name, and the third in
    // nothing, so two of the three have to be stored.
    mv->object(MVNameSpace::BasemapObject, hidden)->layer()->setVisible(false);
    static_cast<FakeObject *>(mv->object(MVNameSpace::BasemapObject, renamed))->ownName =
        QStringLiteral("new name");
    // Storing a record also announces its project's update.
    QSignalSpy stored(manager, &HubObjectManager::objectUpdated);
    const auto storedBasemaps = [&] {
        QList<int> ids;
        for (const QList<QVariant> &arguments : stored) {
            if (arguments.at(0).toInt() != project)
                ids << arguments.at(0).toInt();
        }
        // Sorted because the order of storing does not matter here.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    mv->storeBasemapStates();
    EXPECT_EQ(storedBasemaps(), QList<int>({ hidden, renamed }));
    EXPECT_FALSE(manager->object(hidden)->isVisible());
    EXPECT_EQ(manager->object(renamed)->name(), "new name");
    stored.clear();
    // The first call has brought the records up to date, so a second one finds nothing to store.
    mv->storeBasemapStates();
    EXPECT_TRUE(storedBasemaps().isEmpty());
}

TEST_F(MVObjectManagerTest, ObjectsByZOrder)
{
    QList<MVObject *> basemaps;
    // The objects are created out of z order, so the result cannot come from their ids. By whole
    // parts the second is on top, then the third, then the first.
    for (double z : { 2147483640.0, 2147483642.9, 2147483641.0 }) {
        MVObject *object = mv->createObject(MVNameSpace::ActivePatternObject, -1);
        object->layer()->setZValue(z);
        basemaps << object;
    }
    // The hidden layer drops out of the list when only visible ones are asked for, and is back in
    // its place otherwise.
    basemaps[2]->layer()->setVisible(false);
    EXPECT_EQ(MVSceneEventHandler::objectsByZOrder(16, true),
              QList<MVObject *>({ basemaps[1], basemaps[0] }));
    EXPECT_EQ(MVSceneEventHandler::objectsByZOrder(16, false),
              QList<MVObject *>({ basemaps[1], basemaps[2], basemaps[0] }));
    // Equal whole parts keep id order.
    basemaps[0]->layer()->setZValue(2147483642.1);
    // 2147483642.1 and 2147483642.9 share a whole part, so the first object leads by its lower id
    // although its exact z value is smaller.
    EXPECT_EQ(MVSceneEventHandler::objectsByZOrder(16, false),
              QList<MVObject *>({ basemaps[0], basemaps[1], basemaps[2] }));
    EXPECT_TRUE(MVSceneEventHandler::objectsByZOrder(2, false).isEmpty());
}

TEST_F(MVObjectManagerTest, QueriesFromAnotherThreadWhileObjectsComeAndGo)
{
    QAtomicInt stop(0), disorders(0), queries(0);
    // Needs no atomic: the reader alone writes it, and this thread reads it only after wait() has
    // returned.
    qint64 queried = 0;
    // Only the grids stay while the reader looks, so only they are looked into.
    QThread *reader = QThread::create([&] {
        while (!stop.loadAcquire()) {
            // Takes the size alone. The list may hold patterns that the GUI thread is deleting at
            // this moment, so its pointers must not be followed.
            queried += mv->objects(MVNameSpace::AllObjectsMask).size();
            const QList<MVObject *> grids = mv->objects(MVNameSpace::GridObject);
            for (int i = 1; i < grids.size(); ++i) {
                // The ids must rise strictly; an equal pair would mean that an object is listed
                // twice.
                if (grids.at(i - 1)->id() >= grids.at(i)->id())
                    disorders.ref();
            }
            queries.ref();
        }
    });
    reader->start();
    // Each round adds a pattern and a grid and removes the pattern again, which leaves 300 grids
    // at the end.
    for (int round = 0; round < 300; ++round) {
        MVObject *a = mv->createObject(MVNameSpace::ActivePatternObject, -1);
        mv->createObject(MVNameSpace::GridObject, -1);
        mv->removeObject(a->id());
    }
    // A few walks over the final objects too, however the threads were scheduled.
    const int done = queries.loadAcquire();
    // Also covers a reader that had not yet started when the loop ended: it must finish ten more
    // queries before it is stopped.
    while (queries.loadAcquire() < done + 10)
        QThread::msleep(1);
    stop.storeRelease(1);
    reader->wait();
    delete reader;
    // Checked here and not in the reader, after the thread has ended and its counts are final.
    EXPECT_EQ(disorders.loadAcquire(), 0);
    EXPECT_GT(queried, 0);
    EXPECT_EQ(mv->objects(MVNameSpace::AllObjectsMask).size(), 300);
}

TEST_F(MVObjectManagerTest, ViewRectangleSlots)
{
    FakeObject *grid = static_cast<FakeObject *>(mv->createObject(MVNameSpace::GridObject, -1));
    const int line = record(DBNameSpace::Line, QStringLiteral("line"));
    opened(line);
    fake(mv->object(MVNameSpace::DatasetShotsObject, line)->id())->fakeLayer()->rect =
        QRectF(1000, 1000, 200, 100);
    // Opening the line has already set the view once, so that entry is cleared to make the next
    // one the first.
    window->viewRects.clear();
    mv->initViewRect();
    ASSERT_EQ(window->viewRects.size(), 1);
    EXPECT_EQ(window->viewRects.at(0), mv->objectsRect());

    // The visible rectangle again, after every layer is rebuilt.
    const QRectF visible = window->viewRect();
    mv->updateViewRect();
    ASSERT_EQ(window->viewRects.size(), 2);
    EXPECT_EQ(window->viewRects.at(1), visible);
    // The grid has no project object behind it, yet its layer is rebuilt too, and exactly once
    // like all the others.
    EXPECT_EQ(grid->fakeLayer()->modifies, 1);
    for (MVObject *object : mv->objects(MVNameSpace::AllObjectsMask))
        EXPECT_EQ(static_cast<FakeObject *>(object)->fakeLayer()->modifies, 1);
}
