/*
 * Finds optional shared data files and plays the writer's part on a named pipe.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

QString sharedDataFile(const QString &relativePath)
{
    QString root = qEnvironmentVariable("VELMORA_SHARED_DATA");
    if (root.isEmpty())
        root = QStringLiteral(VELMORA_SHARED_DATA_DEFAULT);
    const QFileInfo info(QDir(root).filePath(relativePath));
    return info.isFile() ? info.absoluteFilePath() : QString();
}

void feedPipe(const QString &pipe, const QByteArray &text)
{
    QThread::msleep(300);
    for (int attempt = 0; attempt < 6000; ++attempt) {
        // With O_NONBLOCK, opening for writing fails at once while no reader has the pipe open,
        // instead of hanging the thread. The 6000 tries, 10 ms apart, make up the minute.
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
            Q_UNUSED(written)
            ::close(fd);
            return;
        }
        QThread::msleep(10);
    }
}

} // namespace TestSupport
