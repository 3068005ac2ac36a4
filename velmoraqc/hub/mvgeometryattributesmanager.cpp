/*
 * Keeps one shared set of geometry words and their parameters in memory between open() and
 * close(), with an SQLite file as the store. open() reads both tables or falls back on the
 * standard lists, the setters change only the memory and emit a signal, and close() rewrites both
 * tables whole. The word objects belong to the manager, while lists handed out share the pointers.
 * Each rewrite is a transaction of its own, so one table can be saved while the other keeps its
 * old rows.
 */
#include "mvgeometryattributesmanager.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// WordId is an INTEGER PRIMARY KEY, SQLite's row id, so the inserts leave it out and rows are
// numbered from 1 in list order once the table is emptied. Integer columns convert the bound
// texts, so "4" is stored as 4 and passes the check. A repeated Name breaks the UNIQUE rule and so
// fails the whole rewrite.
const char formatTable[] =
    "CREATE TABLE IF NOT EXISTS Format(WordId INTEGER NOT NULL, Name VARCHAR(64) NOT NULL, "
    "RealName VARCHAR(64) NOT NULL, DataCoding INTEGER NOT NULL CHECK(DataCoding='1' OR "
    "DataCoding='2' OR DataCoding='4' OR DataCoding='8' OR DataCoding='16'), PRIMARY "
    "KEY(WordId), UNIQUE(Name))";
const char parametersTable[] =
    "CREATE TABLE IF NOT EXISTS Parameters(WordId INTEGER NOT NULL, Name VARCHAR(64) NOT NULL, "
    "Type INTEGER NOT NULL CHECK(Type>='1' AND Type<='5'), Enabled BOOLEAN DEFAULT '1', "
    "WordParameters TEXT NOT NULL, PRIMARY KEY(WordId))";

// The result holds the same word pointers in the same order, not clones, so it is valid only as
// long as the words of the list passed in.
GeometryAttributesParameters wordsOfType(const GeometryAttributesParameters &parameters, bool rose)
{
    GeometryAttributesParameters result;
    for (GeometryAttributeWordParameters *word : parameters) {
        if ((word->type() == GeometryAttributesNameSpace::OffsetRoseWord) == rose)
            result.append(word);
    }
    return result;
}

// Creates the table when missing, then empties it and fills it with one row per value list, in
// order, as one transaction: a statement the file refuses rolls the whole rewrite back and the
// stored rows stay. False with the reason in error. Values are
// bound, so quotes in names and parameter texts are stored as they are.
bool rewriteTable(QSqlDatabase *database, const QString &table, const char *definition,
                  const QString &insert, const QList<QVariantList> &rows, QString *error)
{
    QSqlQuery query(*database);
    // The table is created before the transaction begins, so a new, empty table stays even if the
    // rewrite is rolled back.
    bool ok = query.exec(QString::fromLatin1(definition)) && database->transaction();
    if (!ok) {
        *error = QStringLiteral("the %1 table is not rewritten: %2")
                     .arg(table, query.lastError().isValid() ? query.lastError().text()
                                                             : database->lastError().text());
        qWarning("%s: %s", qPrintable(database->databaseName()), qPrintable(*error));
        return false;
    }
    ok = query.exec(QStringLiteral("DELETE FROM ") + table) && query.prepare(insert);
    // The statement is prepared once and run for each row; values are bound by position, so a row
    // must follow the column order of the insert. With no rows the table is just left empty, and
    // the next open() then takes the standard list.
    for (int r = 0; ok && r < rows.size(); ++r) {
        const QVariantList &row = rows.at(r);
        for (int i = 0; i < row.size(); ++i)
            query.bindValue(i, row.at(i));
        ok = query.exec();
    }
    // Resets the last statement so that none is active when the transaction is committed.
    query.finish();
    if (ok && database->commit())
        return true;
    // A failed statement leaves its error in the query, a failed commit in the database. It is
    // copied before rollback(), which may replace the database's error.
    const QSqlError failure =
        query.lastError().isValid() ? query.lastError() : database->lastError();
    *error = QStringLiteral("the %1 table is not rewritten: %2").arg(table, failure.text());
    qWarning("%s: %s", qPrintable(database->databaseName()), qPrintable(*error));
    database->rollback();
    return false;
}

} // namespace

struct MVGeometryAttributesManagerPrivate
{
    QString fileName;
    GeoFormat format;
    GeometryAttributesParameters parameters;
    // On the heap so that removeConnection() can destroy the handle before it unregisters the
    // connection.
    QSqlDatabase *database = nullptr;
    // The name the connection was registered under, kept apart because setFileName() may change
    // fileName while the connection is open.
    QString connectionName;
    // Set only by the table writes in close(), which clears it first; a failed open() leaves it as
    // it was.
    QString lastError;
};

MVGeometryAttributesManager *MVGeometryAttributesManager::i_pInstance = nullptr;

MVGeometryAttributesManager *MVGeometryAttributesManager::instance(const QString &fileName)
{
    if (!i_pInstance)
        i_pInstance = new MVGeometryAttributesManager(fileName);
    return i_pInstance;
}

void MVGeometryAttributesManager::destroy()
{
    delete i_pInstance;
    // Lets the next instance() call create a new manager with its own file name.
    i_pInstance = nullptr;
}

MVGeometryAttributesManager::MVGeometryAttributesManager(const QString &fileName)
    : d(new MVGeometryAttributesManagerPrivate)
{
    d->fileName = fileName;
}

// Edits not yet written by close() are dropped. Lists obtained from parameters() hold dangling
// pointers afterwards, since the words are deleted here.
MVGeometryAttributesManager::~MVGeometryAttributesManager()
{
    d->parameters.deleteAll();
    removeConnection();
}

void MVGeometryAttributesManager::setFileName(const QString &fileName)
{
    // Takes effect at the next open(); a connection already open stays on its old file.
    d->fileName = fileName;
}

QString MVGeometryAttributesManager::fileName() const
{
    return d->fileName;
}

bool MVGeometryAttributesManager::open()
{
    // A connection left by a failed open goes before a new one takes its place.
    removeConnection();
    d->connectionName = d->fileName;
    d->database =
        new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connectionName));
    d->database->setDatabaseName(d->fileName);
    // On failure the lists in memory are untouched and started() is not emitted; the unopened
    // handle stays until the next open(), close() or destruction.
    if (!d->database->open() || d->database->isOpenError())
        return false;

    d->format = readFormat();
    if (d->format.isEmpty())
        d->format = GeometryAttributesNameSpace::standartFormat();
    // The old words are freed only once the database is open, and the list is replaced at once, so
    // no freed pointer stays in it.
    d->parameters.deleteAll();
    d->parameters = readParameters();
    if (d->parameters.isEmpty())
        d->parameters = GeometryAttributesParameters::standartParameters();
    emit started();
    return true;
}

// Without an open database nothing is written and the result is true, but stopped() is emitted all
// the same. The lists stay in memory after closing.
bool MVGeometryAttributesManager::close()
{
    d->lastError.clear();
    bool written = true;
    if (d->database && d->database->isOpen()) {
        // Both tables are tried: a refused format still lets the parameters be kept.
        written = writeFormat();
        // The call stands before && so that a failed format write cannot skip it.
        written = writeParameters() && written;
    }
    removeConnection();
    emit stopped();
    return written;
}

QString MVGeometryAttributesManager::lastError() const
{
    return d->lastError;
}

bool MVGeometryAttributesManager::isOpen() const
{
    return d->database && d->database->isOpen() && !d->database->isOpenError();
}

GeoFormat MVGeometryAttributesManager::format() const
{
    return d->format;
}

void MVGeometryAttributesManager::setFormat(const GeoFormat &format)
{
    d->format = format;
    emit formatChanged();
}

GeometryAttributesParameters MVGeometryAttributesManager::parameters() const
{
    return d->parameters;
}

void MVGeometryAttributesManager::setParameters(const GeometryAttributesParameters &parameters)
{
    // The caller may hand back some of the objects held here: keep those alive.
    for (GeometryAttributeWordParameters *word : qAsConst(d->parameters)) {
        // Words are matched by pointer: with words 1 and 2 held and 2 and 3 given, 1 is deleted, 2
        // stays and 3 becomes owned here. QList's contains() is named in full to get that
        // comparison.
        if (!parameters.QList<GeometryAttributeWordParameters *>::contains(word))
            delete word;
    }
    d->parameters = parameters;
    emit parametersChanged();
}

GeometryAttributesParameters
MVGeometryAttributesManager::roseWordParameters(const GeometryAttributesParameters &parameters)
{
    return wordsOfType(parameters, true);
}

GeometryAttributesParameters
MVGeometryAttributesManager::nonRoseWordParameters(const GeometryAttributesParameters &parameters)
{
    return wordsOfType(parameters, false);
}

// The order matters: Qt expects no QSqlDatabase handle or query on a connection when it is
// removed, so the handle is deleted first. Queries made elsewhere in this class are local and
// already gone.
void MVGeometryAttributesManager::removeConnection()
{
    if (!d->database)
        return;
    d->database->close();
    delete d->database;
    d->database = nullptr;
    QSqlDatabase::removeDatabase(d->connectionName);
}

GeoFormat MVGeometryAttributesManager::readFormat() const
{
    GeoFormat format;
    QSqlQuery query(*d->database);
    // A missing table fails the query and gives the same empty result as an empty table, which
    // open() replaces with the standard format.
    if (!query.exec(QStringLiteral("SELECT Name, RealName, DataCoding FROM Format")))
        return format;
    while (query.next())
        format +=
            GeoWord(query.value(0).toString(), query.value(1).toString(), query.value(2).toInt());
    return format;
}

GeometryAttributesParameters MVGeometryAttributesManager::readParameters() const
{
    GeometryAttributesParameters parameters;
    QSqlQuery query(*d->database);
    if (!query.exec(QStringLiteral("SELECT Name, Type, Enabled, WordParameters FROM Parameters")))
        return parameters;
    while (query.next()) {
        // Name, type and flag create the word, then the stored text fills in its parameters. The
        // new objects pass to the caller; open() puts them in the owned list.
        GeometryAttributeWordParameters *word = GeometryAttributeWordParameters::create(
            query.value(0).toString(), query.value(1).toInt(), query.value(2).toBool());
        word->fromString(query.value(3).toString());
        parameters.append(word);
    }
    return parameters;
}

bool MVGeometryAttributesManager::writeFormat()
{
    QList<QVariantList> rows;
    for (const GeoWord &word : qAsConst(d->format))
        rows.append({ word.name(), word.realName(), QString::number(word.dataCoding()) });
    // Writes its reason straight into lastError, which close() has cleared; writeParameters() runs
    // after it and appends its own.
    return rewriteTable(
        d->database, QStringLiteral("Format"), formatTable,
        QStringLiteral("INSERT INTO Format(Name, RealName, DataCoding) VALUES(?, ?, ?)"), rows,
        &d->lastError);
}

bool MVGeometryAttributesManager::writeParameters()
{
    QList<QVariantList> rows;
    for (const GeometryAttributeWordParameters *word : qAsConst(d->parameters)) {
        // A word without parameters stores an empty text, never NULL.
        const QString text = word->toString();
        // A null QString would be bound as SQL NULL, which the NOT NULL column refuses, and the
        // whole rewrite would fail with it.
        rows.append({ word->name(), QString::number(word->type()),
                      QString::number(word->isEnabled() ? 1 : 0),
                      text.isNull() ? QString(QLatin1String("")) : text });
    }
    QString error;
    const bool written = rewriteTable(
        d->database, QStringLiteral("Parameters"), parametersTable,
        QStringLiteral("INSERT INTO Parameters(Name, Type, Enabled, WordParameters) "
                       "VALUES(?, ?, ?, ?)"),
        rows, &error);
    if (!written)
        d->lastError = d->lastError.isEmpty() ? error : d->lastError + QLatin1String("; ") + error;
    return written;
}
