#ifndef HUBARCHIVEDDATABASE_H
#define HUBARCHIVEDDATABASE_H

#include <QAtomicInt>
#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// An SQLite file that came with a project archive, opened so that nothing stored in it runs:
// its triggers are off, functions named by its schema are not trusted, and a running statement
// stops as soon as the cancel flag is raised. Used from the thread that made it.
class HubArchivedDatabase
{
    Q_DECLARE_TR_FUNCTIONS(HubArchivedDatabase)

public:
    // Name to SQL text of each trigger.
    using Triggers = QHash<QString, QString>;

    // Whether the file begins as every SQLite database does.
    static bool isDatabaseFile(const QString &fileName);

    HubArchivedDatabase(const QString &fileName, const QAtomicInt *cancelled);
    ~HubArchivedDatabase();

    HubArchivedDatabase(const HubArchivedDatabase &) = delete;
    HubArchivedDatabase &operator=(const HubArchivedDatabase &) = delete;

    bool open();
    // Fails for a damaged file (anything but "ok" from PRAGMA quick_check).
    bool checkIntegrity();
    // Fails for a schema object that would run SQL of the file's own (a view, a virtual table,
    // an index on an expression or with a condition, a generated column), or a trigger that is
    // not one of the allowed ones with the same text.
    bool checkSchema(const Triggers &allowed);
    Triggers triggers();
    // Runs the statements in one transaction; a cancel between or during them takes all back.
    bool runInTransaction(const QStringList &statements);
    QSqlDatabase database() const;
    QString lastError() const;

private:
    bool readTriggers(Triggers *triggers);
    bool fail(const QString &text);
    bool isCancelled() const;

    QString m_fileName;
    QString m_connection;
    const QAtomicInt *m_cancelled;
    QString m_error;
};

#endif // HUBARCHIVEDDATABASE_H
