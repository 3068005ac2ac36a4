/*
 * Appends timestamped UTF-8 lines to log files. The public methods differ in the base folder and
 * in whether a setting permits the write; append() does the work for them, opening and closing the
 * file for each message.
 */
#include "noxerrorlogs.h"

#include "noxconfigfile.h"
#include "noxprogramfolder_p.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

void NoxErrorLogs::writeLog(const QString &message, const QString &fileName)
{
    append(noxProgramFolder(), message, fileName);
}

void NoxErrorLogs::writeUserLog(const QString &message, const QString &fileName)
{
    append(NoxConfigFile::configPath(), message, fileName);
}

void NoxErrorLogs::writeIfLog(const QString &message, const QString &fileName)
{
    // The setting is read from disk at each call, so a change takes effect without a restart.
    // Without an entry the default "no" writes nothing.
    if (NoxConfigFile(noxClientConfigFile()).param(QStringLiteral("logging"), QStringLiteral("no"))
        == QLatin1String("yes"))
        writeUserLog(message, fileName);
}

void NoxErrorLogs::append(const QDir &base, const QString &message, const QString &fileName)
{
    const QString folderName = QStringLiteral("errorlogs");
    QDir folder = base;
    if (!folder.exists(folderName))
        folder.mkdir(folderName);
    // If the folder could not be made, cd() fails and the file goes into the base folder itself.
    folder.cd(folderName);

    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("MM.dd|hh:mm:ss"));
    QFile file(folder.absoluteFilePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // Passing both arguments in one arg() call leaves a "%1" inside the message untouched.
    stream << QStringLiteral("%1 - %2").arg(time, message) << '\n';
}
