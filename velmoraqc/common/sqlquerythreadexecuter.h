#ifndef SQLQUERYTHREADEXECUTER_H
#define SQLQUERYTHREADEXECUTER_H

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlDatabase;

// Runs the queries of a SqlQueryThread in its worker thread, on a connection of its own: a
// clone, made in the worker, of the connection the owner set. The owner's connection is never
// used from the worker.
class SqlQueryThreadExecuter : public QObject
{
    Q_OBJECT

public:
    explicit SqlQueryThreadExecuter(QObject *parent = nullptr);
    ~SqlQueryThreadExecuter() override;

    // Called from the owner's thread; null clears it. Whether another connection (or none)
    // replaced the one set before.
    bool setDatabase(QSqlDatabase *database);
    QSqlDatabase *database() const;
    // Called from the owner's thread: the statements run before the next query.
    void setPreparation(const QStringList &statements);
    QList<QVector<QVariant>> values() const;
    // The error of the last query; empty after a query that ran.
    QString lastError() const;

public slots:
    void execute(QString query, QVariantList values);
    // Removes the worker's clone; runs in the worker as the thread ends.
    void closeConnection();
    // Removes the clone when the owner's connection is another one or none.
    void dropStaleClone();

signals:
    void changeStatus(QString message);
    void valuesReady();
    void queryFailed(QString error);

private:
    bool openClone(QString *error);
    // Runs the preparation on the clone unless it ran there since it was last set.
    bool prepareClone(QString *error);
    void publish(const QList<QVector<QVariant>> &rows, const QString &error);

    mutable QMutex m_mutex;
    QSqlDatabase *m_database;
    QString m_sourceName;
    QString m_cloneName;
    QString m_cloneSource;
    QList<QVector<QVariant>> m_rows;
    QString m_lastError;
    QStringList m_preparation;
    // Counts the preparations set; the one that last ran on the clone, -1 for none.
    int m_preparationSet = 0;
    int m_preparationRun = -1;
};

#endif // SQLQUERYTHREADEXECUTER_H
