#ifndef SQLQUERYTHREADEXECUTER_H
#define SQLQUERYTHREADEXECUTER_H

#include <QMutex>
#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlDatabase;

// Runs the queries of a SqlQueryThread in its worker thread, on a connection of its own: a
// clone, made in the worker, of the connection the owner set. The owner's connection is never
// used from the worker. The last few statements stay compiled on the clone: a page statement
// sent again with other values is bound and run without SQLite parsing it anew, which for a
// long filter takes longer than reading the page.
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
    // Makes the statement, compiled on the clone for VALUES values, the first of the compiled
    // ones; false when it does not compile.
    bool compile(const QString &statement, int values);
    // Runs the statement with the values bound in order; its rows, or false with the error.
    bool run(const QString &statement, const QVariantList &values,
             QList<QVector<QVariant>> *rows, QString *error);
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
    struct Compiled
    {
        QString statement;
        // The count of values it was last bound with.
        int values;
        QSqlQuery query;
    };
    // Statements compiled on the clone, the most recently run first.
    QList<Compiled> m_compiled;
    // Counts the preparations set; the one that last ran on the clone, -1 for none.
    int m_preparationSet = 0;
    int m_preparationRun = -1;
};

#endif // SQLQUERYTHREADEXECUTER_H
