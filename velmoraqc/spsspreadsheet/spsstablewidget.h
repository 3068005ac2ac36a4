#ifndef SPSSTABLEWIDGET_H
#define SPSSTABLEWIDGET_H

#include "spsssnamespace.h"

#include <geoformat.h>

#include <QAbstractItemView>
#include <QFrame>
#include <QModelIndex>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlDatabase;
class QTableWidget;
class QUndoCommand;
class QUndoStack;
struct SpsSSTableWidgetPrivate;

// One table of an SPS object ("Point" of the R or S file, "Relation" of the X file), read a
// page at a time: the table holds the rows that fit its view, a scroll bar of its own stands
// for the whole table and each page is read in a query thread. Rows come in the natural order
// (the line-index word, whose column stays hidden) or sorted by a clicked column first.
class SpsSSTableWidget : public QFrame
{
    Q_OBJECT

public:
    explicit SpsSSTableWidget(QWidget *parent = nullptr);
    ~SpsSSTableWidget() override;

    void setFileType(SpsSSNameSpace::FileType fileType);
    SpsSSNameSpace::FileType fileType() const;
    void setUndoStack(QUndoStack *stack);
    QUndoStack *undoStack() const;
    // The file's connection for the calling (GUI) thread; the query thread reads on a clone.
    void setDatabase(QSqlDatabase *database);
    QSqlDatabase *database() const;
    // The words; column i shows word i. The table is reloaded by update().
    void setFormat(const GeoFormat &format);
    GeoFormat format() const;
    void setRowHeight(int height);
    int rowHeight() const;
    void setColumnWidths(const QList<int> &widths);
    QList<int> columnWidths() const;

    int rowCount() const;
    // Position in the current order of the page's first row.
    int pageOffset() const;
    // Rows a page shows.
    int pageSize() const;
    // Current row within the page; -1 when none.
    int currentRow() const;
    // Every word name and the current row's texts; both empty without a current row.
    void currentRowValues(QStringList *words, QVector<QVariant> *values) const;
    // The last position at which a page may start.
    int scrollMaximum() const;
    int scrollValue() const;
    // Moves the page to start at POSITION, the current cell staying where it is in the view.
    void setScrollValue(int position);
    void setCurrentCell(int row, int column);
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    void setEditTriggers(QAbstractItemView::EditTriggers triggers);
    void setSortingEnabled(bool enabled);
    bool isSorted() const;
    QTableWidget *table() const;
    // Whether a page statement is under way.
    bool isLoading() const;
    // A failed edit: the database's words in a warning box, and the page read again.
    void editFailed(const QString &error);

public slots:
    // Recounts, takes the records' positions in the current order anew and reloads the page;
    // with UPDATEACTIVATED from the first record, announcing the current one.
    void update(bool updateActivated);
    void update();
    // Drops the connection, the words and the rows: no object is shown.
    void clear();
    // Shows the sort indicator on the column; the header's signal then reloads through sort().
    void sort(int sectionIndex, Qt::SortOrder order);
    // Makes current the first record, in the current order, whose words hold the values.
    void activate(const QStringList &words, const QVector<QVariant> &values);
    void closeEditor();
    void insertRowBeforeCurrent();
    void insertRowAfterCurrent();
    void removeRow();
    void upMaximumScrollValue();
    void updateOnInsertRowBeforeCurrent();
    void updateOnInsertRowAfterCurrent();
    void updateOnRemoveRow();
    void sort();
    void dataChanged(const QModelIndex &index, const QVariant &data);
    void updateContents();
    // Off while a page statement runs, back on (and focused) once the last one has ended.
    void onChangeStatus(const QString &message);
    void onValuesReady();
    void selectionChanged();

signals:
    void changeStatus(const QString &message);
    void currentRowChanged();
    void activated(const QStringList &words, const QVector<QVariant> &values);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString tableName() const;
    QString sortedWord() const;
    Qt::SortOrder sortOrder() const;
    QString orderClause() const;
    // Pager range 0 ... rows - page size, signals blocked.
    void updateRange();
    // The positions of the records in the current order, taken anew before the next page: the
    // query thread makes them on its own connection, so that browsing writes nothing into the
    // file.
    void preparePages();
    void reload();
    // Moves the pager to VALUE without carrying the current cell: the page's rows keep it.
    void movePager(int value);
    // The current cell and the selection follow their records to the page at OFFSET; those
    // off the page are remembered until their records come back.
    void carryCells(int offset, int rows);
    // Column items for every row and word, so that arriving values always find their cells.
    void makeItems();
    bool keyPressed(int key);
    void wheelTurned(int delta);
    // The page statement with the page's offset bound.
    void requestPage(const QString &sql, int offset);
    void selectRow(int row, bool withSignals);
    void emitActivated();
    void setRowTexts(int rows);
    // The record's position in the current order, or -1.
    int findRecord(const QStringList &words, const QVector<QVariant> &values);
    // Pushes the command; true when its first run kept it on the stack.
    bool push(QUndoCommand *command);

    SpsSSTableWidgetPrivate *d;
};

#endif // SPSSTABLEWIDGET_H
