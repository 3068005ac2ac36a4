#ifndef STOREFIXTURE_H
#define STOREFIXTURE_H

#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbobject.h>

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A facade with a local back end on a fresh database file in a temporary folder.
class StoreFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A plain connection to the same file, for looking behind the store's back.
    QSqlDatabase rawDatabase();
    QString databaseFile() const;
    // Runs a statement on the raw connection; fails the test when it fails.
    void rawExec(const QString &statement);
    int rawCount(const QString &statement);

    template<typename T>
    T *create(DBNameSpace::ObjectType type, const QString &name, int parentId = -1)
    {
        return dynamic_cast<T *>(manager->createObject(type, name, parentId));
    }

    QTemporaryDir dir;
    DBManager *manager = nullptr;
    DBManagerLocalImplementation *local = nullptr;
    QString rawName;
};

#endif // STOREFIXTURE_H
