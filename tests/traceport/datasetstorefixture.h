#ifndef DATASETSTOREFIXTURE_H
#define DATASETSTOREFIXTURE_H

// A local project store in a temporary folder holding one 2D line: a small IBM SEG-Y file of
// three shots of six channels (stored out of channel order within each shot) and its
// trace-header file, written by the trace-header writer.

#include <datasetheader.h>

#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

class DatasetStoreFixture : public ::testing::Test
{
protected:
    // Expected content of one trace of the file.
    struct FixtureTrace
    {
        int ffid;
        int channel;
        int offset;
        int receiverX;
        float weight; // a float header word
        QVector<float> samples;
    };

    static constexpr int sampleCount = 8;
    static constexpr qint16 coordinateScalar = -10;

    void SetUp() override;
    void TearDown() override;

    // The line's folder in the store.
    QString datasetFolder() const;
    QString headerFileName() const;
    // The files in the line's folder matching the pattern.
    QStringList datasetFiles(const QString &pattern) const;

    QTemporaryDir dir;
    int projectId = -1;
    int lineId = -1;
    DatasetHeader header;
    QVector<FixtureTrace> traces;
};

#endif // DATASETSTOREFIXTURE_H
