#ifndef NOXTESTENV_H
#define NOXTESTENV_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// Runs a test with HOME and the working directory inside a fresh temporary folder,
// so nothing touches the user's real folders.
class NoxTempHomeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;

private:
    QByteArray savedHome;
    QString savedCwd;
};

// Writes bytes to a file, creating its folder; reads a whole file as UTF-8 text.
void writeFile(const QString &fileName, const QByteArray &bytes);
QString readFile(const QString &fileName);

// Takes the place of the web browser: records the addresses given to QDesktopServices.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    explicit UrlRecorder(const QString &scheme);
    ~UrlRecorder() override;

    Q_INVOKABLE void openUrl(const QUrl &url) { urls.append(url); }

    QList<QUrl> urls;

private:
    QString m_scheme;
};

// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

#endif // NOXTESTENV_H
