#ifndef MONITORFIXTURE_H
#define MONITORFIXTURE_H

#include "mainwindowfixture.h"

#include <ssrealtimemonitor.h>
#include <ssrealtimemonitorjournal.h>

#include <QByteArray>
#include <QPair>
#include <QStringList>

#include <memory>

// An open project, a monitoring and a storage folder, and a monitor on them whose clock and
// ticks the test drives; what the monitor reported is kept.
class MonitorTest : public MainWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new monitor on the folders (the old one is destroyed first).
    void createMonitor(bool notifications = true);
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
    SSRealTimeMonitorJournal::Entry journalEntry(const QString &source) const;
    QString journalFileName() const;
    // The datasets of the project by name.
    QStringList datasetNames(int type = DBNameSpace::Survey) const;

    int projectId = -1;
    QString watched;
    QString storage;
    qint64 now = 0;
    std::unique_ptr<SSRealTimeMonitor> monitor;
    QStringList notices;
    QStringList warnings;
    QStringList errors;
    QList<QPair<QString, int>> taken;
};

#endif // MONITORFIXTURE_H
