/*
 * Runs export jobs one after another, on the worker thread through addJob or on the caller's
 * thread through runJob. A run() has to call takeNextJob until it returns false, since nothing
 * else clears m_working and addJob starts no thread while that is set. The queue, the flags and
 * the last error are shared between threads and are accessed under m_mutex.
 */
#include "abstractexporter.h"

#include "abstractfile.h"

namespace tapeconv {

AbstractExporter::AbstractExporter(QObject *parent)
    : QThread(parent)
{ }

AbstractExporter::~AbstractExporter()
{
    // Destroying a running QThread aborts the process.
    stopExport();
    wait();
    delete m_file;
}

void AbstractExporter::addJob(const ExportJob &job)
{
    QMutexLocker locker(&m_mutex);
    m_queue.append(job);
    if (m_working)
        return;
    // Set before the mutex is released, so a second addJob arriving now only appends its job and
    // does not start the thread too.
    m_working = true;
    locker.unlock();
    // The worker may still be between its last look at the queue and its end.
    wait();
    start(QThread::NormalPriority);
}

void AbstractExporter::runJob(const ExportJob &job)
{
    wait();
    {
        QMutexLocker locker(&m_mutex);
        m_queue.append(job);
        m_working = true;
    }
    run();
}

bool AbstractExporter::succeeded() const
{
    QMutexLocker locker(&m_mutex);
    return m_succeeded;
}

QString AbstractExporter::lastError() const
{
    QMutexLocker locker(&m_mutex);
    return m_lastError;
}

void AbstractExporter::stopExport()
{
    QMutexLocker locker(&m_mutex);
    m_stopRequested = true;
    m_queue.clear();
}

// Appending a job and finding the queue empty exclude each other through the mutex, so a job is
// either taken here or finds m_working false and starts the worker.
bool AbstractExporter::takeNextJob()
{
    QMutexLocker locker(&m_mutex);
    // Sent for a failed job too, and before the outcome is reset below. The mutex is held, so a
    // directly connected slot must not call a method that locks it.
    if (m_currentUnreported && !m_currentStopped && !m_currentJob.outputFile.isEmpty())
        emit jobFinished(m_currentJob.outputFile);
    m_currentUnreported = false;
    if (m_queue.isEmpty()) {
        m_working = false;
        return false;
    }
    m_currentJob = m_queue.takeFirst();
    m_currentUnreported = true;
    m_stopRequested = false;
    m_currentStopped = false;
    m_succeeded = false;
    m_lastError.clear();
    return true;
}

// Loads each input in turn, so m_file is left on the last one tried.
int AbstractExporter::countTraces()
{
    int traces = 0;
    for (const QString &path : qAsConst(m_currentJob.inputFiles)) {
        if (m_file->loadFile(path))
            traces += m_file->traces();
    }
    return traces;
}

bool AbstractExporter::stopRequested() const
{
    QMutexLocker locker(&m_mutex);
    return m_stopRequested;
}

void AbstractExporter::markStopped()
{
    QMutexLocker locker(&m_mutex);
    m_currentStopped = true;
}

void AbstractExporter::setSucceeded(bool succeeded)
{
    QMutexLocker locker(&m_mutex);
    m_succeeded = succeeded;
}

void AbstractExporter::setLastError(const QString &reason)
{
    QMutexLocker locker(&m_mutex);
    if (m_lastError.isEmpty())
        m_lastError = reason;
}

} // namespace tapeconv
