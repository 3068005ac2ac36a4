/*
 * Shows a long SQL result in a QTableWidget one page at a time, the pager's value being the first
 * record on the page. update() builds the query from the format, the enabled objects and the
 * header's sort indicator, counts the records and calls updateContents(), which sends the page's
 * statement to the worker thread. onValuesReady() stores the raw answers under Qt::UserRole, and
 * updateFromModel() turns them into texts, tips and colours. Table columns follow the order of
 * d->format, so a position in the format is also a column number. A database and a format must be
 * set before update() can fill the table.
 */
#include "ssattributestablewidget.h"
#include "ssattributestablewidget_p.h"

#include "attributesdata.h"
#include "dbdataset.h"
#include "hubobject.h"
#include "ssattributesmanager.h"
#include "ssattributespagequery.h"
#include "ssattributestabledelegate.h"
#include "ssgeophysicalattributesthread.h"

#include <attributewordgeometry.h>
#include <fuzzycompare.h>
#include <guinamespace.h>
#include <headerview.h>
#include <pagedtablelayout.h>
#include <sqlquerythread.h>

#include <QApplication>
#include <QBrush>
#include <QLocale>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

#include <algorithm>

namespace {

const int defaultRowHeight = 20;
const int minimumRowHeight = 10;
const int maximumRowHeight = 100;
const QColor userMarkColor(252, 15, 192);

// updateFromModel() looks this word up in the format to find the column whose true value gives a
// row userMarkColor.
QString userMarkName()
{
    return AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);
}

// The word whose column greys a row when true and, when it holds a non-blank value, marks the
// record as calculated.
QString flagName()
{
    return AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);
}

// A free function has no tr() of the widget, so the translation context is spelled out and must
// stay equal to the class name.
QString waitText()
{
    return QCoreApplication::translate("SSAttributesTableWidget",
                                       "Please, wait while the query is executed...");
}

} // namespace

SSAttributesTableWidget::SSAttributesTableWidget(QWidget *parent)
    : QFrame(parent)
    , d(new SSAttributesTableWidgetPrivate)
{
    // Created without a parent, so the destructor has to stop and delete it.
    d->queryThread = new SqlQueryThread;
    connect(d->queryThread, &SqlQueryThread::changeStatus, this,
            &SSAttributesTableWidget::onChangeStatus);
    connect(d->queryThread, &SqlQueryThread::valuesReady, this,
            &SSAttributesTableWidget::onValuesReady);

    // The layout helper is a local of this constructor; the three pointers are copied into d for
    // the rest of the class.
    const PagedTableLayout parts(this);
    d->table = parts.table;
    d->pager = parts.pager;
    d->pagerSpacer = parts.spacer;
    // setItemDelegate() does not take ownership, so the table is made the delegate's parent.
    d->table->setItemDelegate(new SSAttributesTableDelegate(d->table));
    d->repaintHold = std::make_unique<PageRepaintHold>(d->table);
    d->rowNumbers = std::make_unique<PageRowNumbers>(d->table);
    // Since the selection is announced through the table's own signal, blocking the table's
    // signals is enough to move the selection silently; selectRow() and updateContents() rely on
    // this.
    connect(d->table, &QTableWidget::itemSelectionChanged, this,
            &SSAttributesTableWidget::selectionChanged);

    auto *header = new HeaderView(Qt::Horizontal, d->table);
    d->table->setHorizontalHeader(header);
    header->setDefaultAlignment(Qt::AlignLeft);
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    // A change of the indicator, by a click or by code, runs a new query unless the header's
    // signals are blocked. The signal's arguments are dropped because update() reads section and
    // order back from the header.
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            qOverload<>(&SSAttributesTableWidget::sort));

    // Rows share one height that cannot be dragged, since visibleRowCount() divides the viewport
    // by the default section size.
    d->table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's minimum would otherwise refuse the small heights the settings offer.
    d->table->verticalHeader()->setMinimumSectionSize(minimumRowHeight);
    d->table->verticalHeader()->setDefaultSectionSize(defaultRowHeight);

    d->table->installEventFilter(this);
    d->table->viewport()->installEventFilter(this);
    d->table->horizontalScrollBar()->installEventFilter(this);

    // A move of the pager requests a page; code that sets the pager and calls updateContents()
    // itself blocks this signal so as not to ask twice.
    connect(d->pager, &QScrollBar::valueChanged, this, &SSAttributesTableWidget::updateContents);

    // Started last, when the signals are connected and the widgets used by their slots exist.
    d->queryThread->start(QThread::InheritPriority);
}

// The thread must have finished before it is deleted, as Qt aborts on destroying a running
// QThread. wait() has no time limit, so closing the widget lasts as long as the worker needs to
// return. The private data goes while the table, a child widget, still exists.
SSAttributesTableWidget::~SSAttributesTableWidget()
{
    d->queryThread->quit();
    d->queryThread->wait();
    delete d->queryThread;
    delete d;
}

// The thread holds the pointer for the widget too: update() reads it back from there and does
// nothing while it is null.
void SSAttributesTableWidget::setDatabase(QSqlDatabase *database)
{
    d->queryThread->setDatabase(database);
}

// The record columns used by findRow() depend on both the keys and the attributes format, so both
// setters look them up again.
void SSAttributesTableWidget::setKeysFormat(const SSKeysFormat &keysFormat)
{
    d->keysFormat = keysFormat;
    d->findRecordColumns();
}

// Changes the columns in place and requests no page: existing cells keep their old raw values
// until the next update() brings rows in the new order.
void SSAttributesTableWidget::setAttributesFormat(const AttributesFormat &format)
{
    QHeaderView *header = d->table->horizontalHeader();
    // Read before d->format is replaced, because sortColumn() translates the section into a name
    // through the old format. A word sorted at section 3 that moves to 1 then takes the indicator
    // with it.
    const QString sortName = sortColumn();
    const Qt::SortOrder order = sortOrder();

    d->format = format;
    d->findRecordColumns();
    const int n = format.count();
    const int rows = d->table->rowCount();
    // New columns get a header item and a cell item in the existing rows, since later code uses
    // these items without testing for null.
    if (d->table->columnCount() < n) {
        const int first = d->table->columnCount();
        d->table->setColumnCount(n);
        for (int c = first; c < n; ++c) {
            d->table->setHorizontalHeaderItem(c, new QTableWidgetItem);
            for (int r = 0; r < rows; ++r)
                d->table->setItem(r, c, new QTableWidgetItem);
        }
    }
    // Removing column n shifts the next one into its place, so the same index serves until n
    // columns are left.
    while (d->table->columnCount() > n)
        removeColumn(n);
    for (int c = 0; c < n; ++c) {
        const AttributeWord &word = format.at(c);
        // The title is built anew, which drops a limits line added earlier. setParameters()
        // appends to this text and therefore belongs after this call.
        QString text = word.title();
        if (!word.units().isEmpty())
            text += QStringLiteral(" [%1]").arg(word.units());
        d->table->horizontalHeaderItem(c)->setText(text);
    }
    // Without a sorted word, or when it is gone from the new format, the indicator stays where it
    // is.
    const int moved = sortName.isEmpty() ? -1 : format.index(sortName);
    if (moved >= 0) {
        // Moving the indicator would otherwise run sort(), and with it a query, in the middle of
        // the change of format.
        const QSignalBlocker blocker(header);
        header->setSortIndicator(moved, order);
    }
    // Selects the row again so that the selection also covers columns just added, without
    // announcing a new selection.
    if (d->table->currentRow() >= 0)
        selectRow(d->table->currentRow(), false);
}

AttributesFormat SSAttributesTableWidget::format() const
{
    return d->format;
}

// Words without an entry are hidden first, then the entries set visibility and width. Entries for
// words outside the format are skipped but stay in d->geometry, so attributesGeometry() still
// returns them.
void SSAttributesTableWidget::setAttributesGeometry(const AttributesGeometry &geometry)
{
    d->geometry = geometry;
    for (int c = 0; c < d->format.count(); ++c) {
        if (!geometry.contains(d->format.at(c).name()))
            d->table->setColumnHidden(c, true);
    }
    for (const AttributeWordGeometry &entry : geometry) {
        const int c = d->format.index(entry.name());
        if (c < 0 || c >= d->table->columnCount())
            continue;
        d->table->setColumnHidden(c, !entry.isVisible());
        d->table->setColumnWidth(c, entry.width());
        fitUnsizedColumn(c);
    }
}

// The library's width of a new entry is the English one; a column nobody sized yet widens to
// show its title whole (a translated name, a limits line), a width the user chose stays.
void SSAttributesTableWidget::fitUnsizedColumn(int column)
{
    if (d->table->columnWidth(column) == AttributeWordGeometry::DefaultWidth)
        GuiNameSpace::setSectionSizeForTitle(d->table->horizontalHeader(), column,
                                             AttributeWordGeometry::DefaultWidth);
}

AttributesGeometry SSAttributesTableWidget::attributesGeometry()
{
    // Copies the present widths into the stored entries. Hidden columns are passed over because Qt
    // reports their width as 0, which would overwrite the width to restore when they are shown
    // again.
    for (AttributeWordGeometry &entry : d->geometry) {
        const int c = d->format.index(entry.name());
        if (c >= 0 && c < d->table->columnCount() && !d->table->isColumnHidden(c))
            entry.setWidth(d->table->columnWidth(c));
    }
    return d->geometry;
}

// The limits go on a second line of the header, for words whose limitation is applied; null
// entries and words outside the format are skipped.
void SSAttributesTableWidget::setParameters(const AttributesParameters &parameters)
{
    d->parameters = parameters;
    for (const AttributeWordParameters *p : parameters) {
        const int c = p && p->isApplyLimitations() ? d->format.index(p->name()) : -1;
        QTableWidgetItem *item = c >= 0 ? d->table->horizontalHeaderItem(c) : nullptr;
        if (!item)
            continue;
        // With a minimum of 0.5, a maximum of 12 and 2 decimals the added line ends in "0.50 -
        // 12.00", written with the locale's own decimal sign.
        item->setText(item->text()
                      + tr("\nLimitations: %L1 - %L2")
                            .arg(p->minimum(), 0, 'f', p->decimals())
                            .arg(p->maximum(), 0, 'f', p->decimals()));
        fitUnsizedColumn(c);
    }
}

// Takes effect at the next update(), where the query is built; the same holds for
// setPutDownUnqualified().
void SSAttributesTableWidget::setSeparateFiles(bool separateFiles)
{
    d->separateFiles = separateFiles;
}

bool SSAttributesTableWidget::separateFiles() const
{
    return d->separateFiles;
}

void SSAttributesTableWidget::setPutDownUnqualified(bool putDownUnqualified)
{
    d->putDownUnqualified = putDownUnqualified;
}

bool SSAttributesTableWidget::putDownUnqualified() const
{
    return d->putDownUnqualified;
}

// Gives an empty name when the indicator stands on no usable section. Both counts are tested
// because they can differ: clear() removes the table's columns but leaves d->format as it was.
QString SSAttributesTableWidget::sortColumn() const
{
    const int section = d->table->horizontalHeader()->sortIndicatorSection();
    return section >= 0 && section < d->table->columnCount() && section < d->format.count()
        ? d->format.at(section).name()
        : QString();
}

Qt::SortOrder SSAttributesTableWidget::sortOrder() const
{
    return d->table->horizontalHeader()->sortIndicatorOrder();
}

// A height of 5 becomes 10 and one of 250 becomes 100.
void SSAttributesTableWidget::setRowHeight(int height)
{
    // visibleRowCount divides by it; the settings dialog offers the same range.
    d->table->verticalHeader()->setDefaultSectionSize(
        qBound(minimumRowHeight, height, maximumRowHeight));
}

int SSAttributesTableWidget::rowHeight() const
{
    return d->table->verticalHeader()->defaultSectionSize();
}

void SSAttributesTableWidget::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    d->table->setSelectionMode(mode);
}

// The new value loads its page through valueChanged. The pager clamps it to its range, and setting
// the value it already has requests nothing.
void SSAttributesTableWidget::setTopRecord(int record)
{
    d->pager->setValue(record);
}

int SSAttributesTableWidget::topRecord() const
{
    return d->pager->value();
}

void SSAttributesTableWidget::selectRow(int row, bool notify)
{
    {
        // Selection and current cell are dropped silently first; selecting a row that was already
        // selected would otherwise change nothing and send no signal.
        const QSignalBlocker blocker(d->table);
        d->table->clearSelection();
        d->table->setCurrentIndex(QModelIndex());
    }
    // A blocker on a null pointer does nothing, so with notify set the table's signal goes out.
    const QSignalBlocker blocker(notify ? nullptr : d->table);
    d->table->selectRow(row);
}

int SSAttributesTableWidget::currentRow() const
{
    return d->table->currentRow();
}

QTableWidget *SSAttributesTableWidget::table() const
{
    return d->table;
}

// True when there is a row above on the page or the pager can still move up.
bool SSAttributesTableWidget::canActivatePrevious() const
{
    return d->table->currentRow() > 0 || d->pager->value() > 0;
}

// In an empty table the current row is -1 and the last row is -1 as well, so only the pager's
// range could make this true.
bool SSAttributesTableWidget::canActivateNext() const
{
    return d->table->currentRow() < d->table->rowCount() - 1
        || d->pager->value() < d->pager->maximum();
}

// Counts whole rows: a viewport 410 pixels high with rows of 20 gives 20, and the remaining 10
// pixels are not used for a record.
int SSAttributesTableWidget::visibleRowCount() const
{
    return d->table->viewport()->height() / rowHeight();
}

// Turning sorting off hides the indicator and stops the clicks, but the indicator's section still
// orders later queries. Turning it on fetches the page again at the present position.
void SSAttributesTableWidget::setSortingEnabled(bool on)
{
    QHeaderView *header = d->table->horizontalHeader();
    header->setSortIndicatorShown(on);
    header->setSectionsClickable(on);
    if (on && d->queryThread->database())
        update(false);
}

int SSAttributesTableWidget::recordCount() const
{
    return d->recordCount;
}

QString SSAttributesTableWidget::query() const
{
    return d->query.text();
}

// Built without the anchors and the tag that updateContents() passes, so the call leaves the
// paging state untouched.
SSAttributesPageQuery::Statement SSAttributesTableWidget::pageStatement(int top, int rows) const
{
    return d->query.page(top, rows, d->recordCount);
}

// Searches the page in the table, not the whole result, so -1 can also mean that the record lies
// on another page.
int SSAttributesTableWidget::findRow(const QString &name, int typeId, const SSKeysData &keys) const
{
    // A column of -1 stands for a word missing from the format; without it a record cannot be told
    // from others, so nothing matches.
    if (d->nameColumn < 0 || d->typeColumn < 0 || d->keyColumns.contains(-1))
        return -1;
    // Compares raw values rather than cell texts, which are rounded and depend on the locale.
    const auto value = [this](int row, int column) {
        const QTableWidgetItem *item = d->table->item(row, column);
        return item ? item->data(Qt::UserRole) : QVariant();
    };
    const int rows = d->table->rowCount();
    for (int r = 0; r < rows; ++r) {
        if (value(r, d->typeColumn).toInt() != typeId
            || value(r, d->nameColumn).toString() != name)
            continue;
        bool same = true;
        // The key columns and the values of keys are matched by position, so both must follow the
        // same keys format.
        for (int k = 0; same && k < d->keyColumns.size(); ++k)
            same = value(r, d->keyColumns.at(k)) == keys.value(k);
        if (same)
            return r;
    }
    return -1;
}

// The busy frame around statements that may take long: the status and the cursor show first.
void SSAttributesTableWidget::busyFrame(const std::function<void()> &work)
{
    emit changeStatus(waitText());
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Waiting events are handled here before the work starts, so state read by the caller earlier
    // may have changed by then.
    QCoreApplication::processEvents();
    work();
    QApplication::restoreOverrideCursor();
    emit changeStatus(QString());
}

// Indexes are writes: made under the store's writer lock when it is free, else skipped this
// time (the page stays right, only slower); the GUI thread never waits for a job.
void SSAttributesTableWidget::createIndexes(const QStringList &statements)
{
    QSqlDatabase *database = d->queryThread->database();
    QStringList missing;
    for (const QString &statement : statements) {
        QSqlQuery exists(*database);
        // The index name is the text between the first two double quotes: CREATE INDEX "abc" ON
        // ... gives abc. A statement passed here must therefore quote its index name first.
        const QString name = statement.section(QLatin1Char('"'), 1, 1);
        // A lookup that fails counts as a missing index, so its statement is tried.
        exists.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?"));
        exists.addBindValue(name);
        if (!exists.exec() || !exists.next())
            missing << statement;
    }
    // Leaving here spares the usual refresh, with its indexes in place, the wait message and the
    // busy cursor.
    if (missing.isEmpty())
        return;
    busyFrame([&] {
        for (const QString &statement : qAsConst(missing))
            SSAttributesManager::instance(QString())->tryCreateIndex(statement);
    });
}

// Builds the query anew and requests a page. With updateActivatedSeismogram the table returns to
// the first record, and the current record is activated once the page has arrived; without it the
// pager stays where it is.
void SSAttributesTableWidget::update(bool updateActivatedSeismogram)
{
    // The mark set by sort() is good for one call. It is cleared before the early return, so it
    // cannot reach a later refresh whose records may have changed.
    const bool orderOnly = d->orderOnly;
    d->orderOnly = false;
    QSqlDatabase *database = d->queryThread->database();
    if (!database)
        return;
    d->activatedObjectId = -1;
    d->activatedKeys = SSKeysData(SSKeysFormat());

    d->shownIds = SSAttributesManager::instance(QString())->enabledObjectIds();
    d->query = SSAttributesPageQuery(d->format.names(), d->shownIds, sortColumn(), sortOrder(),
                                     d->separateFiles, d->putDownUnqualified);
    QStringList indexes;
    for (const auto &index : d->query.indexes())
        indexes << index.second;
    createIndexes(indexes);
    // Anchors are positions in the old query's order and mean nothing in the new one.
    d->anchors.clear();
    // Pages requested so far carry tags up to this one. If it is 7, the new query's first page
    // gets 8, and a late page tagged 7 supplies no anchors.
    d->queryTag = d->pageTag;
    // When the query supplies a probe for nulls in its first order column, it is run now. A probe
    // that fails counts as having found one, so the column is then treated as nullable.
    const QString nulls = d->query.firstColumnNullText();
    if (!nulls.isEmpty()) {
        QSqlQuery any(*database);
        d->query.setFirstColumnNullable(!any.exec(nulls) || any.next());
    }

    // Another order leaves the number of records as it is, so the count is kept, provided it
    // succeeded and was made for the same filter text.
    const bool sameCount =
        orderOnly && d->countError.isEmpty() && d->countedFilter == d->query.countText();
    if (!sameCount) {
        d->recordCount = 0;
        d->countError.clear();
        d->countedFilter = d->query.countText();
        if (!d->shownIds.isEmpty()) {
            // Kept per dataset by the store: a refresh after a file arrives counts only the new
            // dataset's records, not the survey's.
            SSAttributesManager *manager = SSAttributesManager::instance(QString());
            // A negative count reports failure: the record count stays 0 and the error is kept for
            // onChangeStatus() to show.
            const int count = manager->recordCount(d->shownIds);
            if (count >= 0)
                d->recordCount = count;
            else
                d->countError = manager->lastError();
        }
    }
    if (updateActivatedSeismogram) {
        updatePagerRange();
        // updateContents() below requests the page itself, so the pager must not request one too.
        const QSignalBlocker blocker(d->pager);
        d->pager->setValue(0);
    }
    d->activateAfterFill = updateActivatedSeismogram;
    // The rows of a new query are not the old ones moved by some distance, so the selection is not
    // shifted for this page. Later scrolling shifts it again.
    d->keepSelection = false;
    updateContents();
    d->keepSelection = true;
}

// Puts new values into a record already on the page and redraws that row without a query. False
// means that the record is not on the page and nothing was changed.
bool SSAttributesTableWidget::refreshRecord(const QString &name, int typeId,
                                            const SSKeysData &keys, const AttributesData &values)
{
    const int row = findRow(name, typeId, keys);
    if (row < 0)
        return false;
    // The record may have moved in the order: the next page is walked from an end.
    d->anchors.clear();
    // Values are matched by word name, so their order may differ from the table's; words without a
    // column are passed over.
    for (int i = 0; i < values.count(); ++i) {
        const int column = d->format.index(values.format().at(i).name());
        if (QTableWidgetItem *item = column >= 0 ? d->table->item(row, column) : nullptr)
            item->setData(Qt::UserRole, values.value(i));
    }
    updateFromModel(row, row);
    return true;
}

void SSAttributesTableWidget::updatePagerRange()
{
    // The highest value is the top of the last full page: 1000 records with 30 visible rows give 0
    // to 970. Fewer records than rows give 0 to 0.
    d->pager->setRange(0, qMax(0, d->recordCount - visibleRowCount()));
}

// Silently selects the first row, so that the record activated when the new page arrives is the
// first in the new order.
void SSAttributesTableWidget::sort()
{
    if (d->table->rowCount() > 0) {
        d->activateAfterFill = true;
        selectRow(0, false);
    }
    // Tells update() that the records are the same and their count may be reused.
    d->orderOnly = true;
    update(true);
}

void SSAttributesTableWidget::sort(int sectionIndex, Qt::SortOrder order)
{
    // Changes the header alone; its sortIndicatorChanged signal then runs the other sort().
    d->table->horizontalHeader()->setSortIndicator(sectionIndex, order);
}

void SSAttributesTableWidget::removeColumn(int column)
{
    // The take functions hand ownership back to the caller, hence the delete.
    delete d->table->takeHorizontalHeaderItem(column);
    for (int r = 0; r < d->table->rowCount(); ++r)
        delete d->table->takeItem(r, column);
    d->table->removeColumn(column);
}

void SSAttributesTableWidget::removeRow(int row)
{
    delete d->table->takeVerticalHeaderItem(row);
    for (int c = 0; c < d->table->columnCount(); ++c)
        delete d->table->takeItem(row, c);
    d->table->removeRow(row);
}

// Empties the table and detaches the database, so update() does nothing until another is set. The
// words of d->format remain without columns; setAttributesFormat() makes the columns again.
void SSAttributesTableWidget::clear()
{
    d->queryThread->setDatabase(nullptr);
    d->recordCount = 0;
    // Without its filter text the old count is not taken for a valid one by a later change of
    // order.
    d->countedFilter.clear();
    d->anchors.clear();
    d->pageRows.clear();
    {
        const QSignalBlocker blocker(d->table);
        // The viewport's events during the removals are kept from this widget's filter, which is
        // put back afterwards.
        d->table->viewport()->removeEventFilter(this);
        while (d->table->columnCount() > 0)
            removeColumn(0);
        while (d->table->rowCount() > 0)
            removeRow(d->table->rowCount() - 1);
        d->table->viewport()->installEventFilter(this);
    }
    {
        // Shrinking the range can move the pager to 0, which would request a page of the old
        // query.
        const QSignalBlocker blocker(d->pager);
        d->pager->setRange(0, 0);
    }
    // Called directly, as no page will arrive to bring it about.
    activateCurrentRecord();
}

// Keeps an item in the cells of the format's columns, which onValuesReady() and updateFromModel()
// use without a null test. New rows stay blank until their page arrives.
void SSAttributesTableWidget::setRowCount(int rows)
{
    const int old = d->table->rowCount();
    if (old < rows) {
        d->table->setRowCount(rows);
        for (int r = old; r < rows; ++r) {
            d->table->setVerticalHeaderItem(r, new QTableWidgetItem);
            for (int c = 0; c < d->format.count(); ++c)
                d->table->setItem(r, c, new QTableWidgetItem);
        }
    }
    while (d->table->rowCount() > rows)
        removeRow(rows);
}

// Requests the page at the pager's value and, while the worker reads it, moves the selection along
// with its records and fits the number of rows.
void SSAttributesTableWidget::updateContents()
{
    // With 30 visible rows and 12 records the page has 12 rows.
    const int pageRows = qMin(visibleRowCount(), d->recordCount);
    const int top = d->pager->value();
    // Distance the records move down the table: going from top 100 to 103 gives -3, so the record
    // in row 5 is now in row 2.
    const int shift = d->shownTopRecord - top;
    if (!d->query.isEmpty()) {
        // Keeps the old page from being repainted half changed; onChangeStatus() releases it when
        // no page is pending.
        d->repaintHold->hold();
        // The statement first: the worker reads the rows while the page is set up here.
        ++d->pendingPages;
        // The tag is raised before it is sent, which makes it greater than the queryTag noted by
        // update().
        const SSAttributesPageQuery::Statement page =
            d->query.page(top, pageRows, d->recordCount, d->anchors, ++d->pageTag);
        d->queryThread->execute(page.text, page.values);
    }
    // The selection belongs to records, not to rows. Cells that leave the page are remembered with
    // rows counted from the new top, negative ones above it, and are selected again when scrolling
    // brings them back.
    if (d->keepSelection) {
        // Moving the selection with its records is no choice by the user and must not be announced
        // as one.
        const QSignalBlocker blocker(d->table);
        // Setting a current cell can scroll the table sideways, so the position is kept and put
        // back at the end.
        const int horizontal = d->table->horizontalScrollBar()->value();
        QItemSelectionModel *selection = d->table->selectionModel();
        QAbstractItemModel *model = d->table->model();
        // Also tests the present row count, because setRowCount() runs after this block and a row
        // still to be added has no cell to select.
        const auto onPage = [&](int row, int column) {
            return row >= 0 && row < pageRows && row < d->table->rowCount() && column >= 0
                && column < d->table->columnCount();
        };
        const QModelIndex current = d->table->currentIndex();
        if (current.isValid() && current.row() < pageRows) {
            const int row = current.row() + shift;
            if (onPage(row, current.column())) {
                selection->setCurrentIndex(model->index(row, current.column()),
                                           QItemSelectionModel::Current);
            } else {
                selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::Current);
                // After a shift of -3 the current cell of row 2 is kept as row -1; a later shift
                // of 3 makes it 2 again and it returns to the table.
                d->hiddenCurrentRow = row;
                d->hiddenCurrentColumn = current.column();
            }
        } else if (d->hiddenCurrentColumn >= 0) {
            // The remembered row moves with the pages even while it is out of sight, so it stays
            // relative to the new top.
            d->hiddenCurrentRow += shift;
            if (onPage(d->hiddenCurrentRow, d->hiddenCurrentColumn)) {
                selection->setCurrentIndex(
                    model->index(d->hiddenCurrentRow, d->hiddenCurrentColumn),
                    QItemSelectionModel::Current);
                d->hiddenCurrentRow = 0;
                // Column -1 means that no current cell is remembered.
                d->hiddenCurrentColumn = -1;
            }
        } else {
            // Reached when there is no current cell, or when it lies below the end of a page that
            // has become shorter; the latter is remembered like one scrolled away.
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::Current);
            d->hiddenCurrentRow = current.isValid() ? current.row() + shift : 0;
            d->hiddenCurrentColumn = current.isValid() ? current.column() : -1;
        }
        // Collected apart and appended after the next loop, which would otherwise shift these
        // cells a second time.
        QList<QPair<int, int>> hidden;
        for (const QModelIndex &index : selection->selectedIndexes()) {
            selection->select(index, QItemSelectionModel::Deselect);
            const int row = index.row() + shift;
            if (onPage(row, index.column()))
                selection->select(model->index(row, index.column()), QItemSelectionModel::Select);
            else
                hidden << qMakePair(row, index.column());
        }
        // The index advances only past cells that stay hidden, since removeAt() brings the next
        // one to the same place.
        for (int i = 0; i < d->hiddenSelection.size();) {
            QPair<int, int> &cell = d->hiddenSelection[i];
            if (onPage(cell.first + shift, cell.second)) {
                selection->select(model->index(cell.first + shift, cell.second),
                                  QItemSelectionModel::Select);
                d->hiddenSelection.removeAt(i);
            } else {
                cell.first += shift;
                ++i;
            }
        }
        d->hiddenSelection += hidden;
        d->table->horizontalScrollBar()->setValue(horizontal);
    }
    d->shownTopRecord = top;
    setRowCount(pageRows);
    // Record numbers start at 1 while the pager starts at 0.
    d->rowNumbers->set(top + 1, pageRows);
}

int SSAttributesTableWidget::pendingPages() const
{
    return d->pendingPages;
}

void SSAttributesTableWidget::onValuesReady()
{
    d->pendingPages = qMax(0, d->pendingPages - 1);
    QList<QVector<QVariant>> &rows = d->pageRows;
    rows = d->queryThread->values();
    if (rows.isEmpty())
        return;
    // Each row ends in its order values, the page's top, the reverse mark and the page's tag.
    const int width = rows.first().size();
    // A mark of 1 says that the page was read from its end backwards, so the rows are turned round
    // before use.
    if (width >= 3 && rows.first().at(width - 2).toInt() == 1)
        std::reverse(rows.begin(), rows.end());
    // With 2 order columns and rows of 13 values, the order values are at 8 and 9, the top at 10,
    // the mark at 11 and the tag at 12.
    const int terms = d->query.orderColumns().size();
    if (width >= 3 + terms && rows.first().at(width - 1).toInt() > d->queryTag) {
        const int top = rows.first().at(width - 3).toInt();
        const auto anchor = [&](int row) {
            return SSAttributesPageQuery::Anchor {
                top + row, rows.at(row).mid(width - 3 - terms, terms).toList()
            };
        };
        // Both ends of the page are kept with their absolute positions: a page of 30 rows from top
        // 100 gives anchors at 100 and 129, from which the next page can be reached.
        d->anchors = { anchor(0), anchor(rows.size() - 1) };
    }
    // The table may have been given another number of rows since this page was requested, so the
    // smaller number counts.
    const int n = qMin(rows.size(), d->table->rowCount());
    const int columns = qMin(d->format.count(), d->table->columnCount());
    {
        // One repaint for the page instead of a change notice per cell.
        const QSignalBlocker blocker(d->table->model());
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < columns && c < rows.at(r).size(); ++c)
                d->table->item(r, c)->setData(Qt::UserRole, rows.at(r).at(c));
        }
    }
    updateFromModel(0, n - 1);
    // Only the last page requested holds the record the current row stands for: a refresh's
    // page that arrives after another window moved the table would announce the wrong one.
    if (d->activateAfterFill && d->pendingPages == 0) {
        // Cleared first, so that later pages brought by scrolling do not activate a record.
        d->activateAfterFill = false;
        activateCurrentRecord();
    }
}

namespace {

// How a column turns its raw values into texts, decided once per refresh instead of per cell.
struct ColumnRendering
{
    bool typeId = false;
    int coding = 0;
    // Used for a word without parameters of its own.
    int decimals = 3;
    // Its blank values say when the record lies outside every time window.
    bool windowed = false;
};

// What every cell of a refresh shares.
struct CellTexts
{
    QLocale locale;
    double blank = 0;
    QString no;
    QString yes;
};

// "%L1" of integers and real numbers, through the one locale of the refresh.
QString cellText(const QVariant &value, const ColumnRendering &column, const CellTexts &texts)
{
    // The blank test comes before the type and the coding, so a blank shows as dashes in whatever
    // column it stands.
    const double number = value.toDouble();
    if (fuzzyCompare(number, texts.blank, 1e-20))
        return QStringLiteral("---");
    if (column.typeId)
        return objectManager()->typeTitle(DBNameSpace::ObjectType(value.toString().toInt()), 1);
    // With coding 2 or 4 and 3 decimals, 1.5 becomes "1.500" in a locale with a decimal point.
    // Coding 1 gives a whole number, 8 gives yes or no, and other codings show the value as it is.
    switch (column.coding) {
    case 1:
        return texts.locale.toString(value.toString().toLongLong());
    case 2:
    case 4:
        return texts.locale.toString(number, 'f', column.decimals);
    case 8:
        return number == 0.0 ? texts.no : texts.yes;
    default:
        return value.toString();
    }
}

// The labels of the limitation words of TYPES whose recorded range in the dataset is one value,
// so that every trace of its records stands at one place in a window's plane.
QStringList oneValueWords(const DBDataset *dataset, const QList<int> &types)
{
    QStringList words;
    if (!dataset)
        return words;
    const DatasetHeader header = dataset->header();
    for (int type : types) {
        // A word the header lacks says nothing about its range and is left out.
        const int i = header.index(SSAttributesThread::headerWordName(type));
        if (i >= 0 && header.at(i).minimum() == header.at(i).maximum())
            words.append(SSAttributesThread::headerWordLabel(type));
    }
    return words;
}

} // namespace

// Why a record lies outside every window, where its dataset tells: a limitation word with one
// value on all its traces (OFFSET before the geometry is assigned).
QString SSAttributesTableWidget::outsideToolTip(int row, const QList<int> &limitationTypes,
                                                QHash<QString, QString> *cache) const
{
    // The general sentence is the answer whenever the record, its dataset or a word with one value
    // cannot be found.
    const QString outside = tr("outside every time window");
    const int nameColumn = d->format.index(QStringLiteral("ObjName"));
    const int typeColumn = d->format.index(QStringLiteral("TypeId"));
    const QTableWidgetItem *name = nameColumn >= 0 ? d->table->item(row, nameColumn) : nullptr;
    const QTableWidgetItem *type = typeColumn >= 0 ? d->table->item(row, typeColumn) : nullptr;
    if (!name || !type || limitationTypes.isEmpty())
        return outside;
    // Records of one dataset share type and name, so its header is examined once for the whole
    // refresh.
    const QString key = type->data(Qt::UserRole).toString() + QLatin1Char('/')
        + name->data(Qt::UserRole).toString();
    auto found = cache->constFind(key);
    if (found == cache->constEnd()) {
        HubObjectManager *objects = objectManager();
        const HubObject *object =
            objects->object(DBNameSpace::ObjectType(type->data(Qt::UserRole).toInt()),
                            name->data(Qt::UserRole).toString(), objects->currentProjectId());
        // An unknown object or one of another kind gives null, for which oneValueWords() returns
        // an empty list.
        const auto *dataset =
            object ? dynamic_cast<const DBDataset *>(object->dbObject()) : nullptr;
        const QStringList words = oneValueWords(dataset, limitationTypes);
        found = cache->insert(
            key, words.isEmpty()
                     ? outside
                     : tr("outside every time window: %1 has one value on every trace")
                               .arg(words.join(QStringLiteral(", "))));
    }
    return found.value();
}

// Renders the rows from rowStart to rowEnd, both included, from their raw values. An end of -1, as
// for a page without rows, renders nothing.
void SSAttributesTableWidget::updateFromModel(int rowStart, int rowEnd)
{
    const QColor base = palette().color(QPalette::Base);
    const int typeColumn = d->format.index(QStringLiteral("TypeId"));
    const int flagColumn = d->format.index(flagName());
    const int markColumn = d->format.index(userMarkName());
    const CellTexts texts { QLocale(), AttributesData::blankValue().toDouble(), tr("no"),
                            tr("yes") };
    const QList<int> limitationTypes =
        SSGeophysicalAttributesThread::usedLimitationTypes(d->parameters);
    QHash<QString, QString> outsideTips;
    // A word missing from the format has column -1 and reads as an invalid value, which later
    // counts as false for the mark and the flag.
    const auto cellData = [this](int row, int column) {
        const QTableWidgetItem *item = column >= 0 ? d->table->item(row, column) : nullptr;
        return item ? item->data(Qt::UserRole) : QVariant();
    };
    const int columns = qMin(d->format.count(), d->table->columnCount());
    QVector<ColumnRendering> rendering(columns);
    for (int c = 0; c < columns; ++c) {
        const AttributeWord &word = d->format.at(c);
        const AttributeWordParameters *p = d->parameters.value(word.name());
        rendering[c].typeId = c == typeColumn;
        rendering[c].coding = word.dataCoding();
        rendering[c].decimals = p ? p->decimals() : 3;
        rendering[c].windowed = p && !SSGeophysicalAttributesThread::parameterWindowIds(p).isEmpty();
    }
    // Setting text, tip and background would each send a change notice; the viewport is updated
    // once at the end instead.
    const QSignalBlocker blocker(d->table->model());
    for (int r = qMax(rowStart, 0); r <= rowEnd && r < d->table->rowCount(); ++r) {
        // A calculated record whose windowed values are blank says why.
        const QVariant flagValue = cellData(r, flagColumn);
        // A flag that is missing or blank means that the record is not calculated yet, so its
        // blanks are not blamed on the windows.
        const bool outside = flagValue.isValid() && !AttributesData::isBlank(flagValue)
            && SSGeophysicalAttributesThread::outsideEveryWindow(
                d->parameters, [&](const QString &name) {
                    return AttributesData::isBlank(cellData(r, d->format.index(name)));
                });
        const QString outsideTip =
            outside ? outsideToolTip(r, limitationTypes, &outsideTips) : QString();
        // The user's mark wins over the grey of the flag.
        const QBrush colour(cellData(r, markColumn).toBool() ? userMarkColor
                                : flagValue.toBool()         ? QColor(Qt::gray)
                                                             : base);
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem *item = d->table->item(r, c);
            const QVariant value = item->data(Qt::UserRole);
            const ColumnRendering &column = rendering.at(c);
            item->setText(cellText(value, column, texts));
            // The empty tip matters as well: items are reused from page to page and would keep the
            // tip of the record shown before.
            item->setToolTip(outside && column.windowed && AttributesData::isBlank(value)
                                 ? outsideTip
                                 : QString());
            item->setBackground(colour);
        }
    }
    d->table->viewport()->update();
}

// A message means that the worker is busy and the table is disabled; an empty one means that it
// has finished.
void SSAttributesTableWidget::onChangeStatus(QString message)
{
    d->table->setEnabled(message.isEmpty());
    if (!message.isEmpty()) {
        emit changeStatus(message);
        return;
    }
    // Disabling the table took the keyboard focus from it, so it is given back.
    d->table->setFocus(Qt::OtherFocusReason);
    // With more pages on the way the hold stays, and the table is first repainted with the last
    // one requested.
    if (d->pendingPages == 0)
        d->repaintHold->release();
    // A failed count or page must not pass for an empty project: its error stays on show.
    const QString pageError = d->queryThread->lastError();
    // The count's error goes before the page's. With neither, the empty text clears the status.
    emit changeStatus(!d->countError.isEmpty() ? d->countError : pageError);
}

