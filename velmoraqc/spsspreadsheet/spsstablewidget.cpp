/*
 * Shows one database table a page at a time: the table widget holds the rows that fit, and a
 * separate scroll bar, the pager, gives the position of the first one. A pager move runs
 * updateContents(), which asks the query thread for the page and places the current cell and the
 * selection; onValuesReady() then fills in the texts. Edits run as commands on an undo stack set
 * from outside, and the updateOn... methods bring the page in line with them. Rows count from the
 * start of the page, so a record's position is its row plus pageOffset().
 */
#include "spsstablewidget.h"

#include "spsschangevalueundocommand.h"
#include "spssinsertrowundocommand.h"
#include "spssremoverowundocommand.h"
#include "spssstablesql.h"
#include "spsstablewidgetdelegate.h"

#include <busycursor.h>
#include <geonamespace.h>
#include <geosql.h>
#include <guinamespace.h>
#include <headerview.h>
#include <pagedtablelayout.h>
#include <pagerepainthold.h>
#include <pagerownumbers.h>
#include <prompter.h>
#include <spsnamespace.h>
#include <sqlquerythread.h>

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QUndoStack>
#include <QWheelEvent>

#include <memory>

namespace {

// Text shown for a raw value. The float and double codings get two decimals, so 12.346 is shown as
// 12.35 with the locale's decimal sign; null values and other codings give an empty text. As
// digits are lost, setRowTexts() keeps the raw value in the item too.
QString cellText(const QLocale &locale, const QVariant &value, int coding)
{
    if (value.isNull())
        return QString();
    switch (coding) {
    case GeoNameSpace::Int32Coding:
    case GeoNameSpace::Int64Coding:
        return locale.toString(value.toLongLong());
    case GeoNameSpace::FloatCoding:
    case GeoNameSpace::DoubleCoding:
        return locale.toString(value.toDouble(), 'f', 2);
    case GeoNameSpace::TextCoding:
        return value.toString();
    default:
        return QString();
    }
}

// The pager moves by this many single steps per wheel turn, whatever the turn's size.
const int WheelSteps = 3;

// A cell by its place relative to the page: row may be negative or past the last row while the
// record is off the page.
struct Cell
{
    int row;
    int column;
};

} // namespace

// State shared by the paging methods: pageQuery, pagedByIndex and rowCount describe the file,
// pageOffset and pageRows the page, and loading with the waiting members the traffic with the
// query thread.
struct SpsSSTableWidgetPrivate
{
    QUndoStack *undoStack = nullptr;
    SpsSSNameSpace::FileType fileType = SpsSSNameSpace::RFile;
    QSqlDatabase *database = nullptr;
    GeoFormat format;
    // Page statement without its limit, which updateContents() adds. Empty after clear(), and then
    // no page is requested.
    QString pageQuery;
    // Whether the pages are read along the file's order index instead of by position.
    bool pagedByIndex = false;
    int rowCount = 0;
    int pageOffset = 0;
    // Page size at the last resize acted on; a resize that leaves the number of whole rows alone
    // is ignored.
    int lastPageSize = 0;
    // True while the current cell and the selection follow their records, as in plain scrolling.
    // reload() and movePager() switch it off for one update, so that the cell keeps its row while
    // the records change under it.
    bool carry = true;
    // Set when activated() is owed for a row whose values are still being read; onValuesReady()
    // emits it then.
    bool activationPending = false;
    // The current cell while its record is off the page (or the page has no rows yet), its
    // row counted from the page's first record; column -1 for none.
    int rememberedRow = 0;
    int rememberedColumn = -1;
    // Selected cells whose records are off the page, counted the same way.
    QList<Cell> rememberedSelection;
    // One page statement at a time: a newer request waits here, replacing any older one.
    bool loading = false;
    QString waitingQuery;
    int waitingOffset = 0;
    // Raw values of the page read last, by page row; emitActivated() hands out one of them.
    QList<QVector<QVariant>> pageRows;
    SqlQueryThread *thread = nullptr;
    QTableWidget *table = nullptr;
    HeaderView *header = nullptr;
    SpsSSTableWidgetDelegate *delegate = nullptr;
    QScrollBar *pager = nullptr;
    QWidget *spacer = nullptr;
    std::unique_ptr<PageRepaintHold> repaintHold;
    std::unique_ptr<PageRowNumbers> rowNumbers;
};

SpsSSTableWidget::SpsSSTableWidget(QWidget *parent)
    : QFrame(parent)
    , d(new SpsSSTableWidgetPrivate)
{
    const PagedTableLayout parts(this);
    d->table = parts.table;
    d->pager = parts.pager;
    d->spacer = parts.spacer;
    d->repaintHold = std::make_unique<PageRepaintHold>(d->table);
    d->rowNumbers = std::make_unique<PageRowNumbers>(d->table);
    d->table->setSelectionMode(QAbstractItemView::SingleSelection);
    d->header = new HeaderView(Qt::Horizontal, d->table);
    d->header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d->table->setHorizontalHeader(d->header);
    // After the table has taken the header, which shows its indicator only while sorting.
    d->header->setSortIndicatorShown(true);
    // A new header points at column 0 descending; no column is sorted until one is clicked.
    d->header->setSortIndicator(-1, Qt::AscendingOrder);
    d->table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    d->table->verticalHeader()->setMinimumSectionSize(1);
    d->table->verticalHeader()->setDefaultSectionSize(SpsSSNameSpace::DefaultRowHeight);
    d->delegate = new SpsSSTableWidgetDelegate(d->table);
    d->table->setItemDelegate(d->delegate);

    d->thread = new SqlQueryThread;
    connect(d->thread, &SqlQueryThread::changeStatus, this, &SpsSSTableWidget::onChangeStatus);
    connect(d->thread, &SqlQueryThread::valuesReady, this, &SpsSSTableWidget::onValuesReady);
    connect(d->table, &QTableWidget::itemSelectionChanged, this,
            &SpsSSTableWidget::selectionChanged);
    // The selection model emits on its own, and a QSignalBlocker on the table does not stop it. So
    // currentRowChanged() also reports moves that are silent for selectionChanged().
    connect(d->table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SpsSSTableWidget::currentRowChanged);
    connect(d->header, &QHeaderView::sortIndicatorChanged, this,
            static_cast<void (SpsSSTableWidget::*)()>(&SpsSSTableWidget::sort));
    connect(d->delegate, &SpsSSTableWidgetDelegate::dataChanged, this,
            &SpsSSTableWidget::dataChanged);
    connect(d->pager, &QScrollBar::valueChanged, this, &SpsSSTableWidget::updateContents);
    // The filter gets the table's keys, the viewport's wheel and resize events, and the showing
    // and hiding of the horizontal bar.
    d->table->installEventFilter(this);
    d->table->viewport()->installEventFilter(this);
    d->table->horizontalScrollBar()->installEventFilter(this);
    d->thread->start(QThread::InheritPriority);
}

SpsSSTableWidget::~SpsSSTableWidget()
{
    // A statement under way ends before its rows could reach a widget that is gone.
    d->thread->disconnect(this);
    d->thread->quit();
    d->thread->wait();
    delete d->thread;
    delete d;
}

void SpsSSTableWidget::setFileType(SpsSSNameSpace::FileType fileType)
{
    d->fileType = fileType;
}

SpsSSNameSpace::FileType SpsSSTableWidget::fileType() const
{
    return d->fileType;
}

void SpsSSTableWidget::setUndoStack(QUndoStack *stack)
{
    d->undoStack = stack;
}

QUndoStack *SpsSSTableWidget::undoStack() const
{
    return d->undoStack;
}

// The database is borrowed, with null for none. The query thread needs the same one, as counting
// happens here and page reading there.
void SpsSSTableWidget::setDatabase(QSqlDatabase *database)
{
    d->database = database;
    d->thread->setDatabase(database);
}

QSqlDatabase *SpsSSTableWidget::database() const
{
    return d->database;
}

QString SpsSSTableWidget::tableName() const
{
    return SpsSSTableSql::tableName(d->fileType);
}

// Column numbers equal format indexes, which setRowTexts() relies on; the line index column is
// therefore hidden and not left out. A sorted word that the new format also has stays sorted, at
// its new index.
void SpsSSTableWidget::setFormat(const GeoFormat &format)
{
    // Read before d->format changes, because sortedWord() looks the name up in it.
    const QString sortedName = sortedWord();
    const Qt::SortOrder order = sortOrder();
    d->format = format;
    d->delegate->setFormat(format);
    d->table->setColumnCount(format.size());
    for (int i = 0; i < format.size(); ++i) {
        const SpsNameSpace::Word word = SpsNameSpace::word(format.at(i).name());
        d->table->setHorizontalHeaderItem(
            i,
            new QTableWidgetItem(word != SpsNameSpace::NoWord
                                     ? SpsNameSpace::translatedWordName(word)
                                     : format.at(i).realName()));
        d->table->setColumnHidden(i, word == SpsNameSpace::LineIndex);
        // Wide enough for the title; the saved widths come after.
        GuiNameSpace::setSectionSizeForTitle(d->table->horizontalHeader(), i,
                                             d->table->horizontalHeader()->defaultSectionSize());
    }
    makeItems();
    if (!sortedName.isEmpty() && format.contains(sortedName)) {
        // Unblocked, the indicator would start sort() and so read the file; that is left to the
        // caller's update().
        const QSignalBlocker blocker(d->header);
        d->header->setSortIndicator(format.index(sortedName), order);
    }
    const QSignalBlocker blocker(d->table);
    d->table->clearSelection();
    d->table->setCurrentIndex(QModelIndex());
}

GeoFormat SpsSSTableWidget::format() const
{
    return d->format;
}

void SpsSSTableWidget::setRowHeight(int height)
{
    d->table->verticalHeader()->setDefaultSectionSize(height);
}

int SpsSSTableWidget::rowHeight() const
{
    return d->table->verticalHeader()->defaultSectionSize();
}

void SpsSSTableWidget::setColumnWidths(const QList<int> &widths)
{
    for (int i = 0; i < widths.size() && i < d->table->columnCount(); ++i)
        d->table->setColumnWidth(i, widths.at(i));
}

QList<int> SpsSSTableWidget::columnWidths() const
{
    QList<int> widths;
    for (int i = 0; i < d->table->columnCount(); ++i)
        widths << d->table->columnWidth(i);
    return widths;
}

int SpsSSTableWidget::rowCount() const
{
    return d->rowCount;
}

int SpsSSTableWidget::pageOffset() const
{
    return d->pageOffset;
}

// Number of whole rows that fit: a view of 305 pixels at 20 pixels a row gives 15. The inner
// qMax() keeps a height of 0 out of the division.
int SpsSSTableWidget::pageSize() const
{
    return qMax(0, d->table->viewport()->height() / qMax(1, rowHeight()));
}

// Row on the page, or -1 for none; add pageOffset() to get the record's position.
int SpsSSTableWidget::currentRow() const
{
    return d->table->currentIndex().isValid() ? d->table->currentRow() : -1;
}

void SpsSSTableWidget::currentRowValues(QStringList *words, QVector<QVariant> *values) const
{
    words->clear();
    values->clear();
    const int row = currentRow();
    if (row < 0)
        return;
    *words = d->format.names();
    for (int c = 0; c < d->format.size(); ++c) {
        // Takes the shown texts, unlike activated(), which carries the raw values.
        const QTableWidgetItem *item = d->table->item(row, c);
        *values << (item ? item->text() : QString());
    }
}

int SpsSSTableWidget::scrollMaximum() const
{
    return d->pager->maximum();
}

int SpsSSTableWidget::scrollValue() const
{
    return d->pager->value();
}

// Blocks the pager's signal and reloads by hand, so the page is read exactly once, even for a
// position already set, which would emit nothing.
void SpsSSTableWidget::setScrollValue(int position)
{
    {
        const QSignalBlocker blocker(d->pager);
        d->pager->setValue(position);
    }
    reload();
}

void SpsSSTableWidget::setCurrentCell(int row, int column)
{
    const QSignalBlocker blocker(d->table);
    d->table->setCurrentCell(row, column);
}

void SpsSSTableWidget::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    d->table->setSelectionMode(mode);
    const QSignalBlocker blocker(d->table);
    d->table->setCurrentIndex(QModelIndex());
    d->table->clearSelection();
}

void SpsSSTableWidget::setEditTriggers(QAbstractItemView::EditTriggers triggers)
{
    d->table->setEditTriggers(triggers);
}

// Sorted means a visible indicator on an existing column; section -1, as set at the start, stands
// for the natural order.
bool SpsSSTableWidget::isSorted() const
{
    const int section = d->header->sortIndicatorSection();
    return d->header->isSortIndicatorShown() && section >= 0 && section < d->format.size();
}

void SpsSSTableWidget::setSortingEnabled(bool enabled)
{
    // Taken before the indicator is reset, after which isSorted() is false.
    const bool wasSorted = isSorted();
    d->header->setSortIndicatorShown(enabled);
    d->header->setSectionsClickable(enabled);
    {
        const QSignalBlocker blocker(d->header);
        d->header->setSortIndicator(-1, Qt::AscendingOrder);
    }
    // Switching sorting on changes no order until a column is clicked. Just the way back from a
    // sorted order needs a read, and the pager keeps its position.
    if (wasSorted && !enabled)
        update(false);
}

QTableWidget *SpsSSTableWidget::table() const
{
    return d->table;
}

bool SpsSSTableWidget::isLoading() const
{
    return d->loading;
}

// Reads the page again after the warning, so that the cells show what the file holds and not the
// failed edit.
void SpsSSTableWidget::editFailed(const QString &error)
{
    Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"), error, { tr("OK") });
    reload();
}

QString SpsSSTableWidget::sortedWord() const
{
    return isSorted() ? d->format.at(d->header->sortIndicatorSection()).name() : QString();
}

Qt::SortOrder SpsSSTableWidget::sortOrder() const
{
    return d->header->sortIndicatorOrder();
}

QString SpsSSTableWidget::orderClause() const
{
    return SpsSSTableSql::orderClause(sortedWord(), sortOrder());
}

// Hides QWidget::update(): called on this type, it reads the file again rather than scheduling a
// repaint.
void SpsSSTableWidget::update()
{
    update(true);
}

// Counts the records and prepares the page statement anew; a count that fails leaves 0 rows. With
// updateActivated the pager goes to the first record and activated() follows once that page is in;
// without it the position stays.
void SpsSSTableWidget::update(bool updateActivated)
{
    if (!d->database)
        return;
    const QString table = tableName();
    preparePages();
    d->rowCount = 0;
    QSqlQuery count(*d->database);
    if (GeoSql::exec(count, SpsSSTableSql::countStatement(table)) && count.next())
        d->rowCount = count.value(0).toInt();
    if (updateActivated) {
        updateRange();
        const QSignalBlocker blocker(d->pager);
        d->pager->setValue(0);
    }
    d->activationPending = updateActivated;
    reload();
}

// Chooses between reading along the order index and reading by position in the sort order.
// Insertions and removals call it again, since the first edit can switch a file from the second
// way to the first.
void SpsSSTableWidget::preparePages()
{
    const QString table = tableName();
    // The index exists once the file has been edited, which only the natural order allows.
    d->pagedByIndex =
        d->database && sortedWord().isEmpty() && SpsSSTableSql::hasOrderIndex(*d->database, table);
    if (d->pagedByIndex) {
        d->pageQuery = SpsSSTableSql::orderedPageStatement(table, d->format.names());
        // Positions of an earlier order stay unread until an order needs them again.
        d->thread->prepare({});
        return;
    }
    d->pageQuery = SpsSSTableSql::pageStatement(table, d->format.names());
    d->thread->prepare(SpsSSTableSql::positionsStatements(table, orderClause()));
}

void SpsSSTableWidget::clear()
{
    setDatabase(nullptr);
    setFormat(GeoFormat());
    // With no page statement, reload() below sends nothing and just takes the rows away. Emptying
    // waitingQuery as well keeps a page still being read from starting another.
    d->pageQuery.clear();
    d->waitingQuery.clear();
    d->pageRows.clear();
    d->rowCount = 0;
    d->activationPending = false;
    updateRange();
    reload();
}

void SpsSSTableWidget::updateRange()
{
    const QSignalBlocker blocker(d->pager);
    // The largest position is the one whose page ends with the last record: 100 records at 15 a
    // page give 85. The pager may correct its value here without a signal, so callers follow with
    // a page update.
    d->pager->setRange(0, qMax(d->rowCount - pageSize(), 0));
}

void SpsSSTableWidget::reload()
{
    d->carry = false;
    updateContents();
    d->carry = true;
}

// Works through the pager's signal, unlike setScrollValue(): a value equal to the present one
// reads nothing.
void SpsSSTableWidget::movePager(int value)
{
    d->carry = false;
    d->pager->setValue(value);
    d->carry = true;
}

// Fills empty cells alone, so existing texts survive. setRowTexts() uses the items without a null
// test and depends on this having run after the table grew.
void SpsSSTableWidget::makeItems()
{
    for (int r = 0; r < d->table->rowCount(); ++r) {
        for (int c = 0; c < d->format.size(); ++c) {
            if (!d->table->item(r, c))
                d->table->setItem(r, c, new QTableWidgetItem);
        }
    }
}

void SpsSSTableWidget::updateContents()
{
    const int rows = qMin(pageSize(), d->rowCount);
    const int offset = d->pager->value();
    if (!d->pageQuery.isEmpty()) {
        // Released in onChangeStatus() once no page is left to wait for.
        d->repaintHold->hold();
        // The statement first: the query thread reads the rows while the page is set up here.
        requestPage(d->pageQuery
                        + (d->pagedByIndex ? SpsSSTableSql::orderedPageLimit(rows)
                                           : SpsSSTableSql::pageLimit(rows)),
                    offset);
    }
    // Has to run before pageOffset changes, as it takes the shift from the old offset.
    carryCells(offset, rows);
    d->pageOffset = offset;
    // Needed although carryCells() sets the count too, because that one returns early when it has
    // no cell to place.
    d->table->setRowCount(rows);
    // Row numbers are shown from 1, while offsets count from 0.
    d->rowNumbers->set(offset + 1, rows);
    makeItems();
}

// Places the current cell and the selection where their records are on the new page. From offset
// 10 to 13 the shift is -3: row 5 becomes 2, while row 1 becomes -2 and is remembered. Going back
// to 10 shifts by 3, which makes it row 1 again. Without carry nothing is shifted, and just
// remembered cells are placed.
void SpsSSTableWidget::carryCells(int offset, int rows)
{
    const int shift = d->pageOffset - offset;
    const auto onPage = [rows](int row) { return row >= 0 && row < rows; };
    // Stops itemSelectionChanged, whose slot selectionChanged() would drop the remembered cells.
    const QSignalBlocker blocker(d->table);
    QScrollBar *horizontal = d->table->horizontalScrollBar();
    const int scrolled = horizontal->value();
    // Taken before the rows change: the table may lose the rows that hold them.
    const QModelIndex current = d->table->currentIndex();
    const QModelIndexList selected =
        d->carry ? d->table->selectionModel()->selectedIndexes() : QModelIndexList();
    Cell target { -1, -1 };
    if (d->carry && current.isValid()) {
        target = { current.row() + shift, current.column() };
        d->rememberedColumn = -1;
    } else if (d->rememberedColumn >= 0) {
        if (d->carry)
            d->rememberedRow += shift;
        target = { d->rememberedRow, d->rememberedColumn };
        d->rememberedColumn = -1;
    }
    if (target.column >= 0 && !onPage(target.row)) {
        d->rememberedRow = target.row;
        d->rememberedColumn = target.column;
    }
    QList<Cell> cells;
    for (const QModelIndex &index : selected)
        cells.append({ index.row() + shift, index.column() });
    if (d->carry) {
        for (Cell &cell : d->rememberedSelection)
            cell.row += shift;
    }
    cells += d->rememberedSelection;
    d->rememberedSelection.clear();
    // Nothing to place: the table's own current cell and selection stay at their rows.
    if (!d->carry && target.column < 0 && cells.isEmpty())
        return;

    if (d->carry) {
        d->table->setCurrentIndex(QModelIndex());
        d->table->clearSelection();
    }
    // The row count changes before the indexes are made, since the model gives valid ones for
    // existing rows alone.
    d->table->setRowCount(rows);
    makeItems();
    QItemSelection selection;
    for (const Cell &cell : qAsConst(cells)) {
        if (onPage(cell.row)) {
            const QModelIndex index = d->table->model()->index(cell.row, cell.column);
            selection.select(index, index);
        } else {
            d->rememberedSelection.append(cell);
        }
    }
    // Current without a select flag moves the current index and leaves the selection to the
    // select() call after it.
    QItemSelectionModel *model = d->table->selectionModel();
    if (onPage(target.row) && target.column >= 0)
        model->setCurrentIndex(d->table->model()->index(target.row, target.column),
                               QItemSelectionModel::Current);
    model->select(selection, QItemSelectionModel::Select);
    // Making a cell current can scroll the table sideways, so the bar is put back to where it was.
    horizontal->setValue(scrolled);
}

// The newest request wins: while offset 3 is being read, requests for 6 and then 9 leave 9
// waiting, and 6 is not read at all.
void SpsSSTableWidget::requestPage(const QString &sql, int offset)
{
    if (d->loading) {
        d->waitingQuery = sql;
        d->waitingOffset = offset;
        return;
    }
    d->loading = true;
    d->thread->execute(sql, { offset });
}

void SpsSSTableWidget::onValuesReady()
{
    // Reset first, or requestPage() below would put the waiting page back in the queue instead of
    // sending it.
    d->loading = false;
    if (!d->waitingQuery.isEmpty()) {
        // The rows are of a page no longer wanted.
        requestPage(d->waitingQuery, d->waitingOffset);
        // Cleared after the call, which takes this very string by reference.
        d->waitingQuery.clear();
        return;
    }
    const QList<QVector<QVariant>> rows = d->thread->values();
    if (rows.isEmpty())
        return;
    d->pageRows = rows;
    // The table may have changed its row count since the request, so the smaller number counts.
    setRowTexts(qMin(rows.size(), d->table->rowCount()));
    if (d->activationPending) {
        d->activationPending = false;
        emitActivated();
    }
}

void SpsSSTableWidget::setRowTexts(int rows)
{
    const QLocale locale;
    QAbstractItemModel *model = d->table->model();
    const int columns = d->format.size();
    {
        // One change for the page instead of two per cell, each repainting its own rectangle.
        const QSignalBlocker blocker(model);
        for (int r = 0; r < rows; ++r) {
            const QVector<QVariant> &values = d->pageRows.at(r);
            for (int c = 0; c < columns && c < values.size(); ++c) {
                QTableWidgetItem *item = d->table->item(r, c);
                item->setData(Qt::UserRole, values.at(c));
                item->setText(cellText(locale, values.at(c), d->format.at(c).dataCoding()));
            }
        }
    }
    // Makes up for the blocked signals. Without rows or columns there is no valid last cell to
    // name, hence the test.
    if (rows > 0 && columns > 0)
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, columns - 1));
}

// A text means the thread is at work and locks the table. An empty one unlocks it, unless
// onValuesReady() has already sent a waiting page: loading is then true again, and the table stays
// locked for that page too.
void SpsSSTableWidget::onChangeStatus(const QString &message)
{
    if (!message.isEmpty()) {
        d->table->setEnabled(false);
    } else if (!d->loading) {
        d->table->setEnabled(true);
        // A hidden table takes no focus from the one the user looks at.
        if (d->table->isVisible())
            d->table->setFocus(Qt::OtherFocusReason);
        if (!d->table->currentIndex().isValid()) {
            const QSignalBlocker blocker(d->table);
            d->table->clearSelection();
            d->table->setCurrentIndex(QModelIndex());
        }
        d->repaintHold->release();
    }
    emit changeStatus(message);
}

// A new choice in the table replaces the cells remembered off the page.
void SpsSSTableWidget::selectionChanged()
{
    d->rememberedColumn = -1;
    d->rememberedSelection.clear();
    emitActivated();
}

// Reports the current row's raw values, or empty lists when there is no row. While a page is being
// read, pageRows still belongs to the earlier one, so the report is put off through
// activationPending.
void SpsSSTableWidget::emitActivated()
{
    const int row = currentRow();
    if (row < 0) {
        emit activated(QStringList(), QVector<QVariant>());
        return;
    }
    if (d->loading || row >= d->pageRows.size()) {
        d->activationPending = true;
        return;
    }
    emit activated(d->format.names(), d->pageRows.at(row));
}

// Clears silently first, so that selecting a row which was selected already still counts as a
// change and emits.
void SpsSSTableWidget::selectRow(int row, bool withSignals)
{
    {
        const QSignalBlocker blocker(d->table);
        d->table->clearSelection();
        d->table->setCurrentIndex(QModelIndex());
    }
    QSignalBlocker blocker(d->table);
    if (withSignals)
        blocker.unblock();
    d->table->selectRow(row);
}

// Gives the zero-based position of a matching record in the order the pages use, or -1. It reads
// the match's order terms and counts the records before it: 41 of them mean position 41. The
// database must be set, which activate() tests first. No words stand for the first record.
int SpsSSTableWidget::findRecord(const QStringList &words, const QVector<QVariant> &values)
{
    if (words.isEmpty())
        return d->rowCount > 0 ? 0 : -1;
    for (const QString &word : words) {
        if (!d->format.contains(word))
            return -1;
    }
    const QString table = tableName();
    QSqlQuery query(*d->database);
    if (!GeoSql::exec(query, SpsSSTableSql::findStatement(table, words, sortedWord(), sortOrder()),
                      values.mid(0, words.size()))
        || !query.next())
        return -1;
    QVector<QVariant> terms;
    for (int i = 0; i < query.record().count(); ++i)
        terms << query.value(i);
    QSqlQuery count(*d->database);
    if (!GeoSql::exec(
            count,
            SpsSSTableSql::precedingStatement(table, sortedWord(), sortOrder(), d->pagedByIndex),
            SpsSSTableSql::precedingValues(terms))
        || !count.next())
        return -1;
    return count.value(0).toInt();
}

void SpsSSTableWidget::activate(const QStringList &words, const QVector<QVariant> &values)
{
    if (!d->database)
        return;
    const BusyCursor busy;
    int position = findRecord(words, values);
    // Without a match the current row is reported again, so the caller still gets an answer.
    if (position < 0) {
        emitActivated();
        return;
    }
    int row = 0;
    const int maximum = scrollMaximum();
    // A record past the largest pager value is reached by its row: position 95 with a maximum of
    // 85 gives page offset 85 and row 10. Up to 85 the record lands in row 0.
    if (position > maximum) {
        row = position - maximum;
        position = maximum;
    }
    // The page is already shown and complete, so the selection itself can emit activated() at
    // once.
    if (d->pager->value() == position && !d->loading) {
        selectRow(row, true);
        return;
    }
    // Silent, because pageRows still holds the old page; activated() follows with the new one.
    selectRow(row, false);
    d->activationPending = true;
    if (row >= d->table->rowCount()) {
        // A table without rows yet (hidden): the row becomes current once the page has it.
        d->rememberedRow = row;
        d->rememberedColumn = 0;
    }
    setScrollValue(position);
}

void SpsSSTableWidget::closeEditor()
{
    d->delegate->closeEditor();
}

// True when the command is on top of the stack. QUndoStack::push() runs redo() at once and deletes
// a command that was merged or marked obsolete, so a caller may use the command on true alone. The
// pointer is compared here and not followed.
bool SpsSSTableWidget::push(QUndoCommand *command)
{
    d->undoStack->push(command);
    return d->undoStack->index() > 0 && d->undoStack->command(d->undoStack->index() - 1) == command;
}

void SpsSSTableWidget::insertRowBeforeCurrent()
{
    // Row and page offset go in together, so the command can tell the record's position even after
    // the page has moved on.
    if (d->undoStack && currentRow() >= 0)
        push(new SpsSSInsertRowUndoCommand(this, currentRow(), d->pageOffset,
                                           SpsSSInsertRowUndoCommand::Before));
}

void SpsSSTableWidget::insertRowAfterCurrent()
{
    if (d->undoStack && currentRow() >= 0)
        push(new SpsSSInsertRowUndoCommand(this, currentRow(), d->pageOffset,
                                           SpsSSInsertRowUndoCommand::After));
}

void SpsSSTableWidget::removeRow()
{
    if (d->undoStack && currentRow() >= 0)
        push(new SpsSSRemoveRowUndoCommand(this, currentRow(), d->pageOffset));
}

void SpsSSTableWidget::dataChanged(const QModelIndex &index, const QVariant &data)
{
    if (!d->undoStack || !index.isValid())
        return;
    // The raw value: a shown text would lose decimals.
    const QVariant oldValue = index.data(Qt::UserRole);
    auto *command = new SpsSSChangeValueUndoCommand(this, oldValue, data, index.row(),
                                                    index.column(), d->pageOffset);
    // The first redo() ran inside push(), before this line; the flag set here counts for later
    // undo and redo steps.
    if (push(command))
        command->setUpdateWidget(true);
}

// Brings count, range and page statement up to one more record. It has to come before the reload,
// which works from all three.
void SpsSSTableWidget::upMaximumScrollValue()
{
    ++d->rowCount;
    updateRange();
    preparePages();
}

void SpsSSTableWidget::updateOnInsertRowBeforeCurrent()
{
    upMaximumScrollValue();
    // The current cell keeps its row, which is where the inserted record now stands.
    reload();
}

void SpsSSTableWidget::updateOnInsertRowAfterCurrent()
{
    upMaximumScrollValue();
    const int row = currentRow();
    const int column = d->table->currentColumn();
    // On the page's last row the page moves instead of the cell: at offset 10 with 15 rows, row 14
    // is record 24; at offset 11 the same row shows record 25, the new one. The pager's signal
    // updates the page, so no reload is needed.
    if (row == d->table->rowCount() - 1 && d->pager->value() < d->pager->maximum()) {
        d->carry = false;
        d->pager->setValue(d->pager->value() + 1);
        d->carry = true;
        return;
    }
    reload();
    setCurrentCell(row + 1, column);
}

void SpsSSTableWidget::updateOnRemoveRow()
{
    --d->rowCount;
    updateRange();
    preparePages();
    // Without this, the reload would leave the row current and so hand the choice on to the record
    // that moved up.
    d->table->setCurrentIndex(QModelIndex());
    reload();
}

void SpsSSTableWidget::sort(int sectionIndex, Qt::SortOrder order)
{
    // The header's signal leads on to sort() without arguments, just as a click does.
    d->header->setSortIndicator(sectionIndex, order);
}

void SpsSSTableWidget::sort()
{
    {
        const QSignalBlocker blocker(d->table);
        d->table->clearSelection();
        d->table->setCurrentIndex(QModelIndex());
    }
    update(true);
}

// Handles the keys that lead off the page; false passes the key on to the table. The cell keeps
// its row while the page moves, so Up in row 0 makes the record before it current. activated()
// waits for the new page's values.
bool SpsSSTableWidget::keyPressed(int key)
{
    const int current = currentRow();
    const int rows = d->table->rowCount();
    const int value = d->pager->value();
    const int maximum = d->pager->maximum();
    switch (key) {
    case Qt::Key_Up:
        if (current != 0 || value <= 0)
            return false;
        d->activationPending = true;
        movePager(value - 1);
        return true;
    case Qt::Key_Down:
        // On the last page the table's own handling has nothing to move either.
        if (current + 1 != rows || value >= maximum)
            return false;
        d->activationPending = true;
        movePager(value + 1);
        return true;
    case Qt::Key_PageUp: {
        if (current == 0 && value == 0)
            return false;
        if (value - rows >= 0) {
            d->activationPending = true;
            movePager(value - rows);
            return true;
        }
        // Less than a page is left above. Row 12 at offset 6 is record 18; 15 rows up is record 3,
        // which is row 3 at offset 0. Row 4 would give -5 and is raised to 0.
        const int target = qMax(current + value - rows, 0);
        if (value > 0) {
            d->activationPending = true;
            selectRow(target, false);
            movePager(0);
        } else {
            selectRow(target, true);
        }
        return true;
    }
    case Qt::Key_PageDown: {
        if (current + 1 >= rows && value >= maximum)
            return false;
        if (value + rows <= maximum) {
            d->activationPending = true;
            movePager(value + rows);
            return true;
        }
        // Less than a page is left below. Row 2 at offset 80 is record 82; 15 rows down is record
        // 97, which is row 12 at the largest offset, 85. Results past the page end on its last
        // row.
        const int target = qMin(current + value - maximum + rows, rows - 1);
        if (value != maximum) {
            d->activationPending = true;
            selectRow(target, false);
            movePager(maximum);
        } else {
            selectRow(target, true);
        }
        return true;
    }
    default:
        return false;
    }
}

// A positive delta moves towards the first record. Plain setValue() leaves carry on, so the
// current cell follows its record, and the scroll bar limits the value to its range.
void SpsSSTableWidget::wheelTurned(int delta)
{
    const int step = WheelSteps * d->pager->singleStep();
    if (delta > 0)
        d->pager->setValue(d->pager->value() - step);
    else if (delta < 0)
        d->pager->setValue(d->pager->value() + step);
}

bool SpsSSTableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->table->horizontalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // The spacer takes the horizontal bar's height while that bar shows, and none while it is
        // hidden.
        d->spacer->setFixedHeight(
            event->type() == QEvent::Show ? d->table->horizontalScrollBar()->height() : 0);
        return true;
    }
    if (watched == d->table->viewport() && event->type() == QEvent::Resize && d->database
        && pageSize() != d->lastPageSize) {
        // carry is on here, so a current cell cut off by a smaller page is remembered and comes
        // back when the page grows.
        d->lastPageSize = pageSize();
        updateRange();
        updateContents();
    }
    if (watched == d->table->viewport() && event->type() == QEvent::Wheel) {
        wheelTurned(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // Consumed, so that the table does not handle the same turn itself.
        return true;
    }
    if (watched == d->table && event->type() == QEvent::KeyPress
        && keyPressed(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QFrame::eventFilter(watched, event);
}
