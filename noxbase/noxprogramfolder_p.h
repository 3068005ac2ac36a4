#ifndef NOXPROGRAMFOLDER_P_H
#define NOXPROGRAMFOLDER_P_H

#include <QCoreApplication>
#include <QDir>
#include <QString>

// The folder of the running executable, where the program-wide files of the library lie.
inline QDir noxProgramFolder()
{
    return QDir(QCoreApplication::applicationDirPath());
}

// "client.conf" in the program folder: logging switch and bug-tracker address.
inline QString noxClientConfigFile()
{
    return noxProgramFolder().filePath(QStringLiteral("client.conf"));
}

#endif // NOXPROGRAMFOLDER_P_H
