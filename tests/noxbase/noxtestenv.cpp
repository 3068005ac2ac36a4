/*
 * Moves a test into a temporary home and working directory and back, reads and writes whole files,
 * and diverts opened addresses to a recorder.
 */
#include "noxtestenv.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void NoxTempHomeTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    savedHome = qgetenv("HOME");
    savedCwd = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(dir.path()));
    QDir::setCurrent(dir.path());
}

void NoxTempHomeTest::TearDown()
{
    // Leaves the temporary folder before the fixture's QTemporaryDir member is destroyed and
    // removes it.
    QDir::setCurrent(savedCwd);
    qputenv("HOME", savedHome);
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

UrlRecorder::UrlRecorder(const QString &scheme)
    : m_scheme(scheme)
{
    // The handler is found by name at run time, so openUrl must stay invokable.
    QDesktopServices::setUrlHandler(scheme, this, "openUrl");
}

UrlRecorder::~UrlRecorder()
{
    QDesktopServices::unsetUrlHandler(m_scheme);
}
