#ifndef HUBPROJECTARCHIVETHREAD_H
#define HUBPROJECTARCHIVETHREAD_H

#include "hubprojectarchive.h"

#include <QThread>

// Runs one export or import of a project archive. finished() tells the end; succeeded() and
// lastError() tell how it went. Destroying a running thread cancels the work and waits.
class HubProjectArchiveThread : public QThread
{
    Q_OBJECT

public:
    struct ExportParameters
    {
        int projectId = -1;
        QList<int> objectIds;
        QString fileName;
    };

    struct ImportParameters
    {
        QString projectName;
        QString fileName;
    };

    explicit HubProjectArchiveThread(QObject *parent = nullptr);
    ~HubProjectArchiveThread() override;

    // The next run writes an archive with these parameters.
    void setExportParameters(const ExportParameters &parameters);
    // The next run reads an archive with these parameters.
    void setImportParameters(const ImportParameters &parameters);
    // Asks a running export or import to stop; it then fails.
    void cancel();

    bool succeeded() const;
    QString lastError() const;
    // The project an import created; -1 before or after a failure.
    int importedProjectId() const;

protected:
    void run() override;

private:
    HubProjectArchive m_archive;
    bool m_export = true;
    ExportParameters m_exportParameters;
    ImportParameters m_importParameters;
    bool m_succeeded = false;
    int m_importedProjectId = -1;
};

#endif // HUBPROJECTARCHIVETHREAD_H
