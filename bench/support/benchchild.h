#ifndef BENCHCHILD_H
#define BENCHCHILD_H

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QStringList>

// Runs this program again with ARGUMENTS in a process of its own and waits for it: the lines it
// printed, none when it failed or exited with another code than 0. What it says on its error
// channel goes to this program's.
inline QList<QByteArray> benchRunChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return {};
    return child.readAllStandardOutput().trimmed().split('\n');
}

#endif // BENCHCHILD_H
