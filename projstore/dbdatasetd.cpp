/*
 * Keeps file names and trace counts in two parallel lists joined by index.
 */
#include "dbdatasetd.h"

DBDatasetD::DBDatasetD(DBManager *manager, int objectId)
    : DBObject(manager, objectId)
{ }

QStringList DBDatasetD::fileNames() const
{
    return m_fileNames;
}

// Counts stay with their index, not their file: {5, 7} becomes {5, 7, 0} for three names.
void DBDatasetD::setFileNames(const QStringList &fileNames)
{
    m_fileNames = fileNames;
    m_traceCounts.resize(fileNames.size());
}

// An index outside the list gives 0.
int DBDatasetD::traceCount(int index) const
{
    return m_traceCounts.value(index, 0);
}

// An index outside the list is ignored, so set the file names first.
void DBDatasetD::setTraceCount(int index, int count)
{
    if (index >= 0 && index < m_traceCounts.size())
        m_traceCounts[index] = count;
}

void DBDatasetD::fill(DBObject *other)
{
    DBObject::fill(other);
    if (const DBDatasetD *dataset = dynamic_cast<const DBDatasetD *>(other)) {
        m_fileNames = dataset->m_fileNames;
        m_traceCounts = dataset->m_traceCounts;
    }
}
