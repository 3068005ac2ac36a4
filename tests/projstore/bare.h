#ifndef BARE_H
#define BARE_H

#include <QSqlDatabase>

class DBManager;

// A record outside any cache, for tests that look at one record on its own.
template<typename T> class Bare : public T
{
public:
    Bare(DBManager *manager, int id)
        : T(manager, id)
    { }
    ~Bare() override = default;

    bool readRow(QSqlDatabase database, QString *error) { return T::read(&database, error); }
};

#endif // BARE_H
