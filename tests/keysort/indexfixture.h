#ifndef INDEXFIXTURE_H
#define INDEXFIXTURE_H

// A small dataset on disk (SEG-Y file, trace-header file, passport, header map) and an index core
// over it with its protected parts opened for tests.

#include "datasetpassport.h"
#include "indexfilecore.h"
#include "traceheadermap.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

class TestCore : public IndexFileCore
{
public:
    using IndexFileCore::check2arrays;
    using IndexFileCore::check2values;
    using IndexFileCore::IndexFileCore;
    using IndexFileCore::keyTypes;
    using IndexFileCore::keyWidths;
    using IndexFileCore::keyWordIndexes;
    using IndexFileCore::loadDopFile;
    using IndexFileCore::makeDopFile;
    using IndexFileCore::memoryLimit;
    using IndexFileCore::recordWidth;
    using IndexFileCore::searchIndex;
    using IndexFileCore::sendProgress;
    using IndexFileCore::setMemoryLimit;
    using IndexFileCore::stageCount;
    using IndexFileCore::stageIndex;
    using IndexFileCore::trans;
    using IndexFileCore::uniqueTracesCount;
};

struct WordSpec
{
    QString name;
    qint16 type;
    QString category = QString();
};

// Tests that run with the working directory in a temporary folder (configuration files are
// read from there) and a dataset "L12" in its "data" sub-folder.
class IndexTestBase : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the dataset: one trace-header record per trace (raw 32-bit slots, one per word),
    // a SEG-Y file of 4 IEEE samples per trace (sample k of trace i is i + k / 10).
    void writeDataset(const QVector<WordSpec> &words, const QVector<QVector<quint32>> &records);
    std::unique_ptr<TestCore> makeCore(const QStringList &keys);
    QString dataPath(const QString &name) const { return dataDir + QLatin1Char('/') + name; }
    void writeConfig(const QString &file, const QString &name, const QString &value);
    QByteArray readAll(const QString &name) const;
    QStringList tempParts() const;

    QTemporaryDir dir;
    QString dataDir;
    QString previousDir;
    TraceHeaderMap map;
    DatasetPassport passport;
    int traceCount = 0;
};

quint32 floatBits(float f);

#endif // INDEXFIXTURE_H
