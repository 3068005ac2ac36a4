#include "testsupport.h"

#include <QDir>
#include <QFileInfo>

namespace TestSupport {

QString sharedDataFile(const QString &relativePath)
{
    QString root = qEnvironmentVariable("VELMORA_SHARED_DATA");
    if (root.isEmpty())
        root = QStringLiteral(VELMORA_SHARED_DATA_DEFAULT);
    const QFileInfo info(QDir(root).filePath(relativePath));
    return info.isFile() ? info.absoluteFilePath() : QString();
}

} // namespace TestSupport
