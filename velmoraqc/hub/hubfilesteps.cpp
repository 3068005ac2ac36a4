#include "hubfilesteps_p.h"

#include <QFile>
#include <QStringList>

bool hubFilesExist(const QStringList &fileNames)
{
    for (const QString &fileName : fileNames) {
        if (!QFile::exists(fileName))
            return false;
    }
    return true;
}
