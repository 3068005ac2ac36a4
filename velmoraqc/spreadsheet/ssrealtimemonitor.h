#ifndef SSREALTIMEMONITOR_H
#define SSREALTIMEMONITOR_H

#include "ssrealtimemonitoringparameters.h"
#include "ssrealtimemonitorjournal.h"

#include <QObject>
#include <QStringList>

#include <functional>

class SSRealTimeMonitorJob;
struct SSRealTimeMonitorPrivate;

// Watches the monitoring folder while a survey is shot and takes each new, complete field file
// into the open project: a SEG-D file is converted, a SEG-Y file copied into the storage folder,
// the copy imported as a dataset, its attributes computed and its first seismogram activated.
//
// A file is complete when its writer closed it (or renamed it into the folder) and it has not
// changed since, or, where the file system reports nothing (network mounts), when its size and
// time stayed the same for two seconds. Files are taken one at a time; the work runs on the
// monitor's own job thread, the GUI steps between the stages in the GUI thread, so the window
// stays usable. The project's journal keeps every file's state, so a file that failed or
// arrived while monitoring was off is offered again at the next start.
class SSRealTimeMonitor : public QObject
{
    Q_OBJECT

public:
    // How long a file the file system reports nothing about must stay unchanged.
    static constexpr qint64 stableMilliseconds = 2000;

    explicit SSRealTimeMonitor(QObject *parent = nullptr);
    // Stops and waits for the file in work.
    ~SSRealTimeMonitor() override;

    SSRealTimeMonitoringParameters parameters() const;
    // A running monitor uses the new paths and limit for the next file.
    void setParameters(const SSRealTimeMonitoringParameters &parameters);
    bool isRunning() const;
    // Whether a file is in work.
    bool isBusy() const;

    // Loads the open project's journal and lists the folder: the files a start may take in
    // first, oldest first (those left unfinished, and those that arrived while monitoring was
    // off). Called before start().
    QStringList pendingFiles();
    // Watches the folder. The pending files are taken in first, each after its last finished
    // stage, or recorded skipped.
    void start(bool takePending = false);
    // Takes no further file; one in work ends its stages, then idle() follows.
    void stop();
    // Stops; cancels an import or pauses a calculation in work (a conversion ends) and returns
    // idle. A failure meanwhile is recorded, not reported; a file that finished meanwhile is
    // taken (fileTaken) as at any other time.
    void stopAndWait();
    // Takes the file in; returns at once.
    void processFile(const QString &path);
    // Activates the dataset's first record in every module.
    void activateFirstRecord(int objectId);

    // For tests: the clock (ms since the epoch), the tick interval (0: no timer, call tick()),
    // whether the file system is asked for notifications (before start).
    void setClock(const std::function<qint64()> &clock);
    void setTickInterval(int milliseconds);
    void setNotificationsEnabled(bool enabled);
    // Whether file-system notifications arrive.
    bool isWatching() const;
    // Lists the folder and takes the files that became complete.
    void tick();
    const SSRealTimeMonitorJob *job() const;

signals:
    // The monitoring stopped; the text is ready to be shown.
    void warning(const QString &text);
    void error(const QString &text);
    // The stage in work, empty for none.
    void stageChanged(const QString &text);
    void notice(const QString &text);
    // No file is in work.
    void idle();
    void fileTaken(const QString &source, int datasetId);

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void readNotifications();
    void stageFinished();

private:
    friend struct SSRealTimeMonitorPrivate;
    struct Work;
    struct KnownFile;

    QString folder() const;
    QString journalFileName() const;
    void startWatching();
    void stopWatching();
    void fileEvent(const QString &path, quint32 mask);
    void evaluate(const QString &path, KnownFile *file);
    void queue(const Work &work);
    void takeNext();
    Work resumedWork(const QString &path) const;
    void launch(int stage);
    void finishStage(bool halting);
    void recordCurrent(int state, const QString &message = QString());
    void endFile();
    void failFile(bool isWarning, const QString &text);
    QString conversionFailure() const;
    // Refreshes the table and, calculated, activates the file's first record; false when the
    // file failed.
    bool finishCalculation(int outcome);
    bool applyProcessing() const;
    bool calculatesInImport() const;
    static QString calculatingText(const QString &name);
    // A file the store stage did not take: neither reader took it, or it is still being written.
    static bool isRefusal(int outcome);
    // The note on such a file: what it is first, the reader's technical reason after.
    static QString refusalText(int outcome, const QString &name, const QString &reason);
    // Marks the file as done with (or unrecognised); its journal entry.
    SSRealTimeMonitorJournal::Entry settle(const QString &path, bool unrecognised);
    void recordEntries(const QList<SSRealTimeMonitorJournal::Entry> &entries);
    QString datasetName(const QString &source) const;
    void setCalculationInputs();
    void removeLeftovers() const;

    SSRealTimeMonitorPrivate *d;
};

#endif // SSREALTIMEMONITOR_H
