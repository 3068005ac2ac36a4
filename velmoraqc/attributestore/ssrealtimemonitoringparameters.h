#ifndef SSREALTIMEMONITORINGPARAMETERS_H
#define SSREALTIMEMONITORINGPARAMETERS_H

#include <QString>
#include <QtGlobal>

// Parameters of the real-time monitoring: which objects receive the monitored field files, the
// folder that is watched, the folder the files are copied into and how many bytes may go there.
class SSRealTimeMonitoringParameters
{
public:
    static constexpr qint64 DefaultStorageMaximumSize = 1000 * 1048576LL;

    int objectType() const { return m_objectType; }
    void setObjectType(int type) { m_objectType = type; }
    QString monitoringPath() const { return m_monitoringPath; }
    void setMonitoringPath(const QString &path) { m_monitoringPath = path; }
    QString storagePath() const { return m_storagePath; }
    void setStoragePath(const QString &path) { m_storagePath = path; }
    qint64 storageMaximumSize() const { return m_storageMaximumSize; }
    void setStorageMaximumSize(qint64 bytes) { m_storageMaximumSize = bytes; }

private:
    int m_objectType = 8;
    QString m_monitoringPath;
    QString m_storagePath;
    qint64 m_storageMaximumSize = DefaultStorageMaximumSize;
};

#endif // SSREALTIMEMONITORINGPARAMETERS_H
