#ifndef ATTRIBUTESTABLEFIXTURE_H
#define ATTRIBUTESTABLEFIXTURE_H

#include "attributesstorefixture.h"
#include "ssattributestablewidget.h"

#include <QVector>

#include <memory>

// One record of the fixture, as the test wrote it.
struct TableRecord
{
    int objectId = -1;
    QString name;
    int type = 0;
    int ffid = 0;
    double amplitude = 0;
    int mark = 0;
    int flag = 0;
    int offset = 0;
};

// The attributes store of AttributesStoreTest with the spreadsheet attached: a shown table of
// a fixed size (rowsShown whole rows), records written through the store.
class AttributesTableTest : public AttributesStoreTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a dataset with records of FFIDs 1..count; amplitude, mark and flag per FFID.
    int addDataset(DBNameSpace::ObjectType type, const QString &name, int count,
                   const std::function<double(int)> &amplitude,
                   const std::function<int(int)> &mark = {},
                   const std::function<int(int)> &flag = {});
    // Refills the table from the top and waits for its pages.
    void refresh(bool activate = true);
    // Processes events until every page statement has delivered its rows and its status.
    void settle();
    // The (dataset id, FFID) of each row of the page, from the cells' raw values.
    QVector<QPair<int, int>> pageRecords() const;
    int column(const QString &word) const;
    int objectIdOf(const QString &name, int type) const;

    static constexpr int rowsShown = 7;
    std::unique_ptr<SSAttributesTableWidget> table;
    QVector<TableRecord> records;
};

#endif // ATTRIBUTESTABLEFIXTURE_H
