/*
 * Shows help pages in an external Qt Assistant process, steered by commands written to its
 * standard input. show() starts the viewer when none is running and otherwise only switches the
 * page; either way the contents sync follows later through a single-shot timer. Quitting the
 * application or destroying the object ends the viewer.
 */
#include "noxhelp.h"

#include "noxconfigfile.h"
#include "noxprogramfolder_p.h"
#include "noxversioninfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

namespace {
// All three times are in milliseconds.
const int startTimeout = 30000;
const int stopTimeout = 3000;
const int syncDelay = 1000;
} // namespace

NoxHelp::NoxHelp(QObject *parent)
    : QObject(parent)
    , viewer(new QProcess)
    , delay(new QTimer(this))
{
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &NoxHelp::close);
    // One pending command: page requests in quick succession end in one sync.
    delay->setSingleShot(true);
    delay->setInterval(syncDelay);
    connect(delay, &QTimer::timeout, this, &NoxHelp::runCommand);
}

NoxHelp::~NoxHelp()
{
    // Has to run before the delete, because destroying a QProcess that still runs kills it without
    // the chance to exit that terminate() gives.
    close();
    delete viewer;
}

QString NoxHelp::helpNamespace()
{
    return QStringLiteral("org.velmora.nox5kr");
}

void NoxHelp::show(const QString &page)
{
    // Read at each call, so a new language applies to the next page even while the viewer is open.
    const NoxConfigFile config(QStringLiteral("help.conf"));
    const QString language = config.param(QStringLiteral("language"), QStringLiteral("Eng"));
    const QString pageCommand =
        QStringLiteral("setSource qthelp://%1/nox5kr/%2/%3").arg(helpNamespace(), language, page);

    if (viewer->state() == QProcess::Running) {
        sendCommand(pageCommand);
        delayCommand(QStringLiteral("syncContents"));
        return;
    }

    // Language "Eng" and main version "5" would give "/doc/nox5kr-Eng-5.qhc", looked up in the
    // parent of the program folder unless doc_path is set.
    const QString collectionName = QStringLiteral("/doc/nox5kr-%1-%2.qhc")
                                       .arg(language, NoxVersionInfo::getBuildMainVersion());
    const QString defaultCollection =
        QDir(noxProgramFolder().filePath(QStringLiteral(".."))).absolutePath() + collectionName;
    const QString program = config.param(QStringLiteral("assistant_path"), defaultViewer());
    // Blocks the caller until the process has started, for up to 30 seconds.
    if (!startViewer(program, config.param(QStringLiteral("doc_path"), defaultCollection))) {
        QMessageBox::critical(nullptr, tr("Nox-5kr"),
                              tr("Unable to launch Qt Assistant (%1)").arg(program),
                              QMessageBox::Ok);
        return;
    }
    // The semicolon joins two commands in one line: the language filter first, then the page.
    sendCommand(QStringLiteral("SetCurrentFilter %1;%2").arg(language, pageCommand));
    delayCommand(QStringLiteral("syncContents"));
}

// "assistant" beside the program when it is there, else the one of the Qt installation.
QString NoxHelp::defaultViewer()
{
    const QString beside = noxProgramFolder().filePath(QStringLiteral("assistant"));
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir(QLibraryInfo::location(QLibraryInfo::BinariesPath))
        .filePath(QStringLiteral("assistant"));
}

bool NoxHelp::startViewer(const QString &program, const QString &collection)
{
    viewer->start(
        program,
        { QStringLiteral("-collectionFile"), collection, QStringLiteral("-enableRemoteControl") },
        QIODevice::ReadWrite);
    return viewer->waitForStarted(startTimeout);
}

void NoxHelp::close()
{
    // Stopped first, so that a pending sync does not fire after the viewer has been told to end.
    delay->stop();
    if (viewer->state() == QProcess::NotRunning)
        return;
    viewer->terminate();
    // Waits at most 3 seconds, so a viewer that ignores the request cannot hold up the exit for
    // longer.
    viewer->waitForFinished(stopTimeout);
}

void NoxHelp::runCommand()
{
    sendCommand(pendingCommand);
}

// The viewer reads one command line at a time from its standard input.
void NoxHelp::sendCommand(const QString &command)
{
    // The user may have closed the viewer during the delay; the command is then dropped.
    if (viewer->state() != QProcess::Running)
        return;
    viewer->write(command.toUtf8() + '\n');
}

void NoxHelp::delayCommand(const QString &command)
{
    pendingCommand = command;
    // start() restarts a timer that is already running: requests at 0 and 600 ms lead to one
    // command at 1600 ms, the last one stored.
    delay->start();
}
