#ifndef ATTRIBUTESSTOREFIXTURE_H
#define ATTRIBUTESSTOREFIXTURE_H

#include "hubobjectmanager.h"
#include "ssattributesmanager.h"

#include <QStringList>

class QTableView;

// The visible columns of the view narrower than their header or a shown cell needs, each as
// "header: width < needed".
QStringList cutColumns(const QTableView *view);
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A local project store in a temporary folder with one project and its datasets, the object
// manager on it, and the attributes manager on the project's attributes file (not yet opened).
class AttributesStoreTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    int addDataset(DBNameSpace::ObjectType type, const QString &name);
    // Keys written into the file before it is first opened.
    void useKeys(const SSKeysFormat &keys);
    bool openStore();
    // The field-record keys written, then the file opened (a fatal failure when it is not).
    void openFieldRecordStore();
    SSKeysData keys(const QVariantList &values) const;

    // Column names of a table of the attributes file, read through a connection of its own.
    QStringList columns(const QString &table) const;
    QStringList tables() const;

    // Runs the statements on the attributes file through a connection of its own, behind the
    // manager's back; the first error, empty when all ran.
    QString execBehind(const QStringList &statements) const;
    // Damages the records behind the manager's back, as a file another program broke: reading
    // them fails at the first record that meets the condition (an SQL expression over its
    // columns), or, without one, at once (no such table). As execBehind.
    QString damageRecords(const QString &condition) const;

    static SSKeysFormat fieldRecordKeys();

    QTemporaryDir dir;
    HubObjectManager *hub = nullptr;
    SSAttributesManager *manager = nullptr;
    int projectId = -1;
    QString fileName;
};

#endif // ATTRIBUTESSTOREFIXTURE_H
