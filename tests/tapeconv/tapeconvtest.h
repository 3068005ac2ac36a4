#ifndef TAPECONVTEST_H
#define TAPECONVTEST_H

#include "segdwriter.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

// Every tapeconv test runs with HOME in a temporary folder (so the machine's own layout folder
// never leaks in), TZ at UTC and a freshly loaded layout registry.
class TapeConvTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The user's layout folder inside the temporary HOME (created).
    QString userLayoutFolder() const;
    // Writes bytes into a file of the work folder and returns its path.
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    QString writeSegD(const QString &name, const SegDWriter::Options &options) const;
    QString path(const QString &name) const;
    static QByteArray readAll(const QString &path);
    static void setTimeZone(const char *zone);

    QTemporaryDir m_home;
    QTemporaryDir m_work;

private:
    QByteArray m_oldHome;
};

// Revision 2.1 at 4 ms, 1000 ms record length, 251 samples per trace, file number 0 and six
// traces; the first trace is all zeros (dead) or only its last sample is 0.0.
SegDWriter::Options zeroEndedFirstTrace(bool dead);

struct SegDCase
{
    const char *name;
    SegDWriter::Options options;
};

// The dead first trace and the one ending in 0.0, and the dead one without trace header
// extensions.
QVector<SegDCase> zeroEndedFirstTraces();

// Big-endian readers for output checks.
qint32 int32At(const QByteArray &bytes, int offset);
qint16 int16At(const QByteArray &bytes, int offset);
quint16 uint16At(const QByteArray &bytes, int offset);
float floatAt(const QByteArray &bytes, int offset);

#endif // TAPECONVTEST_H
