#include "sqlquerythreadexecuter.h"

#include "geosql.h"

#include <QAtomicInt>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Enough for the page statements of a table's walks (forward and back, from an end or a
// record shown) without keeping every statement ever sent.
const int compiledStatements = 4;

QString uniqueCloneName()
{
    static QAtomicInt counter;
    return QStringLiteral("SqlQueryThread-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

SqlQueryThreadExecuter::SqlQueryThreadExecuter(QObject *parent)
    : QObject(parent)
    , m_database(nullptr)
{ }

SqlQueryThreadExecuter::~SqlQueryThreadExecuter() = default;

bool SqlQueryThreadExecuter::setDatabase(QSqlDatabase *database)
{
    // Only the name crosses to the worker: the connection object belongs to this thread.
    const QString name = database ? database->connectionName() : QString();
    QMutexLocker locker(&m_mutex);
    m_database = database;
    const bool replaced = m_sourceName != name;
    m_sourceName = name;
    return replaced;
}

QSqlDatabase *SqlQueryThreadExecuter::database() const
{
    QMutexLocker locker(&m_mutex);
    return m_database;
}

void SqlQueryThreadExecuter::setPreparation(const QStringList &statements)
{
    QMutexLocker locker(&m_mutex);
    m_preparation = statements;
    ++m_preparationSet;
}

QList<QVector<QVariant>> SqlQueryThreadExecuter::values() const
{
    QMutexLocker locker(&m_mutex);
    return m_rows;
}

QString SqlQueryThreadExecuter::lastError() const
{
    QMutexLocker locker(&m_mutex);
    return m_lastError;
}

bool SqlQueryThreadExecuter::openClone(QString *error)
{
    QString source;
    {
        QMutexLocker locker(&m_mutex);
        source = m_sourceName;
    }
    if (source.isEmpty()) {
        closeConnection();
        *error = tr("No database connection is set.");
        return false;
    }
    if (!m_cloneName.isEmpty() && m_cloneSource == source)
        return true;

    closeConnection();
    const QString name = uniqueCloneName();
    {
        QSqlDatabase clone = QSqlDatabase::cloneDatabase(source, name);
        clone.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!clone.open() || !GeoSql::forbidQuotedTexts(clone)) {
            *error = clone.lastError().text();
        } else {
            // Readers and the writer in the owner's thread then do not block each other.
            QSqlQuery(QStringLiteral("PRAGMA journal_mode=WAL"), clone);
            m_cloneName = name;
            m_cloneSource = source;
            return true;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return false;
}

bool SqlQueryThreadExecuter::prepareClone(QString *error)
{
    QStringList statements;
    int set = 0;
    {
        QMutexLocker locker(&m_mutex);
        statements = m_preparation;
        set = m_preparationSet;
    }
    if (set == m_preparationRun)
        return true;
    QSqlQuery sql(QSqlDatabase::database(m_cloneName, false));
    for (const QString &statement : qAsConst(statements)) {
        if (!sql.exec(statement)) {
            *error = sql.lastError().text();
            return false;
        }
    }
    m_preparationRun = set;
    return true;
}

void SqlQueryThreadExecuter::dropStaleClone()
{
    QString source;
    {
        QMutexLocker locker(&m_mutex);
        source = m_sourceName;
    }
    if (m_cloneSource != source)
        closeConnection();
}

void SqlQueryThreadExecuter::closeConnection()
{
    if (m_cloneName.isEmpty())
        return;
    const QString name = m_cloneName;
    m_cloneName.clear();
    m_cloneSource.clear();
    // Compiled statements hold the connection: they go before it.
    m_compiled.clear();
    // What the preparation made went with the connection.
    m_preparationRun = -1;
    {
        QSqlDatabase clone = QSqlDatabase::database(name, false);
        clone.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void SqlQueryThreadExecuter::publish(const QList<QVector<QVariant>> &rows, const QString &error)
{
    QMutexLocker locker(&m_mutex);
    m_rows = rows;
    m_lastError = error;
}

bool SqlQueryThreadExecuter::compile(const QString &statement, int values)
{
    int i = 0;
    while (i < m_compiled.size() && m_compiled.at(i).statement != statement)
        ++i;
    if (i < m_compiled.size()) {
        m_compiled.move(i, 0);
        Compiled &known = m_compiled.first();
        if (known.values == values)
            return true;
        // Compiled anew, so that no value of its last run stays bound.
        known.values = values;
        return known.query.prepare(statement);
    }
    if (m_compiled.size() == compiledStatements)
        m_compiled.removeLast();
    m_compiled.prepend({ statement, values, QSqlQuery(QSqlDatabase::database(m_cloneName, false)) });
    QSqlQuery &query = m_compiled.first().query;
    query.setForwardOnly(true);
    return query.prepare(statement);
}

bool SqlQueryThreadExecuter::run(const QString &statement, const QVariantList &values,
                                 QList<QVector<QVariant>> *rows, QString *error)
{
    const bool compiles = compile(statement, values.size());
    QSqlQuery &query = m_compiled.first().query;
    if (compiles) {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (query.exec()) {
            // The column count once: a QSqlRecord per row would copy every field's metadata.
            const int columns = query.record().count();
            while (query.next()) {
                QVector<QVariant> row(columns);
                for (int i = 0; i < columns; ++i)
                    row[i] = query.value(i);
                rows->append(row);
            }
        }
    }
    if (!query.lastError().isValid()) {
        // Reset: the statement holds no read of the file until it runs again.
        query.finish();
        return true;
    }
    *error = query.lastError().text();
    rows->clear();
    // A failed statement is compiled anew next time: what it missed may have come meanwhile.
    m_compiled.removeFirst();
    return false;
}

void SqlQueryThreadExecuter::execute(QString query, QVariantList values)
{
    emit changeStatus(tr("Please, wait while the query is executed..."));

    QList<QVector<QVariant>> rows;
    QString error;
    if (openClone(&error) && prepareClone(&error))
        run(query, values, &rows, &error);
    publish(rows, error);
    if (!error.isEmpty())
        emit queryFailed(error);
    emit valuesReady();
    emit changeStatus(QString());
}
