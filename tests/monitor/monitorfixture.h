#ifndef MONITORFIXTURE_H
#define MONITORFIXTURE_H

#include "mainwindowfixture.h"

#include <ssrealtimemonitor.h>
#include <ssrealtimemonitorjournal.h>
#include <sstable.h>

#include <QByteArray>
#include <QPair>
#include <QStringList>

#include <memory>

// An open project, a monitoring and a storage folder, and a monitor on them whose clock and
// ticks the test drives; what the monitor reported is kept.
class MonitorTest : public MainWindowTest
{
protected:
    void SetUp() override { setUpProject(false); }
    void TearDown() override;

    // The project opened by the main window (and its monitor watched) or by hand.
    void setUpProject(bool mainWindow);
    // A new monitor of the test's own on the folders (the old one is destroyed first).
    void createMonitor(bool notifications = true);
    // Drives and records the monitor.
    void watch(SSRealTimeMonitor *watched, bool notifications);
    // Delivers pending events, file-system notifications among them.
    static void pump();
    // Waits for the monitor's idle(); false when it never came.
    bool runUntilIdle();
    void advance(qint64 milliseconds) { now += milliseconds; }

    // A SEG-Y shot: FFID record, TRACES traces of SAMPLES IEEE samples.
    static QByteArray segyShot(int record, int traces, int samples = 1000);
    // A SEG-D field file of revision 2.1 with FFID record.
    static QByteArray fieldFile(int record);
    QString watchedFile(const QString &name) const;
    // Writes the file into the monitoring folder, closes it and delivers the notifications.
    QString drop(const QString &name, const QByteArray &bytes);
    QStringList storageFiles() const;
    // The entry in the journal of the open project, or in that journal file.
    SSRealTimeMonitorJournal::Entry journalEntry(const QString &source,
                                                 const QString &fileName = QString()) const;
    QString journalFileName() const;
    // The datasets of the project by name.
    QStringList datasetNames(int type = DBNameSpace::Survey) const;

    int projectId = -1;
    QString watched;
    QString storage;
    qint64 now = 0;
    SSRealTimeMonitor *monitor = nullptr;
    std::unique_ptr<SSRealTimeMonitor> ownMonitor;
    SSTable *window = nullptr;
    QStringList notices;
    QStringList warnings;
    QStringList errors;
    QList<QPair<QString, int>> taken;
};

#endif // MONITORFIXTURE_H
