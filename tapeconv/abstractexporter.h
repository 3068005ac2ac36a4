#ifndef TAPECONV_ABSTRACTEXPORTER_H
#define TAPECONV_ABSTRACTEXPORTER_H

#include "exportjob.h"
#include "sampleconverter.h"

#include <QList>
#include <QMutex>
#include <QThread>

namespace tapeconv {

class AbstractFile;

// A worker thread that converts the jobs of its queue one after another.
class AbstractExporter : public QThread
{
    Q_OBJECT

public:
    explicit AbstractExporter(QObject *parent = nullptr);
    ~AbstractExporter() override;

    // Queues a copy of job and starts the worker unless it is working; a worker that is just
    // leaving is waited for and started again.
    void addJob(const ExportJob &job);
    // Runs job on the calling thread once the worker has ended, with the same checks and reports
    // as a queued one: for a caller that would only wait for it (a thread started for one file
    // costs a good part of a small file's conversion).
    void runJob(const ExportJob &job);
    // Whether the last job ran to its end with every check passed.
    bool succeeded() const;
    // Why the last job failed, in one line; empty while it runs and after a success.
    QString lastError() const;

public slots:
    // Ends the current job after its current trace and drops the queued ones.
    void stopExport();

signals:
    void tracesFound(int value);
    void progressChanged(int value);
    void jobFinished(QString outPath);

protected:
    // Under the mutex: reports the job before (unless it was stopped) and takes the next job;
    // false when the queue is empty, after which the worker leaves.
    bool takeNextJob();
    // The traces of the current job's input files that load.
    int countTraces();
    bool stopRequested() const;
    // The current job was ended by stopExport: no jobFinished for it.
    void markStopped();
    void setSucceeded(bool succeeded);
    // Keeps the first reason of a job: what follows a failure is its consequence.
    void setLastError(const QString &reason);

    SampleConverter m_converter;
    AbstractFile *m_file = nullptr;
    ExportJob m_currentJob;
    int m_traceCounter = 0;

private:
    mutable QMutex m_mutex;
    bool m_stopRequested = false;
    bool m_succeeded = false;
    QString m_lastError;
    bool m_working = false;
    bool m_currentStopped = false;
    bool m_currentUnreported = false; // jobFinished is still due for the current job
    QList<ExportJob> m_queue;
};

} // namespace tapeconv

#endif // TAPECONV_ABSTRACTEXPORTER_H
