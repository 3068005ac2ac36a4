#ifndef GEODATABASEFILE_H
#define GEODATABASEFILE_H

#include "geo_global.h"
#include "geoformat.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class GeoStatement;
class QSqlQuery;
struct GeoDatabaseFilePrivate;

// An SQLite geo file: one main table with a column per word of the file's format (after the
// table's own leading columns) and a table of ours keeping that format, so that it survives
// reopening. Any thread may use an open file; each thread gets a connection of its own.
class GEO_EXPORT GeoDatabaseFile
{
public:
    // A column of the main table that is not a word (the point file's coordinates).
    struct Column
    {
        QString name;
        int dataCoding;
    };

    virtual ~GeoDatabaseFile();

    GeoDatabaseFile(const GeoDatabaseFile &) = delete;
    GeoDatabaseFile &operator=(const GeoDatabaseFile &) = delete;

    QString fileName() const;
    // Names the file; an open file is closed first.
    void setFileName(const QString &fileName);
    // Whether commits wait for the disk (they do by default); takes effect for the connections
    // made after the call (a thread keeps the one it has until it lets go of it).
    // A file built in one go and dropped when its build fails need not wait: each wait also
    // makes the system write out first the other files just written (with ext4's ordered
    // journal), which costs tens of milliseconds beside a freshly written trace-header file.
    // Such a connection keeps a small page cache too: it is taken to be the build's.
    void setSynchronous(bool synchronous);

    // Opens the geo file, creating a new empty one when the file is missing and its folder
    // exists. Returns false, touching nothing, for a file that is not a geo file of this kind.
    bool open();
    // Makes the file, which must not exist yet, with the format written in the same transaction
    // as its schema, and opens it: what open() and then a new format give, in one write instead
    // of two. Returns false, touching nothing, when the file exists.
    bool create(const GeoFormat &format);
    bool isOpen() const;
    // Closes every thread's connection; nothing happens on a file that is not open.
    void close();
    // Closes the calling thread's connection, unless a write of it is under way, while the file
    // stays open: an idle file holds no cache or file handles on that thread. The next use
    // opens it again (a kept database() pointer is valid again after database() is called).
    void releaseConnection();

    GeoFormat format() const;
    // Rows of the main table.
    int count() const;

    // The calling thread's connection to the file; null when the file is not open. Owned by the
    // file: the pointer stays valid for the life of the file object (the handle turns invalid
    // when the file closes or the thread finishes, and valid again when the same thread uses the
    // reopened file). Keep the pointer, not a copy: a copy would hold the connection in use.
    QSqlDatabase *database() const;

    // One write transaction of the calling thread; nested pairs join the outermost one.
    bool beginTransaction();
    bool endTransaction();
    // Drops the calling thread's write transaction, whatever its depth, with every change made
    // in it; false when there is none.
    bool rollbackTransaction();

    // The rows, in insertion order, whose key columns equal the key values, with the requested
    // columns in order (every word when none is requested). An index on the key columns is made
    // on first use, so later look-ups by the same keys stay fast.
    QList<QVector<QVariant>> values(const QStringList &keys, const QVector<QVariant> &keyValues,
                                    const QStringList &columns) const;

    QString lastError() const;

protected:
    GeoDatabaseFile(const QString &fileName, const QString &table, const QVector<Column> &leading,
                    qint32 applicationId);

    // Statements that make the tables besides the main one and the format table.
    virtual QStringList extraSchema() const;
    // Statements run each time the main table is made (its triggers).
    virtual QStringList mainTableExtras() const;
    // The indexes of the tables that bulk writes fill ("CREATE INDEX IF NOT EXISTS ..."). They
    // are built at the end of the first write transaction after the file is opened or its main
    // table made, or at close when no write is under way: building an index once over a bulk of
    // rows is much quicker than keeping it up to date row by row, and a look-up gives the same
    // rows either way.
    virtual QStringList deferredIndexes() const;
    // Run at the start of the outermost write transaction, and at its end before the commit
    // (false fails the end of the transaction). A write that is dropped does not finish.
    virtual void startWrite();
    virtual bool finishWrite();
    // Builds the deferred indexes now if they are still due, for a look-up that names one; not
    // while another thread writes (the look-up then does without).
    void ensureIndexes() const;

    // Re-creates the main table for the format, with no rows, and stores the format.
    bool replaceFormat(const GeoFormat &format);
    // Runs EMPTYING, statements that empty the tables, in one write that first drops the
    // deferred indexes; they are due again from its end, so that the next write builds them
    // once over its rows, as in a new file, instead of keeping them up to date row by row.
    bool emptyTables(const std::function<bool()> &emptying);

    // Runs a statement on the calling thread's connection; the query holds any result rows.
    bool execute(QSqlQuery &query, const QString &sql, const QVector<QVariant> &values = {}) const;
    // Runs a statement prepared once per thread and kept.
    QSqlQuery *executeKept(const QString &sql, const QVector<QVariant> &values) const;
    // A write statement prepared once per thread and kept, for a caller binding its values
    // itself; null (see lastError()) when it cannot be prepared.
    GeoStatement *keptWrite(const QString &sql) const;
    // Inserts one row (the leading columns, then every word of the current format) through the
    // calling thread's kept insert statement, each value converted to its column's coding; call
    // it inside a transaction for many rows.
    bool insertRow(const QVector<QVariant> &row) const;
    // That statement, for a caller binding rows of COLUMNS values itself in a loop, with the
    // coding of each column; null (see lastError()) when the file is not open, the row size is
    // wrong or the statement cannot be prepared. With ROWS above 1, the insert of that many rows
    // in one run, each row's values after the previous row's (see insertRows).
    GeoStatement *keptInsert(int columns, QVector<int> *codings, int rows = 1) const;
    // Inserts COUNT rows of COLUMNS values each, in order, several rows to a run of a statement:
    // INSERT gives the statement of ROWS rows (null fails the insert), BIND binds the values of
    // row ITEM from position FIRST on. A run costs SQLite's work per statement once for all its
    // rows, and for short rows that work is most of an insert.
    using RowsInsert = std::function<GeoStatement *(int rows)>;
    using RowBinder = std::function<void(GeoStatement *statement, int first, int item)>;
    bool insertRows(int count, int columns, const RowsInsert &insert, const RowBinder &bind) const;
    // The value of a result column as the coding holds it.
    static QVariant readValue(const QSqlQuery &query, int column, int dataCoding);

    bool fail(const QString &error) const;

private:
    // Fails unless the path names a file whose folder exists.
    bool checkPath(const QString &path);
    // Opens the connections; a file made here gets its schema with NEWFORMAT, an existing one
    // (null) is read.
    bool openConnection(const GeoFormat *newFormat);
    // Builds the main table's indexes if they are still due, on the calling thread's connection.
    bool buildDueIndexes(QSqlQuery &query) const;
    bool createSchema(const GeoFormat &format);
    bool readFormat();
    void setCurrentFormat(const GeoFormat &format);
    // The insert of ROWS rows of the leading columns and the format's words.
    QString insertStatement(const GeoFormat &format, int rows = 1) const;

    GeoDatabaseFilePrivate *d;
};

#endif // GEODATABASEFILE_H
