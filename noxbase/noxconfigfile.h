#ifndef NOXCONFIGFILE_H
#define NOXCONFIGFILE_H

#include "noxbase_global.h"

#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>

// A small text file of named values, one per line: name = 'value';
// Lines that are not parameters are kept verbatim and written back after the parameters.
class NOXBASE_EXPORT NoxConfigFile
{
public:
    explicit NoxConfigFile(const QString &fileName);

    QString param(const QString &name, const QString &defaultValue) const;
    // True only for the exact values "on" and "yes".
    bool isChecked(const QString &name) const;
    QMap<QString, QString> params() const;
    // Replaces the parameters (even when the file cannot be written) and rewrites the file.
    bool setParams(const QMap<QString, QString> &newParams);

    // The per-user folder ".nox-5kr" in the home folder, created when missing;
    // the home folder itself when it cannot be created.
    static QDir configPath();

private:
    void read();

    QString m_fileName;
    QMap<QString, QString> m_params;
    QStringList otherLines;
};

// The path of name inside the folder given as data_path=<folder> on the command line,
// or name unchanged when no such argument is present.
NOXBASE_EXPORT QString socketPath(const QString &name);

#endif // NOXCONFIGFILE_H
