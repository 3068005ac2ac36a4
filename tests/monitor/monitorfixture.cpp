/*
 * Prepares the project, the folders and the monitor that the monitoring tests work on. The project
 * is opened either by the main window, whose own monitor is then used, or by hand with a monitor
 * owned by the test. Both ways end in watch(), which ties the monitor to the test's clock and
 * folders and collects its signals. The remaining helpers drop files, deliver events, wait for
 * idle and read back the storage, the journal and the datasets.
 */
#include "monitorfixture.h"
#include "monitorshots.h"

#include <dbproject.h>
#include <hubobject.h>
#include <segdwriter.h>
#include <ssattributesmanager.h>
#include <tracefixtures.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

void MonitorTest::setUpProject(bool mainWindow)
{
    MainWindowTest::SetUp();
    // A fatal failure in the base SetUp() only returns from that function, so it has to be asked
    // for here.
    if (HasFatalFailure())
        return;
    openDatabase();
    projectId = createProject(QStringLiteral("Field"));
    watched = folder(QStringLiteral("watched"));
    storage = folder(QStringLiteral("storage"));
    // Files written by the test are older than the stability window at the first start.
    now = QDateTime::currentMSecsSinceEpoch() + 10 * SSRealTimeMonitor::stableMilliseconds;
    if (mainWindow) {
        window = SSTable::instance();
        window->resize(900, 500);
        window->show();
        window->openProject(projectId);
        watch(window->realTimeMonitor(), true);
        return;
    }
    const auto *record = static_cast<const DBProject *>(manager()->object(projectId)->dbObject());
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    attributes->setFileName(record->attributesFileName());
    ASSERT_TRUE(attributes->open()) << qPrintable(attributes->lastError());
    manager()->setCurrentProjectId(projectId);
    createMonitor();
}

void MonitorTest::TearDown()
{
    // The monitor goes before the attributes it works with are closed. They are closed here only
    // if setUpProject() opened them by hand.
    ownMonitor.reset();
    if (!window) {
        SSAttributesManager::instance(QString())->close(false);
        manager()->setCurrentProjectId(-1);
    }
    MainWindowTest::TearDown();
}

void MonitorTest::createMonitor(bool notifications)
{
    // Without this reset the new monitor would be constructed while the old one still watched the
    // same folders.
    ownMonitor.reset();
    ownMonitor = std::make_unique<SSRealTimeMonitor>();
    watch(ownMonitor.get(), notifications);
}

void MonitorTest::watch(SSRealTimeMonitor *m, bool notifications)
{
    monitor = m;
    // The clock reads the member at each call, so advance() moves the monitor's time without
    // waiting.
    monitor->setClock([this] { return now; });
    monitor->setTickInterval(0);
    monitor->setNotificationsEnabled(notifications);
    SSRealTimeMonitoringParameters parameters;
    parameters.setMonitoringPath(watched);
    parameters.setStoragePath(storage);
    monitor->setParameters(parameters);
    // Without a context object these connections last as long as the monitor. A later monitor
    // appends to the same lists.
    QObject::connect(m, &SSRealTimeMonitor::notice, [this](const QString &t) { notices << t; });
    QObject::connect(m, &SSRealTimeMonitor::warning, [this](const QString &t) { warnings << t; });
    QObject::connect(m, &SSRealTimeMonitor::error, [this](const QString &t) { errors << t; });
    QObject::connect(m, &SSRealTimeMonitor::fileTaken,
                     [this](const QString &source, int id) { taken.append({ source, id }); });
}

void MonitorTest::pump()
{
    // An event may post another one, which a later pass delivers. This doesn't wait for a file to
    // end.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool MonitorTest::runUntilIdle()
{
    // An idle monitor may never send the signal, and the loop would then run into its timeout of
    // 120 seconds.
    if (!monitor->isBusy())
        return true;
    QEventLoop loop;
    bool reached = true;
    QObject::connect(monitor, &SSRealTimeMonitor::idle, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, [&] {
        reached = false;
        loop.quit();
    });
    loop.exec();
    return reached;
}

QByteArray MonitorTest::segyShot(int record, int traces, int samples)
{
    return MonitorShots::segyShot(record, traces, samples);
}

QByteArray MonitorTest::fieldFile(int record)
{
    SegDWriter::Options options;
    options.fileNumber = record;
    return SegDWriter::build(options);
}

QString MonitorTest::watchedFile(const QString &name) const
{
    return QDir(watched).filePath(name);
}

QString MonitorTest::drop(const QString &name, const QByteArray &bytes)
{
    const QString path = watchedFile(name);
    EXPECT_TRUE(TraceFixtures::writeFile(path, bytes));
    pump();
    return path;
}

QStringList MonitorTest::storageFiles() const
{
    return QDir(storage).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString MonitorTest::journalFileName() const
{
    const QFileInfo attributes(SSAttributesManager::instance(QString())->fileName());
    // Only the last suffix is replaced: a.b.db gives a.b.rtm in the same folder.
    return attributes.dir().filePath(attributes.completeBaseName() + QStringLiteral(".rtm"));
}

SSRealTimeMonitorJournal::Entry MonitorTest::journalEntry(const QString &source,
                                                         const QString &fileName) const
{
    // A fresh journal is loaded from disk, so the result is what was written and not what the
    // monitor holds in memory. An unknown source gives a default entry.
    SSRealTimeMonitorJournal journal;
    journal.setFileName(fileName.isEmpty() ? journalFileName() : fileName);
    journal.load();
    const SSRealTimeMonitorJournal::Entry *entry = journal.entry(source);
    return entry ? *entry : SSRealTimeMonitorJournal::Entry();
}

QStringList MonitorTest::datasetNames(int type) const
{
    QStringList names;
    for (HubObject *object : manager()->objects(type, projectId, DBNameSpace::AnyState))
        names.append(object->name());
    names.sort();
    return names;
}
