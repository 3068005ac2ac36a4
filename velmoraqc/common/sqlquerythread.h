#ifndef SQLQUERYTHREAD_H
#define SQLQUERYTHREAD_H

#include "sqlquerythreadexecuter.h"

#include <QThread>

// Runs page queries of a table in a worker thread so that the window stays responsive. The
// owner starts the thread, sends queries with execute() and takes the rows with values() once
// valuesReady() arrives. A failing query (or one without a connection) gives empty rows,
// lastError() and queryFailed() before valuesReady().
class SqlQueryThread : public QThread
{
    Q_OBJECT

public:
    explicit SqlQueryThread(QObject *parent = nullptr);
    // Ends the thread and waits for it.
    ~SqlQueryThread() override;

    void setDatabase(QSqlDatabase *database);
    QSqlDatabase *database() const;
    // Statements run on the worker's connection before the next query (and again whenever that
    // connection is made anew), such as temporary tables the queries read: they live on that
    // connection only and write nothing to the database file. Each call runs them once more.
    void prepare(const QStringList &statements);
    // The values are bound in order.
    void execute(const QString &query, const QVariantList &values = {});
    QList<QVector<QVariant>> values() const;
    QString lastError() const;

signals:
    void changeStatus(QString message);
    void valuesReady();
    void queryFailed(QString error);
    void executeThread(QString query, QVariantList values);

private:
    SqlQueryThreadExecuter m_executer;
};

#endif // SQLQUERYTHREAD_H
