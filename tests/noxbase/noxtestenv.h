#ifndef NOXTESTENV_H
#define NOXTESTENV_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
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

#endif // NOXTESTENV_H
