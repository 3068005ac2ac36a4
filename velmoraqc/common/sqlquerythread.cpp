#include "sqlquerythread.h"

SqlQueryThread::SqlQueryThread(QObject *parent)
    : QThread(parent)
{
    m_executer.moveToThread(this);
    connect(&m_executer, &SqlQueryThreadExecuter::changeStatus, this,
            &SqlQueryThread::changeStatus);
    connect(&m_executer, &SqlQueryThreadExecuter::valuesReady, this, &SqlQueryThread::valuesReady);
    connect(&m_executer, &SqlQueryThreadExecuter::queryFailed, this, &SqlQueryThread::queryFailed);
    connect(this, &SqlQueryThread::executeThread, &m_executer, &SqlQueryThreadExecuter::execute);
    // Emitted in the worker as it ends: the clone goes with the thread that made it.
    connect(this, &QThread::finished, &m_executer, &SqlQueryThreadExecuter::closeConnection,
            Qt::DirectConnection);
}

SqlQueryThread::~SqlQueryThread()
{
    quit();
    wait();
}

void SqlQueryThread::setDatabase(QSqlDatabase *database)
{
    // The worker drops a clone of another connection before this returns, in its own thread,
    // so a closed database keeps no reader behind.
    if (m_executer.setDatabase(database) && isRunning() && QThread::currentThread() != this)
        QMetaObject::invokeMethod(&m_executer, "dropStaleClone", Qt::BlockingQueuedConnection);
}

QSqlDatabase *SqlQueryThread::database() const
{
    return m_executer.database();
}

void SqlQueryThread::prepare(const QStringList &statements)
{
    m_executer.setPreparation(statements);
}

void SqlQueryThread::execute(const QString &query, const QVariantList &values)
{
    emit executeThread(query, values);
}

QList<QVector<QVariant>> SqlQueryThread::values() const
{
    return m_executer.values();
}

QString SqlQueryThread::lastError() const
{
    return m_executer.lastError();
}
