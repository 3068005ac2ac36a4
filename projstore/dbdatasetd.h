#ifndef DBDATASETD_H
#define DBDATASETD_H

#include "dbobject.h"

#include <QStringList>
#include <QVector>

// A dataset made of several trace files, one trace count per file. Part of the interface
// only: the back ends build the single-file records.
class PROJSTORE_EXPORT DBDatasetD : public DBObject
{
public:
    void fill(DBObject *other) override;

    QStringList fileNames() const;
    // Resizes the trace counts to the number of files; new entries are 0.
    void setFileNames(const QStringList &fileNames);
    int traceCount(int index) const;
    void setTraceCount(int index, int count);

protected:
    DBDatasetD(DBManager *manager, int objectId);

private:
    QStringList m_fileNames;
    QVector<int> m_traceCounts;
};

#endif // DBDATASETD_H
