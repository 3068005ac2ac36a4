/*
 * Reads and replaces the format, geometry and parameters tables of an attributes file, named by
 * file and format type. Reads pass through readRows and writes through replaceTable; both get
 * their connection from FileConnection, which borrows the open manager's when the file is the same
 * and otherwise opens a short-lived one. Geometry and parameters rows hold a WordId instead of a
 * name: writing looks the id up in the format table, reading joins it back. A format therefore has
 * to be stored before the geometry and parameters that refer to its words.
 */
#include "ssattributesmanager.h"
#include "ssattributesmanager_p.h"

#include <geosql.h>

#include <QFileInfo>
#include <QSqlQuery>

#include <functional>

using namespace SSAttributesSql;
using AttributesNameSpace::FormatType;

namespace {

// The one difference between the tables made here is whether RealName and Units accept NULL:
// namesRequired fills both %2 places. IF NOT EXISTS leaves a table that is already there as it was
// made, so the flag has no effect on it.
QString formatTableCreate(const QString &table, bool namesRequired)
{
    const QString nullText = namesRequired ? QStringLiteral("NOT NULL") : QStringLiteral("NULL");
    // A single INTEGER primary key is SQLite's rowid under another name, so an insert may leave
    // WordId out and gets the next free number. The quoted limits still compare as numbers because
    // the columns have INTEGER affinity.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (WordId INTEGER NOT NULL "
                          "CHECK(WordId>'0'), Name VARCHAR(64) NOT NULL, DataCoding INTEGER NOT "
                          "NULL CHECK(DataCoding='1' OR DataCoding='2' OR DataCoding='4' OR "
                          "DataCoding='8' OR DataCoding='16'), RealName TEXT %2, Units TEXT %2, "
                          "Type INTEGER NOT NULL CHECK(Type>='0' AND Type<='19'), Comment TEXT "
                          "NULL, PRIMARY KEY(WordId), UNIQUE(Name))")
        .arg(quote(table), nullText);
}

// WordId is not unique here, so one word may have several rows. A width of 0 or less breaks the
// CHECK and would fail the whole write, which is why writeGeometry drops such entries first.
QString geometryTableCreate(const QString &table)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (WordId INTEGER NOT NULL, Visible "
                          "BOOLEAN DEFAULT '1', ColumnWidth INTEGER DEFAULT '100' "
                          "CHECK(ColumnWidth>'0'), FOREIGN KEY(WordId) REFERENCES "
                          "Format(WordId))")
        .arg(quote(table));
}

// One word may own several parameter rows, each with its own Type and text, so WordId carries no
// uniqueness.
QString parametersTableCreate(const QString &table)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (WordId INTEGER NOT NULL, Enabled "
                          "BOOLEAN DEFAULT '1', Type INTEGER DEFAULT '1' CHECK(Type>='1' AND "
                          "Type<='10'), WordParameters TEXT NOT NULL, FOREIGN KEY(WordId) "
                          "REFERENCES Format(WordId))")
        .arg(quote(table));
}

// Readers and writers both take their table names from here, so that a format type leads them to
// the same table.
QString tableOf(const char *base, FormatType type)
{
    return AttributesNameSpace::tableName(QLatin1String(base), type);
}

// A connection to an attributes file for one static read or write: the calling thread's
// connection when the manager has the file open (writers then hold its lock and join its
// transaction), else a connection of its own under a unique name, removed afterwards.
class FileConnection
{
public:
    // The readOnly flag counts only for a connection opened here; a borrowed one keeps the mode
    // the manager opened it with. A null manager is allowed and means an own connection.
    FileConnection(const QString &fileName, bool readOnly, SSAttributesManager *manager)
    {
        if (manager && manager->isOpen() && sameFile(manager->fileName(), fileName)) {
            // m_name stays empty on this path, which tells the destructor that the connection is
            // not its to close or remove.
            m_manager = manager;
            database = manager->database();
            return;
        }
        // Qt replaces a connection when another is added under the same name, so two threads
        // working on one file need different names. The atomic counter gives each its own.
        static QAtomicInt serial;
        m_name = QStringLiteral("%1#static%2").arg(fileName).arg(serial.fetchAndAddOrdered(1));
        database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(fileName);
        // Opened read-only, a missing file is an error; opened for writing, SQLite creates it.
        // Either way a locked file is waited for up to 10000 ms before a statement fails.
        database.setConnectOptions(
            readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000")
                     : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        // A failed setup leaves an invalid handle for isValid() to report. The registered name
        // remains and is still removed by the destructor.
        if (!database.open() || !GeoSql::forbidQuotedTexts(database))
            database = QSqlDatabase();
    }

    ~FileConnection()
    {
        if (m_name.isEmpty())
            return;
        if (database.isValid())
            database.close();
        // Qt wants no QSqlDatabase copy or query left on a connection when it is removed, so the
        // member is cleared first. For the same reason users of this class declare their queries
        // and transactions after it, so that they are destroyed before it.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    // Covers the borrowed connection too, which the constructor takes without checking.
    bool isValid() const { return database.isValid() && database.isOpen(); }
    SSAttributesManager *manager() const { return m_manager; }

    QSqlDatabase database;

private:
    // Relative and absolute spellings of a path compare equal, but links are not resolved: a file
    // reached through a link counts as another file and gets its own connection.
    static bool sameFile(const QString &a, const QString &b)
    {
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    }

    // Set only for a borrowed connection; replaceTable goes by it to choose between the manager's
    // write scope and a plain transaction.
    SSAttributesManager *m_manager = nullptr;
    QString m_name;
};

// Replaces a table's rows in one transaction: create when missing, empty, insert the rows.
bool replaceTable(SSAttributesManager *current, const QString &fileName, const QString &table,
                  const QString &create,
                  const std::function<bool(QSqlQuery &, QString *)> &insertRows)
{
    // The callback finds the table existing and empty, and returns false to give up the
    // replacement. The error text stays inside this function; callers learn only success or
    // failure.
    FileConnection connection(fileName, false, current);
    if (!connection.isValid())
        return false;
    QString error;
    // The chain stops at the first failure and the commit is then never reached, so the deletion
    // does not take effect without the new rows. The query is local, so it is gone before the
    // commit.
    const auto run = [&](QSqlDatabase database) {
        QSqlQuery query(database);
        return exec(query, create, {}, &error)
            && exec(query, QStringLiteral("DELETE FROM %1").arg(quote(table)), {}, &error)
            && insertRows(query, &error);
    };
    // The scope takes the writer lock and joins a transaction already running on this thread, so a
    // static write may be called from inside another write. Statements run on the scope's
    // database, the one its transaction belongs to.
    if (SSAttributesManager *manager = connection.manager()) {
        SSAttributesWriteScope scope(manager);
        return scope.isReady() && run(scope.database()) && scope.commit();
    }
    // A connection opened just above has no enclosing transaction to join, hence false.
    Transaction transaction(connection.database, false);
    return transaction.isActive() && run(connection.database) && transaction.commit(&error);
}

// The WordId of each name in a format table.
QHash<QString, int> wordIds(QSqlQuery &query, const QString &formatTable)
{
    // A format table that cannot be read gives an empty hash, and the writers then skip their
    // entries as unknown words. Names are unique in the table, so no id overwrites another.
    QHash<QString, int> ids;
    QString error;
    if (exec(query, QStringLiteral("SELECT WordId, Name FROM %1").arg(quote(formatTable)), {},
             &error)) {
        while (query.next())
            ids.insert(query.value(1).toString(), query.value(0).toInt());
    }
    // The caller goes on to insert with this same query, so the SELECT is closed first.
    query.finish();
    return ids;
}

// Runs a reading statement on a file and hands each row to the reader.
void readRows(SSAttributesManager *current, const QString &fileName, const QString &sql,
              const std::function<void(const QSqlQuery &)> &reader)
{
    // Failures are silent: a missing file, a missing table and an empty table all end in no call
    // of the reader, so the public read methods return an empty list for each.
    FileConnection connection(fileName, true, current);
    if (!connection.isValid())
        return;
    QSqlQuery query(connection.database);
    // Rows are visited once in order, so the driver need not cache them. The reader must take its
    // values during the call, as the next step moves the query on.
    query.setForwardOnly(true);
    QString error;
    if (!exec(query, sql, {}, &error))
        return;
    while (query.next())
        reader(query);
}

} // namespace

namespace {

AttributesFormat readWords(SSAttributesManager *current, const QString &fileName,
                           const QString &table)
{
    // Ordering by WordId gives the words back in the order writeWords stored them. The value
    // positions below follow the SELECT list, so the two change together.
    AttributesFormat format;
    readRows(current, fileName,
             QStringLiteral(
                 "SELECT Name, DataCoding, RealName, Units, Type, Comment FROM %1 ORDER BY WordId")
                 .arg(quote(table)),
             [&](const QSqlQuery &q) {
                 format += AttributeWord(q.value(0).toString(), q.value(1).toInt(),
                                         q.value(2).toString(), q.value(3).toString(),
                                         q.value(4).toInt(), q.value(5).toString());
             });
    return format;
}

// Repeats the limits of the CHECK constraints in formatTableCreate. A word let through here but
// refused there would fail the whole write instead of being left out, so keep both in step.
bool validWord(const AttributeWord &word)
{
    static const QList<int> codings = { 1, 2, 4, 8, 16 };
    return !word.name().isEmpty() && codings.contains(word.dataCoding()) && word.type() >= 0
        && word.type() <= 19;
}

// Words a table cannot hold (no name, an unknown coding or type, a repeated name) are left out,
// as the table's constraints would refuse them; the first of a name stays.
bool writeWords(SSAttributesManager *current, const QString &fileName, const QString &table,
                const AttributesFormat &format, bool namesRequired)
{
    return replaceTable(current, fileName, table, formatTableCreate(table, namesRequired),
                        [&](QSqlQuery &query, QString *error) {
                            // WordId is left out and, as the table was just emptied, counts from 1
                            // in list order: the words A, B, A, C are stored as A=1, B=2, C=3.
                            // Geometry and parameters rows hold these numbers, so they belong to
                            // the format they were written against.
                            const QString sql =
                                QStringLiteral("INSERT INTO %1(Name, DataCoding, RealName, Units, "
                                               "Type, Comment) VALUES(?, ?, ?, ?, ?, ?)")
                                    .arg(quote(table));
                            // Names are compared with case, as UNIQUE(Name) does, so Depth and
                            // DEPTH are two words.
                            QStringList written;
                            for (const AttributeWord &w : format) {
                                if (!validWord(w) || written.contains(w.name()))
                                    continue;
                                written << w.name();
                                // A null QString is bound as NULL, which the NOT NULL columns
                                // refuse; with namesRequired the value goes through text()
                                // instead. Comment may be NULL in both kinds of table and is bound
                                // as it is.
                                const auto optional = [namesRequired](const QString &t) {
                                    return namesRequired ? text(t) : QVariant(t);
                                };
                                if (!exec(query, sql,
                                          { w.name(), w.dataCoding(), optional(w.realName()),
                                            optional(w.units()), w.type(), w.comment() },
                                          error))
                                    return false;
                            }
                            return true;
                        });
}

} // namespace

SSKeysFormat SSAttributesManager::readKeysFormat(const QString &fileName)
{
    return SSKeysFormat(readWords(s_instance, fileName, QStringLiteral("KeysFormat")));
}

// The keys table is made with namesRequired false, so its real names and units may be NULL.
bool SSAttributesManager::writeKeysFormat(const QString &fileName, const SSKeysFormat &keys)
{
    return writeWords(s_instance, fileName, QStringLiteral("KeysFormat"), keys, false);
}

// A type other than geophysical or technical gives an empty format without touching the file.
AttributesFormat SSAttributesManager::readFormat(const QString &fileName, FormatType type)
{
    return validType(type) ? readWords(s_instance, fileName, tableOf("Format", type))
                           : AttributesFormat();
}

bool SSAttributesManager::writeFormat(const QString &fileName, const AttributesFormat &format,
                                      FormatType type)
{
    return validType(type)
        && writeWords(s_instance, fileName, tableOf("Format", type), format, true);
}

// Entries come back in the order they were written, not in word order, since rowid grows with each
// insert. The inner join drops rows whose word is no longer in the format.
AttributesGeometry SSAttributesManager::readGeometry(const QString &fileName, FormatType type)
{
    AttributesGeometry geometry;
    if (!validType(type))
        return geometry;
    const QString g = quote(tableOf("Geometry", type));
    const QString f = quote(tableOf("Format", type));
    readRows(s_instance, fileName,
             QStringLiteral("SELECT Name, Visible, ColumnWidth FROM %1 INNER JOIN %2 ON "
                            "%1.WordId=%2.WordId ORDER BY %1.rowid")
                 .arg(g, f),
             [&](const QSqlQuery &q) {
                 geometry << AttributeWordGeometry(q.value(0).toString(), q.value(1).toInt() != 0,
                                                   q.value(2).toInt());
             });
    return geometry;
}

bool SSAttributesManager::writeGeometry(const QString &fileName, const AttributesGeometry &geometry,
                                        FormatType type)
{
    if (!validType(type))
        return false;
    const QString table = tableOf("Geometry", type);
    const QString formatTable = tableOf("Format", type);
    return replaceTable(
        s_instance, fileName, table, geometryTableCreate(table),
        [&](QSqlQuery &query, QString *error) {
            // Read on the same query inside the write's transaction, so the ids cannot change
            // before the rows that use them are inserted.
            const QHash<QString, int> ids = wordIds(query, formatTable);
            const QString sql =
                QStringLiteral("INSERT INTO %1(WordId, Visible, ColumnWidth) VALUES(?, ?, ?)")
                    .arg(quote(table));
            // An entry of an unknown word or without width would not read back.
            for (const AttributeWordGeometry &g : geometry) {
                if (!ids.contains(g.name()) || g.width() <= 0)
                    continue;
                if (!exec(query, sql, { ids.value(g.name()), g.isVisible() ? 1 : 0, g.width() },
                          error))
                    return false;
            }
            return true;
        });
}

AttributesParameters SSAttributesManager::readParameters(const QString &fileName, FormatType type)
{
    AttributesParameters parameters;
    if (!validType(type))
        return parameters;
    // Type must be qualified in the statement below, because the format table has a column of that
    // name too.
    const QString p = quote(tableOf("Parameters", type));
    const QString f = quote(tableOf("Format", type));
    readRows(s_instance, fileName,
             QStringLiteral("SELECT Name, Enabled, %1.Type, WordParameters FROM %2 INNER JOIN %1 "
                            "ON %2.WordId=%1.WordId ORDER BY %1.rowid")
                 .arg(p, f),
             [&](const QSqlQuery &q) {
                 // The stored type decides which record class is created, and that record then
                 // parses its own text. A type that yields no record skips the row and reading
                 // goes on.
                 AttributeWordParameters *record = createParameters(q.value(2).toInt());
                 if (!record)
                     return;
                 record->setName(q.value(0).toString());
                 record->setEnabled(q.value(1).toInt() != 0);
                 record->fromString(q.value(3).toString());
                 parameters << record;
             });
    return parameters;
}

bool SSAttributesManager::writeParameters(const QString &fileName,
                                          const AttributesParameters &parameters, FormatType type)
{
    if (!validType(type))
        return false;
    const QString table = tableOf("Parameters", type);
    const QString formatTable = tableOf("Format", type);
    return replaceTable(
        s_instance, fileName, table, parametersTableCreate(table),
        [&](QSqlQuery &query, QString *error) {
            const QHash<QString, int> ids = wordIds(query, formatTable);
            const QString sql =
                QStringLiteral(
                    "INSERT INTO %1(WordId, Enabled, Type, WordParameters) VALUES(?, ?, ?, ?)")
                    .arg(quote(table));
            // Null records and records of unknown words are skipped, but a type outside 1 to 10 is
            // not filtered: the CHECK refuses it and the whole write returns false.
            for (AttributeWordParameters *p : parameters) {
                if (!p || !ids.contains(p->name()))
                    continue;
                if (!exec(query, sql,
                          { ids.value(p->name()), p->isEnabled() ? 1 : 0, int(p->type()),
                            p->toString() },
                          error))
                    return false;
            }
            return true;
        });
}
