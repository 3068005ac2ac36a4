#include "hubfilesteps_p.h"

#include <QFile>
#include <QStringList>

QString hubMissingFile(const QStringList &fileNames)
{
    for (const QString &fileName : fileNames) {
        if (!QFile::exists(fileName))
            return fileName;
    }
    return QString();
}
