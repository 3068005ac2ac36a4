#ifndef DBUPDATER_H
#define DBUPDATER_H

#include "projstore_global.h"

#include <QString>

class QSqlDatabase;

// Runs the lines of the schema script. With the number check on, a line "N: statement" runs
// only when N is above the number stored in the System table, and the statement and the new
// number are committed together, so an interrupted update neither repeats nor skips a line.
class PROJSTORE_EXPORT DBUpdater
{
public:
    explicit DBUpdater(QSqlDatabase *database);
    DBUpdater(const DBUpdater &other) = default;
    DBUpdater &operator=(const DBUpdater &other) = default;
    virtual ~DBUpdater();

    virtual bool exec(const QString &line);

    void setCheckLastQueryNumber(bool check);
    bool isCheckLastQueryNumber() const;
    QString lastError() const;

private:
    bool execNumbered(const QString &line);
    bool run(const QString &statement);
    bool runNumbered(const QString &statement, int number);

    bool m_checkLastQueryNumber = false;
    QSqlDatabase *m_database;
    QString m_lastError;
};

#endif // DBUPDATER_H
