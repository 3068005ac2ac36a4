/*
 * Works out which record of the page is the active one, and moves the page when that record lies
 * elsewhere. Steps, keys and lookups end in a row selection, a pager move or both; a pager move
 * replaces the rows, so its announcement waits in activateAfterFill until they arrive.
 * activateCurrentRecord is where a selection becomes a signal, and it names a record only when it
 * differs from the last one named. A record's position in the table's order is the pager's value
 * plus its table row.
 */
#include "ssattributestablewidget.h"
#include "ssattributestablewidget_p.h"

#include "ssattributesmanager.h"
#include "ssattributespagequery.h"

#include <hubobject.h>
#include <hubobjectmanager.h>
#include <sqlquerythread.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QWheelEvent>

void SSAttributesTableWidget::selectionChanged()
{
    // A new selection replaces the one remembered for rows scrolled out of the page. The hidden
    // column must be reset before the call below, which reads it to tell a scrolled-out current
    // cell from none.
    d->hiddenCurrentRow = 0;
    d->hiddenCurrentColumn = -1;
    d->hiddenSelection.clear();
    activateCurrentRecord();
}

// Takes the record from pageRows, not from the table's cells. Nothing is announced when the format
// lacks ObjName or TypeId, or when the current project has no such dataset.
void SSAttributesTableWidget::activateCurrentRecord()
{
    const QModelIndex current = d->table->currentIndex();
    if (!current.isValid()) {
        // A current cell only scrolled out of the page still holds the active record.
        if (d->hiddenCurrentColumn < 0)
            emit seismogramActivated(-1, SSKeysData(SSKeysFormat()));
        return;
    }
    const QList<QVector<QVariant>> &rows = d->pageRows;
    if (d->pendingPages > 0 || current.row() >= rows.size()) {
        // Not fetched yet (or a stale range), or rows of a page that a requested one replaces:
        // the next fill tries again.
        d->activateAfterFill = true;
        return;
    }
    const QVector<QVariant> &row = rows.at(current.row());
    const int nameColumn = d->format.index(QStringLiteral("ObjName"));
    const int typeColumn = d->format.index(QStringLiteral("TypeId"));
    if (nameColumn < 0 || typeColumn < 0 || nameColumn >= row.size() || typeColumn >= row.size())
        return;
    HubObjectManager *objects = objectManager();
    HubObject *object = objects->object(DBNameSpace::ObjectType(row.at(typeColumn).toInt()),
                                        row.at(nameColumn).toString(),
                                        objects->currentProjectId());
    if (!object)
        return;
    // A key whose column the format lacks stays as the constructor left it.
    SSKeysData keys(d->keysFormat);
    for (int k = 0; k < d->keysFormat.count(); ++k) {
        const int c = d->format.index(d->keysFormat.at(k).name());
        if (c >= 0 && c < row.size())
            keys.setValue(k, row.at(c));
    }
    // Selecting the same record again, or refetching its page, must not announce it twice.
    if (object->objectId() == d->activatedObjectId && keys == d->activatedKeys)
        return;
    d->activatedObjectId = object->objectId();
    d->activatedKeys = keys;
    d->activatedKeys.hash();
    emit seismogramActivated(d->activatedObjectId, d->activatedKeys);
}

void SSAttributesTableWidget::movePager(int top)
{
    const int old = d->pager->value();
    // The scroll bar emits valueChanged from inside setValue, so the flag needs to be off only for
    // that call.
    d->keepSelection = false;
    d->pager->setValue(top);
    d->keepSelection = true;
    // setValue clamps to the range: at value 0, a move to -1 stays at 0 and no fill follows. The
    // waiting activation is dropped, or some later fill would announce a record nobody asked for.
    if (d->pager->value() == old)
        d->activateAfterFill = false;
}

void SSAttributesTableWidget::moveTo(int row, int top)
{
    // Set before movePager, which may take it back. The row is selected silently because the page
    // still holds the old records at this point.
    d->activateAfterFill = true;
    selectRow(row, false);
    movePager(top);
}

void SSAttributesTableWidget::activateFirstSeismogram()
{
    // With the pager already at 0 no fill would come to announce the row, so it is selected with
    // notification instead.
    if (d->pager->value() != 0)
        moveTo(0, 0);
    else
        selectRow(0, true);
}

void SSAttributesTableWidget::activatePreviousSeismogram()
{
    const int r = d->table->currentRow();
    // Also true for -1, no current row. From the first row the page moves by one record while the
    // current cell stays, which brings the previous record under it.
    if (r < 1) {
        d->activateAfterFill = true;
        movePager(d->pager->value() - 1);
    } else {
        selectRow(r - 1, true);
    }
}

void SSAttributesTableWidget::activateNextSeismogram()
{
    const int r = d->table->currentRow();
    // With 20 rows, top 5 and current row 19, the record is at position 24; the pager goes to 6
    // and row 19 then holds position 25.
    if (r >= d->table->rowCount() - 1) {
        d->activateAfterFill = true;
        movePager(d->pager->value() + 1);
    } else {
        selectRow(r + 1, true);
    }
}

// Turns the keys into a file offset, reads that record's order values and counts the records on
// one side of it. A missing database, a dataset that is not shown, an unknown offset or a failed
// query gives -1.
int SSAttributesTableWidget::recordPosition(int objId, const SSKeysData &keys)
{
    QSqlDatabase *database = d->queryThread->database();
    const int offset = d->query.isEmpty() || !d->shownIds.contains(objId)
        ? -1
        : SSAttributesManager::instance(QString())->fileOffset(objId, keys);
    if (!database || offset < 0)
        return -1;
    // The record's own order values as stored, then how many shown records order before it.
    QSqlQuery record(*database);
    record.prepare(d->query.orderValuesText());
    // Values are bound by position, so the id must come before the offset.
    record.addBindValue(objId);
    record.addBindValue(offset);
    if (!record.exec() || !record.next())
        return -1;
    QVariantList orderValues;
    // A record with a null order value still gets its position, but is not kept as an anchor.
    bool exact = true;
    for (int i = 0; i < record.record().count(); ++i) {
        orderValues << record.value(i);
        exact = exact && !orderValues.last().isNull();
    }
    const auto count = [&](bool after, int limit) {
        const SSAttributesPageQuery::Statement statement =
            d->query.neighbourCount(orderValues, after, limit);
        QSqlQuery query(*database);
        query.prepare(statement.text);
        for (const QVariant &value : statement.values)
            query.addBindValue(value);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    };
    // Counted from the nearer end: the records before it up to half of them, else those after.
    const int half = (d->recordCount + 1) / 2;
    // With 101 records half is 51. A record at position 30 counts 30 before it and is done; one at
    // 80 stops at 51, counts 20 after it, and 101 - 1 - 20 gives 80. A failed count is -1 and
    // never equals half.
    int position = count(false, half);
    if (position == half) {
        const int after = count(true, d->recordCount);
        position = after < 0 ? -1 : d->recordCount - 1 - after;
    }
    // The page that shows it is then walked from it.
    if (position >= 0 && exact)
        d->anchors << SSAttributesPageQuery::Anchor { position, orderValues };
    return position;
}

// Puts the record in the first row when the pager can go that far, else in its row of the last
// page: with a maximum of 80, position 95 becomes row 15 under top 80. An unknown position leaves
// the selection alone.
void SSAttributesTableWidget::activateSeismogram(int objId, const SSKeysData &keys)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const int p = recordPosition(objId, keys);
    if (p >= 0) {
        const int max = d->pager->maximum();
        const int row = p > max ? p - max : 0;
        const int top = p > max ? max : p;
        // An unchanged top brings no fill, so the row has to announce itself.
        if (d->pager->value() == top)
            selectRow(row, true);
        else
            moveTo(row, top);
    }
    QApplication::restoreOverrideCursor();
}

// True means the key was used up here; false leaves it to the table, which moves the current cell
// within the page.
bool SSAttributesTableWidget::keyPressed(int key)
{
    const int rows = d->table->rowCount();
    const int r = d->table->currentRow();
    const int top = d->pager->value();
    const int max = d->pager->maximum();
    switch (key) {
    case Qt::Key_Up:
        // Only a step off the first row, with records above it, needs the pager.
        if (r != 0 || top == 0)
            return false;
        d->activateAfterFill = true;
        movePager(top - 1);
        return true;
    case Qt::Key_Down:
        if (r + 1 != rows || top + 1 >= d->recordCount)
            return false;
        d->activateAfterFill = true;
        movePager(top + 1);
        return true;
    case Qt::Key_PageUp: {
        if (r == 0 && top == 0)
            return false;
        const int newTop = top - rows;
        if (newTop >= 0) {
            d->activateAfterFill = true;
            movePager(newTop);
            return true;
        }
        // With 20 rows, top 15 and row 12 (position 27), newTop is -5, so row 7 under top 0 is
        // chosen: 20 records back. Near the start the row stops at 0.
        const int target = qMax(0, r + newTop);
        if (top != 0)
            moveTo(target, 0);
        else
            selectRow(target, true);
        return true;
    }
    case Qt::Key_PageDown: {
        if (r + 1 >= rows && top >= max)
            return false;
        const int newTop = top + rows;
        if (newTop <= max) {
            d->activateAfterFill = true;
            movePager(newTop);
            return true;
        }
        // With 20 rows, maximum 80, top 70 and row 5 (position 75), newTop is 90, so row 15 under
        // top 80 is chosen: position 95. The last row is the limit.
        const int target = qMin(rows - 1, r + (newTop - max));
        if (top != max)
            moveTo(target, max);
        else
            selectRow(target, true);
        return true;
    }
    default:
        return false;
    }
}

bool SSAttributesTableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->table && event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent *>(event)->key());
    if (watched == d->table->viewport()) {
        // Only the height changes the page: a width change (the row numbers' header growing
        // with the numbers) would fetch the same page again.
        if (event->type() == QEvent::Resize && d->queryThread->database()
            && static_cast<QResizeEvent *>(event)->oldSize().height()
                != static_cast<QResizeEvent *>(event)->size().height()) {
            updatePagerRange();
            updateContents();
        } else if (event->type() == QEvent::Wheel) {
            // Only the sign counts: any vertical turn moves three single steps, upwards towards
            // smaller tops. The event is consumed even without a vertical part, so the viewport
            // never scrolls by itself.
            const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
            if (delta != 0)
                d->pager->setValue(d->pager->value()
                                   + (delta > 0 ? -3 : 3) * d->pager->singleStep());
            return true;
        }
        return false;
    }
    if (watched == d->table->horizontalScrollBar()) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            // The spacer takes the scroll bar's height while the bar is shown and none while it is
            // hidden.
            d->pagerSpacer->setFixedHeight(
                event->type() == QEvent::Show ? d->table->horizontalScrollBar()->height() : 0);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
