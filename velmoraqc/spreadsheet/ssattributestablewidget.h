#ifndef SSATTRIBUTESTABLEWIDGET_H
#define SSATTRIBUTESTABLEWIDGET_H

#include "ssattributespagequery.h"
#include "ssattributestableview.h"

#include <QAbstractItemView>
#include <QHash>
#include <QFrame>

#include <functional>

class QSqlDatabase;
class QTableWidget;
struct SSAttributesTableWidgetPrivate;

// The main window's attributes spreadsheet: one page of the open project's records at a time,
// fetched by a query thread, with a pager scroll bar of its own choosing the top record. The
// attributes manager attaches to it and drives it; the record at the current row is the
// program's active seismogram.
class SSAttributesTableWidget : public QFrame, public SSAttributesTableView
{
    Q_OBJECT

public:
    explicit SSAttributesTableWidget(QWidget *parent = nullptr);
    ~SSAttributesTableWidget() override;

    void setDatabase(QSqlDatabase *database) override;
    void setKeysFormat(const SSKeysFormat &keysFormat) override;
    void setAttributesFormat(const AttributesFormat &format) override;
    AttributesFormat format() const override;
    void setAttributesGeometry(const AttributesGeometry &geometry) override;
    AttributesGeometry attributesGeometry() override;
    void setParameters(const AttributesParameters &parameters) override;
    void setSeparateFiles(bool separateFiles) override;
    bool separateFiles() const override;
    void setPutDownUnqualified(bool putDownUnqualified) override;
    bool putDownUnqualified() const override;
    // The header's sort indicator as a column of the format.
    QString sortColumn() const override;
    Qt::SortOrder sortOrder() const override;
    bool refreshRecord(const QString &name, int typeId, const SSKeysData &keys,
                       const AttributesData &values) override;
    // Kept within 10-100 pixels.
    void setRowHeight(int height);
    int rowHeight() const;
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    // The pager's value: the position, in the table's order, of the record in the first row.
    void setTopRecord(int record);
    int topRecord() const;
    // Clears the selection and current cell, then selects the row (silently unless notify).
    void selectRow(int row, bool notify);
    int currentRow() const;
    QTableWidget *table() const;
    bool canActivatePrevious() const override;
    bool canActivateNext() const override;
    // Whole rows that fit in the viewport.
    int visibleRowCount() const;
    // Header clicks sort while on; switching on refreshes the page when a database is set.
    void setSortingEnabled(bool on);
    int recordCount() const;
    // The page statement without its LIMIT.
    QString query() const;
    // The page statement of the rows from the record on, with its values.
    SSAttributesPageQuery::Statement pageStatement(int top, int rows) const;
    // Page statements sent to the query thread whose rows have not arrived yet.
    int pendingPages() const;
    // Announces the record at the current row when it differs from the last one.
    void activateCurrentRecord();

signals:
    void changeStatus(QString status);
    void seismogramActivated(int objId, SSKeysData keys);

public slots:
    void update(bool updateActivatedSeismogram = true) override;
    void sort(int sectionIndex, Qt::SortOrder order);
    void clear() override;
    void activateSeismogram(int objId, const SSKeysData &keys) override;
    void activateFirstSeismogram() override;
    void activatePreviousSeismogram() override;
    void activateNextSeismogram() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void sort();
    void updateContents();
    void onChangeStatus(QString message);
    void onValuesReady();
    void updateFromModel(int rowStart, int rowEnd);
    void selectionChanged();

private:
    // The tool tip of the blank windowed values of a record outside every window: with the
    // reason where the record's dataset tells it. CACHE keeps it per dataset for one refresh.
    QString outsideToolTip(int row, const QList<int> &limitationTypes,
                           QHash<QString, QString> *cache) const;

    void createIndexes(const QStringList &statements);
    void busyFrame(const std::function<void()> &work);
    void removeColumn(int column);
    void fitUnsizedColumn(int column);
    void removeRow(int row);
    void setRowCount(int rows);
    void updatePagerRange();
    // The row of the page that holds the dataset's record; -1 when none.
    int findRow(const QString &name, int typeId, const SSKeysData &keys) const;
    // Moves the pager while the current cell and selection stay on their table rows; a pager
    // that keeps its value (at either end) fetches nothing, so no activation waits for it.
    void movePager(int top);
    // Selects the row silently and moves the pager there, announcing after the fill.
    void moveTo(int row, int top);
    bool keyPressed(int key);
    // The position of the record in the table's order; -1 when it is not shown.
    int recordPosition(int objId, const SSKeysData &keys);

    SSAttributesTableWidgetPrivate *d;
};

#endif // SSATTRIBUTESTABLEWIDGET_H
