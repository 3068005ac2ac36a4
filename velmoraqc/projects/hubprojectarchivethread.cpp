/*
 * Carries one archive write or read on a worker thread. The setter called last picks the
 * direction; start() then enters run(), which leaves its outcome in plain fields that no lock
 * guards, so they are to be read once the thread has finished.
 */
#include "hubprojectarchivethread.h"

HubProjectArchiveThread::HubProjectArchiveThread(QObject *parent)
    : QThread(parent)
{ }

HubProjectArchiveThread::~HubProjectArchiveThread()
{
    // Cancel comes before the wait, or closing would last until the whole archive is done. The
    // wait keeps m_archive alive while run() uses it.
    cancel();
    wait();
}

void HubProjectArchiveThread::setExportParameters(const ExportParameters &parameters)
{
    m_export = true;
    m_exportParameters = parameters;
}

void HubProjectArchiveThread::setImportParameters(const ImportParameters &parameters)
{
    m_export = false;
    m_importParameters = parameters;
}

void HubProjectArchiveThread::cancel()
{
    m_archive.cancel();
}

bool HubProjectArchiveThread::succeeded() const
{
    return m_succeeded;
}

QString HubProjectArchiveThread::lastError() const
{
    return m_archive.lastError();
}

int HubProjectArchiveThread::importedProjectId() const
{
    return m_importedProjectId;
}

void HubProjectArchiveThread::run()
{
    m_succeeded = false;
    m_importedProjectId = -1;
    if (m_export) {
        m_succeeded = m_archive.write(m_exportParameters.projectId, m_exportParameters.objectIds,
                                      m_exportParameters.fileName);
        return;
    }
    m_importedProjectId =
        m_archive.read(m_importParameters.fileName, m_importParameters.projectName);
    m_succeeded = m_importedProjectId >= 0;
}
