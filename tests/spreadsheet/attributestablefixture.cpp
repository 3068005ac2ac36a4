/*
 * Puts a live table widget on top of the attributes store and fills it with records whose values
 * the test chooses. Each record goes into the store through the manager and also into a list kept
 * by the fixture, so a test can compute the expected order itself and compare it with what the
 * table shows. The rows are loaded page by page in the background, so anything that reads cells
 * has to wait for settle() first, directly or through refresh().
 */
#include "attributestablefixture.h"

#include "hubobject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableWidget>
#include <QThread>

using namespace AttributesNameSpace;

void AttributesTableTest::SetUp()
{
    AttributesStoreTest::SetUp();
    useKeys(fieldRecordKeys());
    ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
    table = std::make_unique<SSAttributesTableWidget>();
    manager->setTableWidget(table.get());
    table->show();
    // The columns and their header first: they take their part of the height.
    refresh();
    // Whole rows only: the viewport holds rowsShown rows and a little more.
    table->resize(900, 300);
    // The space around the viewport is measured and the height set to it plus 7 rows and a half:
    // at a row height of 20 that is 150 pixels of viewport. The resize can itself change that
    // space, so the measurement is repeated up to three times.
    for (int i = 0; i < 3 && table->visibleRowCount() != rowsShown; ++i) {
        QCoreApplication::processEvents();
        const int chrome = table->height() - table->table()->viewport()->height();
        table->resize(900, chrome + rowsShown * table->rowHeight() + table->rowHeight() / 2);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(table->visibleRowCount(), rowsShown);
}

// The manager holds a plain pointer to the table, so it is closed while the table still exists;
// the table goes next and the manager last, in the base class.
void AttributesTableTest::TearDown()
{
    manager->close(true);
    table.reset();
    AttributesStoreTest::TearDown();
}

// Hides the base method of the same name and calls it to create the dataset. Mark and flag are
// optional, and a missing function gives 0 for each record.
int AttributesTableTest::addDataset(DBNameSpace::ObjectType type, const QString &name, int count,
                                    const std::function<double(int)> &amplitude,
                                    const std::function<int(int)> &mark,
                                    const std::function<int(int)> &flag)
{
    const int id = AttributesStoreTest::addDataset(type, name);
    const AttributesFormat format = manager->format(GeophysicalFormat);
    // The order of the three words fixes the indexes used below: 0 for the amplitude, 1 for the
    // mark and 2 for the flag.
    AttributesData values(AttributesFormat { format[toString(AmplitudeAttribute)],
                                             format[toString(UserUnqualifiedAttribute)],
                                             format[toString(UnqualifiedAttribute)] });
    // The offsets are laid out as if the records stood one after another in a file: FFID 1 is at
    // 0, FFID 3 at twice the record size.
    const int recordSize =
        (manager->keysFormat() + manager->attributeWords(manager->tableFormat(GeophysicalFormat)))
            .dataSize(15);
    // All the records of the dataset go in under one transaction, so a large count does not pay
    // for a commit per insert.
    EXPECT_TRUE(manager->beginTransaction());
    for (int ffid = 1; ffid <= count; ++ffid) {
        TableRecord r { id, name, int(type), ffid, amplitude(ffid), mark ? mark(ffid) : 0,
                        flag ? flag(ffid) : 0, (ffid - 1) * recordSize };
        values.setValue(0, r.amplitude);
        values.setValue(1, r.mark);
        values.setValue(2, r.flag);
        EXPECT_TRUE(manager->insert(id, keys({ ffid }), values, r.offset, QString()))
            << qPrintable(manager->lastError());
        records << r;
    }
    manager->commitTransaction(false, false);
    return id;
}

void AttributesTableTest::settle()
{
    // A page has settled once its rows are in and the worker's closing status, which enables
    // the table again, has come too: the two arrive as separate events.
    const auto busy = [this] { return table->pendingPages() > 0 || !table->table()->isEnabled(); };
    // The wait is bounded at 20 seconds, so a page that never arrives fails the check at the end
    // and does not hang the run. The short sleep leaves time to the worker thread while no event
    // is waiting.
    QElapsedTimer timer;
    timer.start();
    while (busy() && timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (busy())
            QThread::msleep(1);
    }
    ASSERT_FALSE(busy());
}

void AttributesTableTest::refresh(bool activate)
{
    manager->updateView(activate);
    settle();
}

int AttributesTableTest::column(const QString &word) const
{
    return table->format().index(word);
}

// Looks up by name and type together, since datasets of different types may share a name. If two
// share both, the first one written wins; -1 means the fixture did not write such a dataset.
int AttributesTableTest::objectIdOf(const QString &name, int type) const
{
    for (const TableRecord &r : records) {
        if (r.name == name && r.type == type)
            return r.objectId;
    }
    return -1;
}

QVector<QPair<int, int>> AttributesTableTest::pageRecords() const
{
    QVector<QPair<int, int>> page;
    const QTableWidget *cells = table->table();
    for (int r = 0; r < cells->rowCount(); ++r) {
        // The raw value under UserRole is read in place of the displayed text, so the result does
        // not depend on how a cell is formatted. The row carries no id here, so it is found again
        // from the name and type.
        const QString name = cells->item(r, column(QStringLiteral("ObjName")))->data(Qt::UserRole).toString();
        const int type = cells->item(r, column(QStringLiteral("TypeId")))->data(Qt::UserRole).toInt();
        page << qMakePair(objectIdOf(name, type),
                          cells->item(r, column(QStringLiteral("FFID")))->data(Qt::UserRole).toInt());
    }
    return page;
}
