#ifndef SSATTRIBUTESMANAGER_H
#define SSATTRIBUTESMANAGER_H

#include "attributesdata.h"
#include "attributesformat.h"
#include "attributesgeometry.h"
#include "attributesnamespace.h"
#include "attributesparameters.h"
#include "sskeysdata.h"
#include "sskeysformat.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>

#include <functional>

class HubObject;
class SSAttributesQuery;
class SSAttributesTableView;
struct SSAttributesManagerPrivate;

// The project's attributes database: one record per seismogram of the project's datasets, kept
// both in the SQLite "att" file and in each dataset's attribute file.
//
// Threads. The manager lives in the GUI thread; jobs call it from their own threads. Each
// thread works on a connection of its own (WAL mode, so readers never wait for a writer).
// Writers serialise on one recursive lock: beginTransaction takes it and commitTransaction
// releases it in the same thread, and a write outside a transaction holds it for its statements
// and its attribute-file write. Signals emitted in a job thread reach GUI receivers queued.
class SSAttributesManager : public QObject
{
    Q_OBJECT

public:
    static SSAttributesManager *instance(const QString &fileName);
    static void deleteInstance();

    // Tables of a file, opened or not (a file the manager has open is read and written through
    // its connections and lock; any other through a connection of its own).
    static SSKeysFormat readKeysFormat(const QString &fileName);
    static bool writeKeysFormat(const QString &fileName, const SSKeysFormat &keys);
    static AttributesFormat readFormat(const QString &fileName,
                                       AttributesNameSpace::FormatType type);
    static bool writeFormat(const QString &fileName, const AttributesFormat &format,
                            AttributesNameSpace::FormatType type);
    static AttributesGeometry readGeometry(const QString &fileName,
                                           AttributesNameSpace::FormatType type);
    static bool writeGeometry(const QString &fileName, const AttributesGeometry &geometry,
                              AttributesNameSpace::FormatType type);
    // New records, owned by the caller.
    static AttributesParameters readParameters(const QString &fileName,
                                               AttributesNameSpace::FormatType type);
    static bool writeParameters(const QString &fileName, const AttributesParameters &parameters,
                                AttributesNameSpace::FormatType type);

    // A new record of the kind (1-10) with its defaults; null for any other kind.
    static AttributeWordParameters *createParameters(int kind);
    static AttributesFormat defaultFormat(const SSKeysFormat &keys,
                                          AttributesNameSpace::FormatType type);
    static AttributesGeometry defaultGeometry(const SSKeysFormat &keys,
                                              AttributesNameSpace::FormatType type);
    static AttributesParameters defaultParameters(const SSKeysFormat &keys,
                                                  AttributesNameSpace::FormatType type);

    // The ORDER BY text of the spreadsheet's order: sort column (empty for none) and order,
    // records grouped by dataset name first, flagged records last. Ties fall back to the
    // record's dataset id and file offset, so the order is total and every plan gives the same
    // rows; with neither a sort nor a switch it is recordOrder().
    static QString orderByClause(const QString &sortColumn, Qt::SortOrder order, bool separateFiles,
                                 bool putDownUnqualified);
    // The order of the unsorted cursors: datasets in store order, records in file order.
    static QString recordOrder();
    // The terms of that order, each "expression ASC|DESC", recordOrder()'s included.
    static QStringList orderTerms(const QString &sortColumn, Qt::SortOrder order,
                                  bool separateFiles, bool putDownUnqualified);
    // "+column IN (ids)", the filter of the shown datasets; "0" (no record) for no id. The
    // unary plus keeps the term from choosing the plan, so an index can carry the order.
    static QString objectIdFilter(const QString &column, const QList<int> &ids);

    // The main window's attributes table, which the manager then fills, refreshes and asks
    // for the spreadsheet's order. Not owned; a table that is a QObject detaches when deleted.
    void setTableWidget(SSAttributesTableView *table);
    SSAttributesTableView *tableWidget() const;

    QString fileName() const;
    // Call while closed.
    void setFileName(const QString &fileName);
    QString lastError() const;

    bool isOpen() const;
    bool open();
    void close(bool clearTable);
    // The calling thread's connection to the open file.
    QSqlDatabase database() const;

    bool beginTransaction();
    bool commitTransaction(bool emitUpdate, bool updateActivatedSeismogram);
    // Undoes the calling thread's transaction (a job that failed half-way) and releases the
    // lock; emits nothing.
    void rollbackTransaction();
    // Whether the calling thread is inside a transaction of the manager.
    bool inTransaction() const;

    bool updateTableStructure(const AttributesFormat &format, AttributesNameSpace::FormatType type);
    AttributesNameSpace::FormatType formatType() const;
    void setFormatType(AttributesNameSpace::FormatType type);

    // The spreadsheet's order, used by the sorted cursor.
    void setSortColumn(const QString &column, Qt::SortOrder order);
    QString sortColumn() const;
    Qt::SortOrder sortOrder() const;
    void setSeparateFiles(bool separateFiles);
    bool separateFiles() const;
    void setPutDownUnqualified(bool putDownUnqualified);
    bool putDownUnqualified() const;

    int fromRowCalculation() const;
    bool setFromRowCalculation(int row);
    QString nextAttributeName();
    // Sizes of 0 or less are refused.
    bool rescaleFileOffsets(int oldRecordSize, int newRecordSize);

    SSKeysFormat keysFormat() const;
    AttributesFormat format(AttributesNameSpace::FormatType type) const;
    AttributesGeometry geometry(AttributesNameSpace::FormatType type) const;
    // The words of the type the table shows: those with a visible geometry entry (a word without
    // an entry is not shown), in format order.
    AttributesFormat shownFormat(AttributesNameSpace::FormatType type) const;
    // Shares the manager's records: valid until the next setParameters of the type or close.
    AttributesParameters parameters(AttributesNameSpace::FormatType type) const;
    bool setKeysFormat(const SSKeysFormat &keys);
    bool setGeometry(const AttributesGeometry &geometry, AttributesNameSpace::FormatType type);
    // Takes the records over (they must be new, such as a clone).
    bool setParameters(const AttributesParameters &parameters,
                       AttributesNameSpace::FormatType type);

    // Reading records.
    int recordCount(bool enabledOnly);
    int objectRecordCount(int objectId);
    // The records of the datasets together, -1 (lastError()) when the store cannot say. Each
    // dataset's count is kept until its records change, so the cost is that of the datasets
    // whose records changed since the last call, not of all of them.
    int recordCount(const QList<int> &objectIds);
    // The condition of one record, with placeholders for the values appended to values.
    QString whereClause(int objectId, const SSKeysData &keys, QVariantList *values);
    int fileOffset(int objectId, const SSKeysData &keys);
    QString seismogramQuery(int objectId, const SSKeysData &keys);
    QVariant value(int objectId, const SSKeysData &keys, const QString &column);
    AttributesData data(int objectId, const SSKeysData &keys, const AttributesFormat &format);
    SSAttributesQuery *select(const AttributesFormat &format, int fromRow, int count,
                              bool enabledOnly, bool sorted);
    SSAttributesQuery *records(const AttributesFormat &format, int objectId, int fromRow,
                               int count);
    SSKeysData activatedKeys() const;
    AttributesData activatedData(const AttributesFormat &format);
    // The activated record's row in recordOrder() (the calculator's rows); -1 when no record
    // matches. The format is not needed: the order reads only the record's own keys.
    int activatedRow(const AttributesFormat &format);
    AttributesFormat tableFormat(AttributesNameSpace::FormatType type) const;
    AttributesFormat attributeWords(const AttributesFormat &format) const;
    // The record layout of every dataset's attribute file ("baf"), which the table rebuilder
    // re-lays: the keys, then the attribute words of the geophysical table format.
    AttributesFormat recordFormat() const;
    // The smallest value above blank and the largest value of the column over the unflagged
    // records of enabled datasets, cached until they change. A read that fails returns blank
    // with ok false (lastError()) and is not cached.
    QVariant nextValue(const QString &column, bool *ok = nullptr);
    QVariant maximumValue(const QString &column, bool *ok = nullptr);
    // Every value of the column over the records nextValue and maximumValue range over
    // (unflagged records of enabled datasets, above blank), in no set order. Whole-table passes
    // step through SQLite itself, so no value costs a variant. False (lastError()) when the
    // statement fails.
    bool forEachRangedValue(const QString &column, const std::function<void(double)> &visit);
    // The values of the columns (NULL as 0) of every record in recordOrder(), stepped the same
    // way; visit returns false to stop early.
    bool forEachRecordValues(const QStringList &columns,
                             const std::function<bool(const double *values)> &visit);
    // Whether the minimum (or maximum) of the column is cached.
    bool isCached(const QString &column, bool minimum) const;
    // The ids of the current project's enabled datasets that have records; none with ok false
    // (lastError()) when they cannot be read.
    QList<int> enabledObjectIds(bool *ok = nullptr);
    // The current project's lines and surveys by name and type, from one look-up of the store
    // instead of one exchange per record.
    static QHash<QPair<QString, int>, HubObject *> projectDatasets();

    // Writing records; false with lastError() when a statement or the attribute-file write
    // fails (nothing of a failed write stays outside a transaction).
    bool insert(int objectId, const SSKeysData &keys, const AttributesData &values, int fileOffset,
                const QString &seismogramQuery);
    // A record as insert() takes it.
    struct NewRecord
    {
        SSKeysData keys;
        AttributesData values;
        int fileOffset;
        QString seismogramQuery;
    };
    // Records 0 to COUNT - 1 of one dataset, each RECORD(k), written as insert() writes them one
    // after another, but under one write scope: the statement and the Object row are looked up
    // once and the attribute file takes the records in one append. STOP, asked before each
    // record, ends the writing there, with the records before it written. The number written,
    // or -1 (lastError()) when a write failed (nothing of it stays outside a transaction).
    int insertRecords(int objectId, int count, const std::function<NewRecord(int)> &record,
                      const std::function<bool()> &stop = {});
    bool remove(int objectId);
    bool setData(int objectId, const SSKeysData &keys, const AttributesData &data, bool updateRow);
    bool setValue(int objectId, const SSKeysData &keys, const QString &column,
                  const QVariant &value, bool updateRow);
    bool clearValues(const QStringList &columns);
    // Writes the value into the column of the count records from fromRow in the spreadsheet's
    // order (enabled datasets), as writing each one with setValue(..., true) would.
    bool setRangeValue(int fromRow, int count, const QString &column, const QVariant &value);

    int activatedObjectId() const;
    bool hasActivated() const;

    // Runs an index statement under the writer lock when it is free at once; false (the
    // statement skipped this time) while a job holds it or when the statement fails.
    bool tryCreateIndex(const QString &statement);

    // Forwarded to the attached table; false or nothing without one.
    bool canActivatePrevious() const;
    bool canActivateNext() const;

signals:
    void started();
    void stopped();
    void activated(int objId, SSKeysData keys);
    void userUnqualifiedValueChanged(int objId, SSKeysData keys, bool value);
    void changed();
    void keysFormatChanged();
    void formatChanged(AttributesNameSpace::FormatType type);
    void geometryChanged(AttributesNameSpace::FormatType type);
    void parametersChanged(AttributesNameSpace::FormatType type);
    void updateContents(bool updateActivatedSeismogram);
    void updateContents();

public slots:
    void updateView(bool updateActivatedSeismogram);
    void updateView();
    void activate(int objId, const SSKeysData &keys);
    void activateFirst();
    void activatePrevious();
    void activateNext();

private slots:
    void objectRemoved(int objId);
    void objectUpdated(int objId);
    void seismogramActivated(int objId, const SSKeysData &keys);
    // Hands the open database, keys, columns, geometry and parameters to the attached table
    // and refills it.
    void updateTable(bool updateActivatedSeismogram);

private:
    friend class SSAttributesQuery;
    // The record-choice mode connects the table to the private slot seismogramActivated.
    friend class SSSelectCurrentAttributesMode;
    friend class SSAttributesWriteScope;

    explicit SSAttributesManager(const QString &fileName);
    ~SSAttributesManager() override;

    void reset();
    // Takes the open file away from the attached table, cleared or left as it shows.
    void detachTable(bool clearTable);
    QSqlDatabase connectionOfThread(QString *error) const;
    void connectObjectManager(bool on);
    bool fail(const QString &error) const;
    bool ensureKeyIndex();
    bool rebuildAttributes(const AttributesFormat &format, AttributesNameSpace::FormatType type);
    QString enabledCondition(const QString &column);
    // The spreadsheet's order as the attached table shows it (the stored switches without one).
    QString sortedOrder() const;
    // Writes the values into the matching row of the attached table's page and redraws it.
    void refreshTableRow(int objectId, const SSKeysData &keys, const AttributesData &data);
    // The attached table's geometry into the stored one of the shown type.
    void takeTableGeometry();
    QVariant extremum(const QString &column, bool minimum, bool *ok);
    bool scanValues(const QString &sql, const QVariantList &values, int columnCount,
                    const std::function<bool(const double *values)> &visit);
    void dropCached(const QStringList &columns);
    void clearCaches();
    // Drops the kept count of the dataset's records (all of them for -1).
    void dropRecordCount(int objectId);
    void announceWrite(const QStringList &columns);
    bool writeRecord(int objectId, const SSKeysData &keys, const AttributesData &data,
                     bool updateRow);
    QStringList unchangedKeys(const SSKeysData &keys, const AttributesData &data) const;
    bool findRecord(int objectId, const SSKeysData &keys, const QString &flagColumn,
                    QVector<qint64> *rows, int *offset, int *flag, QString *error);
    int columnCoding(const QString &column) const;
    QString statementText(int kind, const QStringList &columns,
                          const std::function<QString()> &build);
    bool insertObjectRow(HubObject *object, QString *error);
    // The datasets with an Object row, read once when the file opens.
    void loadStoredObjects();
    void forget(bool texts);

    static SSAttributesManager *s_instance;
    SSAttributesManagerPrivate *d;
};

#endif // SSATTRIBUTESMANAGER_H
