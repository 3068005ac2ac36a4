#include "spsstablewidget.h"

#include "spsschangevalueundocommand.h"
#include "spssinsertrowundocommand.h"
#include "spssremoverowundocommand.h"
#include "spssstablesql.h"
#include "spsstablewidgetdelegate.h"

#include <geonamespace.h>
#include <geosql.h>
#include <headerview.h>
#include <pagedtablelayout.h>
#include <prompter.h>
#include <spsnamespace.h>
#include <sqlquerythread.h>

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QUndoStack>

namespace {

const int DefaultRowHeight = 20;

QString cellText(const QVariant &value, int coding)
{
    if (value.isNull())
        return QString();
    switch (coding) {
    case GeoNameSpace::Int32Coding:
    case GeoNameSpace::Int64Coding:
        return QStringLiteral("%L1").arg(value.toLongLong());
    case GeoNameSpace::FloatCoding:
    case GeoNameSpace::DoubleCoding:
        return QStringLiteral("%L1").arg(value.toDouble(), 0, 'f', 2);
    case GeoNameSpace::TextCoding:
        return value.toString();
    default:
        return QString();
    }
}

// A busy cursor for the life of the scope.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

struct SpsSSTableWidgetPrivate
{
    QUndoStack *undoStack = nullptr;
    SpsSSNameSpace::FileType fileType = SpsSSNameSpace::RFile;
    QSqlDatabase *database = nullptr;
    GeoFormat format;
    QString pageQuery;
    int rowCount = 0;
    int pageOffset = 0;
    int lastPageSize = 0;
    bool carry = true;
    bool activationPending = false;
    // A record made current while its row is not on the page (a hidden table has no rows):
    // its row counted from the page's first record; -1 for none.
    int rememberedRow = -1;
    // One page statement at a time: a newer request waits here, replacing any older one.
    bool loading = false;
    QString waitingQuery;
    QList<QVector<QVariant>> pageRows;
    SqlQueryThread *thread = nullptr;
    QTableWidget *table = nullptr;
    HeaderView *header = nullptr;
    SpsSSTableWidgetDelegate *delegate = nullptr;
    QScrollBar *pager = nullptr;
    QWidget *spacer = nullptr;
};

SpsSSTableWidget::SpsSSTableWidget(QWidget *parent)
    : QFrame(parent)
    , d(new SpsSSTableWidgetPrivate)
{
    const PagedTableLayout parts(this);
    d->table = parts.table;
    d->pager = parts.pager;
    d->spacer = parts.spacer;
    d->table->setSelectionMode(QAbstractItemView::SingleSelection);
    d->header = new HeaderView(Qt::Horizontal, d->table);
    d->header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d->header->setSortIndicatorShown(true);
    d->table->setHorizontalHeader(d->header);
    d->table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    d->table->verticalHeader()->setMinimumSectionSize(1);
    d->table->verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
    d->delegate = new SpsSSTableWidgetDelegate(d->table);
    d->table->setItemDelegate(d->delegate);

    d->thread = new SqlQueryThread;
    connect(d->thread, &SqlQueryThread::valuesReady, this, &SpsSSTableWidget::onValuesReady);
    connect(d->table, &QTableWidget::itemSelectionChanged, this,
            &SpsSSTableWidget::selectionChanged);
    connect(d->table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SpsSSTableWidget::currentRowChanged);
    connect(d->header, &QHeaderView::sortIndicatorChanged, this,
            static_cast<void (SpsSSTableWidget::*)()>(&SpsSSTableWidget::sort));
    connect(d->delegate, &SpsSSTableWidgetDelegate::dataChanged, this,
            &SpsSSTableWidget::dataChanged);
    connect(d->pager, &QScrollBar::valueChanged, this, &SpsSSTableWidget::updateContents);
    d->table->viewport()->installEventFilter(this);
    d->table->horizontalScrollBar()->installEventFilter(this);
    d->thread->start(QThread::InheritPriority);
}

SpsSSTableWidget::~SpsSSTableWidget()
{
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

void SpsSSTableWidget::setFormat(const GeoFormat &format)
{
    const QString sortedName =
        isSorted() ? d->format.value(d->header->sortIndicatorSection()).name() : QString();
    const Qt::SortOrder order = d->header->sortIndicatorOrder();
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
        d->table->setColumnWidth(i,
                                 qMax(d->table->horizontalHeader()->sectionSizeHint(i),
                                      d->table->horizontalHeader()->defaultSectionSize()));
    }
    if (!sortedName.isEmpty() && format.contains(sortedName)) {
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

int SpsSSTableWidget::pageSize() const
{
    return qMax(0, d->table->viewport()->height() / qMax(1, rowHeight()));
}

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

bool SpsSSTableWidget::isSorted() const
{
    const int section = d->header->sortIndicatorSection();
    return d->header->isSortIndicatorShown() && section >= 0 && section < d->format.size();
}

void SpsSSTableWidget::setSortingEnabled(bool enabled)
{
    const bool wasSorted = isSorted();
    d->header->setSortIndicatorShown(enabled);
    d->header->setSectionsClickable(enabled);
    {
        const QSignalBlocker blocker(d->header);
        d->header->setSortIndicator(-1, Qt::AscendingOrder);
    }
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

void SpsSSTableWidget::editFailed(const QString &error)
{
    Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"), error, { tr("OK") });
    reload();
}

QString SpsSSTableWidget::orderClause() const
{
    if (!isSorted())
        return SpsSSTableSql::naturalOrder();
    return QStringLiteral(" ORDER BY %1 %2, %3 ASC, ROWID ASC")
        .arg(GeoSql::quote(d->format.at(d->header->sortIndicatorSection()).name()),
             d->header->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("ASC")
                                                                   : QStringLiteral("DESC"),
             GeoSql::quote(SpsSSTableSql::orderColumn()));
}

void SpsSSTableWidget::update()
{
    update(true);
}

void SpsSSTableWidget::update(bool updateActivated)
{
    if (!d->database)
        return;
    const QString table = tableName();
    {
        const BusyCursor busy;
        SpsSSTableSql::createOrderIndex(*d->database, table);
        if (isSorted()) {
            const QString word = d->format.at(d->header->sortIndicatorSection()).name();
            const QString direction = d->header->sortIndicatorOrder() == Qt::AscendingOrder
                ? QStringLiteral("ASC")
                : QStringLiteral("DESC");
            // With the line index in the index, the whole order comes from it.
            QSqlQuery index(*d->database);
            GeoSql::exec(index,
                         QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3 %4, %5 ASC)")
                             .arg(GeoSql::quote(word + QStringLiteral("Index") + direction),
                                  GeoSql::quote(table), GeoSql::quote(word), direction,
                                  GeoSql::quote(SpsSSTableSql::orderColumn())));
        }
    }
    d->pageQuery = QStringLiteral("SELECT %1 FROM %2")
                       .arg(GeoSql::quotedList(d->format.names()), GeoSql::quote(table))
        + orderClause();
    d->rowCount = 0;
    QSqlQuery count(*d->database);
    if (GeoSql::exec(count, QStringLiteral("SELECT count(*) FROM %1").arg(GeoSql::quote(table)))
        && count.next())
        d->rowCount = count.value(0).toInt();
    if (updateActivated) {
        updateRange();
        const QSignalBlocker blocker(d->pager);
        d->pager->setValue(0);
    }
    d->activationPending = updateActivated;
    reload();
}

void SpsSSTableWidget::updateRange()
{
    const QSignalBlocker blocker(d->pager);
    d->pager->setRange(0, qMax(d->rowCount - pageSize(), 0));
}

void SpsSSTableWidget::reload()
{
    d->carry = false;
    updateContents();
    d->carry = true;
}

void SpsSSTableWidget::updateContents()
{
    const int rows = qMin(pageSize(), d->rowCount);
    const int offset = d->pager->value();
    const int columns = d->format.size();
    if (d->carry) {
        // The current cell moves with its record; off the page, none is current.
        const QSignalBlocker blocker(d->table);
        const QModelIndex current = d->table->currentIndex();
        const int row = current.isValid() ? current.row() + d->pageOffset - offset : -1;
        if (row >= 0 && row < rows)
            d->table->setCurrentCell(row, current.column());
        else if (current.isValid())
            d->table->setCurrentIndex(QModelIndex());
    }
    if (d->carry && d->rememberedRow >= 0)
        d->rememberedRow += d->pageOffset - offset;
    d->pageOffset = offset;
    d->table->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        if (!d->table->verticalHeaderItem(r))
            d->table->setVerticalHeaderItem(r, new QTableWidgetItem);
        d->table->verticalHeaderItem(r)->setText(QStringLiteral("%L1").arg(offset + r + 1));
        for (int c = 0; c < columns; ++c) {
            if (!d->table->item(r, c))
                d->table->setItem(r, c, new QTableWidgetItem);
        }
    }
    if (d->rememberedRow >= 0 && d->rememberedRow < rows) {
        const QSignalBlocker blocker(d->table);
        d->table->selectRow(d->rememberedRow);
        d->rememberedRow = -1;
        d->activationPending = true;
    }
    if (!d->pageQuery.isEmpty())
        requestPage(d->pageQuery + QStringLiteral(" LIMIT %1, %2").arg(offset).arg(rows));
}

void SpsSSTableWidget::requestPage(const QString &sql)
{
    if (d->loading) {
        d->waitingQuery = sql;
        return;
    }
    d->loading = true;
    d->table->setEnabled(false);
    d->thread->execute(sql);
}

void SpsSSTableWidget::onValuesReady()
{
    d->loading = false;
    if (!d->waitingQuery.isEmpty()) {
        // The rows are of a page no longer wanted.
        requestPage(d->waitingQuery);
        d->waitingQuery.clear();
        return;
    }
    d->table->setEnabled(true);
    const QList<QVector<QVariant>> rows = d->thread->values();
    if (rows.isEmpty())
        return;
    d->pageRows = rows;
    setRowTexts(qMin(rows.size(), d->table->rowCount()));
    if (d->activationPending) {
        d->activationPending = false;
        emitActivated();
    }
}

void SpsSSTableWidget::setRowTexts(int rows)
{
    for (int r = 0; r < rows; ++r) {
        const QVector<QVariant> &values = d->pageRows.at(r);
        for (int c = 0; c < d->format.size() && c < values.size(); ++c) {
            QTableWidgetItem *item = d->table->item(r, c);
            item->setData(Qt::UserRole, values.at(c));
            item->setText(cellText(values.at(c), d->format.at(c).dataCoding()));
        }
    }
}

void SpsSSTableWidget::selectionChanged()
{
    d->rememberedRow = -1;
    emitActivated();
}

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

int SpsSSTableWidget::findRecord(const QStringList &words, const QVector<QVariant> &values)
{
    if (words.isEmpty())
        return d->rowCount > 0 ? 0 : -1;
    QStringList conditions;
    for (const QString &word : words) {
        if (!d->format.contains(word))
            return -1;
        conditions << QStringLiteral("%1 IS ?").arg(GeoSql::quote(word));
    }
    const QString table = GeoSql::quote(tableName());
    // The order's terms and directions, the last two always the line index and ROWID.
    QStringList terms;
    QList<bool> descending;
    if (isSorted()) {
        terms << GeoSql::quote(d->format.at(d->header->sortIndicatorSection()).name());
        descending << (d->header->sortIndicatorOrder() == Qt::DescendingOrder);
    }
    terms << GeoSql::quote(SpsSSTableSql::orderColumn()) << QStringLiteral("ROWID");
    descending << false << false;

    QSqlQuery query(*d->database);
    if (!GeoSql::exec(query,
                      QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 LIMIT 1")
                          .arg(terms.join(QStringLiteral(", ")), table,
                               conditions.join(QStringLiteral(" AND ")), orderClause()),
                      values.mid(0, words.size()))
        || !query.next())
        return -1;
    QVector<QVariant> found;
    for (int i = 0; i < terms.size(); ++i)
        found << query.value(i);

    // Records before it: term by term, lower (higher when descending) or equal and then on.
    QString before;
    QVector<QVariant> bound;
    for (int i = terms.size() - 1; i >= 0; --i) {
        const QString less =
            QStringLiteral("%1 %2 ?").arg(terms.at(i), descending.at(i) ? ">" : "<");
        if (before.isEmpty()) {
            before = less;
            bound = { found.at(i) };
        } else {
            before = QStringLiteral("%1 OR (%2 IS ? AND (%3))").arg(less, terms.at(i), before);
            bound = QVector<QVariant> { found.at(i), found.at(i) } + bound;
        }
    }
    QSqlQuery count(*d->database);
    if (!GeoSql::exec(count, QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, before),
                      bound)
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
    if (position < 0) {
        emitActivated();
        return;
    }
    int row = 0;
    const int maximum = scrollMaximum();
    if (position > maximum) {
        row = position - maximum;
        position = maximum;
    }
    if (d->pager->value() == position && !d->loading) {
        selectRow(row, true);
        return;
    }
    selectRow(row, false);
    if (row < d->table->rowCount())
        d->activationPending = true;
    else
        d->rememberedRow = row;
    setScrollValue(position);
}

void SpsSSTableWidget::closeEditor()
{
    d->delegate->closeEditor();
}

bool SpsSSTableWidget::push(QUndoCommand *command)
{
    d->undoStack->push(command);
    return d->undoStack->index() > 0 && d->undoStack->command(d->undoStack->index() - 1) == command;
}

void SpsSSTableWidget::insertRowBeforeCurrent()
{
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
    if (push(command))
        command->setUpdateWidget(true);
}

void SpsSSTableWidget::upMaximumScrollValue()
{
    ++d->rowCount;
    updateRange();
}

void SpsSSTableWidget::updateOnInsertRowBeforeCurrent()
{
    upMaximumScrollValue();
    reload();
}

void SpsSSTableWidget::updateOnInsertRowAfterCurrent()
{
    upMaximumScrollValue();
    const int row = currentRow();
    const int column = d->table->currentColumn();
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
    d->table->setCurrentIndex(QModelIndex());
    reload();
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

bool SpsSSTableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->table->horizontalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        d->spacer->setFixedHeight(
            event->type() == QEvent::Show ? d->table->horizontalScrollBar()->height() : 0);
        return false;
    }
    if (watched == d->table->viewport() && event->type() == QEvent::Resize && d->database
        && pageSize() != d->lastPageSize) {
        d->lastPageSize = pageSize();
        updateRange();
        updateContents();
    }
    return QFrame::eventFilter(watched, event);
}
