/*
 * Drives the attributes store through its table-view interface with a QObject that writes down the
 * calls it gets instead of drawing. The fixture opens a store, adds one line dataset with one
 * record, and then registers the logging view. The tests compare the log with the calls expected
 * of each store operation, let a sorted query take its order from the view, and destroy the view
 * while the store still runs.
 */
#include "attributesstorefixture.h"
#include "hubobject.h"
#include "ssattributesquery.h"
#include "ssattributestableview.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace AttributesNameSpace;

namespace {

const QString amplitude = toString(AmplitudeAttribute);

// A table that is no widget: it logs what the store asks of it.
class LoggingTableView : public QObject, public SSAttributesTableView
{
public:
    // Notes just whether a database was given; the pointer itself is not kept, so the view cannot
    // hold on to a closed database.
    void setDatabase(QSqlDatabase *database) override
    {
        log << (database ? "database" : "no database");
    }
    void setKeysFormat(const SSKeysFormat &keysFormat) override
    {
        log << QStringLiteral("keys %1").arg(keysFormat.count());
    }
    void setAttributesFormat(const AttributesFormat &format) override { shownFormat = format; }
    AttributesFormat format() const override { return shownFormat; }
    void setAttributesGeometry(const AttributesGeometry &geometry) override
    {
        shownGeometry = geometry;
    }
    AttributesGeometry attributesGeometry() override { return shownGeometry; }
    void setParameters(const AttributesParameters &parameters) override
    {
        log << (parameters.isEmpty() ? "no parameters" : "parameters");
    }
    void setSeparateFiles(bool on) override { separate = on; }
    bool separateFiles() const override { return separate; }
    void setPutDownUnqualified(bool on) override { putDown = on; }
    bool putDownUnqualified() const override { return putDown; }
    QString sortColumn() const override { return sortedBy; }
    // Fixed to the opposite of the ascending order that the sorted cursor test compares against,
    // so the two clauses can differ.
    Qt::SortOrder sortOrder() const override { return Qt::DescendingOrder; }
    // The flag goes into the log text, so "update-false" shows that the argument of
    // updateView(false) reached the view unchanged.
    void update(bool activated) override { log << (activated ? "update" : "update-false"); }
    void clear() override { log << "clear"; }
    // The return value is the answer the store waits for: true means the record is on display. The
    // test's cases expect changed() to be emitted after true and not after false.
    bool refreshRecord(const QString &name, int typeId, const SSKeysData &keys,
                       const AttributesData &values) override
    {
        // The number is formatted in its shortest form, so a value of 8.0 with key 2 ends the
        // entry as "2 8", not "2 8.0".
        log << QStringLiteral("refresh %1 %2 %3 %4")
                   .arg(name)
                   .arg(typeId)
                   .arg(keys.value(0).toInt())
                   .arg(values.value(amplitude).toDouble());
        return shown;
    }
    void activateSeismogram(int, const SSKeysData &keys) override
    {
        log << QStringLiteral("activate %1").arg(keys.value(0).toInt());
    }
    void activateFirstSeismogram() override { log << "first"; }
    void activatePreviousSeismogram() override { log << "previous"; }
    void activateNextSeismogram() override { log << "next"; }
    // Always true here, so a false from the store's canActivateNext() must come from the store
    // having no view.
    bool canActivatePrevious() const override { return true; }
    bool canActivateNext() const override { return true; }

    QStringList log;
    AttributesFormat shownFormat;
    AttributesGeometry shownGeometry;
    bool separate = false;
    bool putDown = false;
    QString sortedBy;
    bool shown = true;
};

} // namespace

// The store drives any table that implements the view, a widget or not.
class AttributesTableViewTest : public AttributesStoreTest
{
protected:
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        // A fatal assertion inside the helper returns from the helper alone; the macro makes
        // SetUp() stop as well instead of going on without a store.
        ASSERT_NO_FATAL_FAILURE(openFieldRecordStore());
        line = addDataset(DBNameSpace::Line, QStringLiteral("L1"));
        AttributesData record(AttributesFormat { manager->format(GeophysicalFormat)[amplitude] });
        record.setValue(amplitude, 3.0);
        ASSERT_TRUE(manager->insert(line, keys({ 2 }), record, 0, QStringLiteral("FFID 2")))
            << qPrintable(manager->lastError());
        // Registered after the insert, so that the setup's own write is not among the calls the
        // view receives.
        view = std::make_unique<LoggingTableView>();
        manager->setTableWidget(view.get());
    }

    // Detaches the view while both sides are alive. The view is a member and outlives this method,
    // and without the detaching the base class would tear down a store that still calls it.
    void TearDown() override
    {
        manager->setTableWidget(nullptr);
        AttributesStoreTest::TearDown();
    }

    int line = -1;
    std::unique_ptr<LoggingTableView> view;
};

// The cases run in turn on one store, so their order matters: the writes of 8 and then 9 build on
// the open store, and closing has to stay last. Each log is compared whole, so an extra, missing
// or reordered call fails the case.
TEST_F(AttributesTableViewTest, StoreAsksTheViewWhatItShowsAndForwardsMoves)
{
    const int lineType = hub->object(line)->typeId();
    const struct
    {
        const char *name;
        bool shown; // whether the view shows the record a write refreshes
        // Returns void, which lets a case use ASSERT_TRUE; a failure there leaves the lambda, and
        // the checks after act() still run.
        std::function<void()> act;
        QStringList calls;
        bool changed;
    } cases[] = {
        { "refill",
          true,
          [&] { manager->updateView(false); },
          { "database", "keys 1", "parameters", "update-false" },
          false },
        { "row refresh of a shown record",
          true,
          [&] { ASSERT_TRUE(manager->setValue(line, keys({ 2 }), amplitude, 8.0, true)); },
          { QStringLiteral("refresh L1 %1 2 8").arg(lineType) },
          true },
        { "row refresh of a record not shown",
          false,
          [&] { ASSERT_TRUE(manager->setValue(line, keys({ 2 }), amplitude, 9.0, true)); },
          { QStringLiteral("refresh L1 %1 2 9").arg(lineType) },
          false },
        { "activation",
          true,
          [&] {
              manager->activate(line, keys({ 2 }));
              manager->activateFirst();
              manager->activatePrevious();
              manager->activateNext();
          },
          { "activate 2", "first", "previous", "next" },
          false },
        { "close", true, [&] { manager->close(true); }, { "clear", "no parameters" }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        view->log.clear();
        view->shown = c.shown;
        // A new spy for each case starts counting at zero, so signals of earlier cases do not add
        // up.
        QSignalSpy changed(manager, &SSAttributesManager::changed);
        c.act();
        EXPECT_EQ(view->log, c.calls);
        EXPECT_EQ(changed.count(), c.changed ? 1 : 0);
    }
}

TEST_F(AttributesTableViewTest, SortedCursorFollowsTheViewsOrderAndSwitches)
{
    manager->setSeparateFiles(true);
    EXPECT_TRUE(view->separateFiles());
    view->sortedBy = amplitude;
    const AttributesFormat format = { manager->format(GeophysicalFormat)[amplitude] };
    SSAttributesQuery cursor(manager, format, 0, 10, true, true);
    const QString order =
        SSAttributesManager::orderByClause(amplitude, Qt::DescendingOrder, true, false);
    EXPECT_TRUE(cursor.statement().contains(order)) << qPrintable(cursor.statement());
    // Shows that the clause depends on the column and order passed in. If both calls gave the same
    // text, finding it in the statement would prove nothing about the view's sorting.
    EXPECT_NE(order,
              SSAttributesManager::orderByClause(QString(), Qt::AscendingOrder, true, false));
}

// Destroying the view must make the store forget it without a call to setTableWidget(nullptr).
TEST_F(AttributesTableViewTest, DeletedViewIsDetached)
{
    view.reset();
    EXPECT_EQ(manager->tableWidget(), nullptr);
    EXPECT_FALSE(manager->canActivateNext());
    // Nothing is checked after these two calls: the test passes when they return without reaching
    // for the destroyed view.
    manager->activateNext();
    manager->updateView(true);
}
