#ifndef BENCHLOCALSTORE_H
#define BENCHLOCALSTORE_H

#include "dbmanagerlocalimplementation.h"

// The object manager's back end for benchmarks: a local SQLite store, no server.
inline DBManagerImplementation *benchLocalStore(DBManager *manager)
{
    auto *store = new DBManagerLocalImplementation(manager);
    store->setDatabaseName(QStringLiteral("bench.sqlite"));
    return store;
}

#endif // BENCHLOCALSTORE_H
