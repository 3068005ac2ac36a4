#ifndef JOBRECORDS_H
#define JOBRECORDS_H

#include "../spreadsheet/attributesstorefixture.h"
#include "exemessage.h"
#include "exesignalrequester.h"

#include <QList>
#include <functional>

// What a job reported.
class RecordingRequester : public ExeSignalRequester
{
public:
    void setProgress(int percent) override
    {
        progress.append(percent);
        if (onProgress)
            onProgress(percent);
    }
    void setIntermediateProgress(int) override { }
    void setText(const QString &) override { }
    void setMessage(const ExeMessage &message, const QString &) override
    {
        messages.append(message);
    }
    void setMessage(const ExeMessage &message) override { messages.append(message); }
    void finish() override { ++finished; }

    QList<int> progress;
    QList<ExeMessage> messages;
    int finished = 0;
    std::function<void(int)> onProgress;
};

// 0, then 0 .. 99 each once as qRound(done * 99 / total) changes, then 100.
inline QList<int> expectedProgress(int total)
{
    QList<int> expected { 0 };
    int last = -1;
    for (int done = 1; done <= total; ++done) {
        const int p = qRound(done * 99.0 / total);
        if (p != last)
            expected.append(p);
        last = p;
    }
    expected.append(100);
    return expected;
}

// A field-record-keyed project with one line; records carry the geophysical words.
class JobRecordsTest : public AttributesStoreTest
{
protected:
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        useKeys(projectKeys());
        ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
        line = addDataset(DBNameSpace::Line, QStringLiteral("L1"));
        words =
            manager->attributeWords(manager->tableFormat(AttributesNameSpace::GeophysicalFormat));
        recordSize = (manager->keysFormat() + words).dataSize(15);
    }

    // The grouping keys of the project: one whole-number word.
    virtual SSKeysFormat projectKeys() const { return fieldRecordKeys(); }

    static QString nameOf(AttributesNameSpace::AttributeType type)
    {
        return AttributesNameSpace::toString(type);
    }

    // A record with the given values (blank elsewhere) at the index in the dataset's file, by
    // default the next one.
    bool add(int objectId, int ffid, const QMap<QString, QVariant> &values, int index = -1)
    {
        AttributesData record(words);
        for (auto it = values.begin(); it != values.end(); ++it)
            record.setValue(it.key(), it.value());
        const int offset = (index >= 0 ? index : manager->objectRecordCount(objectId)) * recordSize;
        return manager->insert(objectId, keys({ ffid }), record, offset,
                               QStringLiteral("FFID %1").arg(ffid));
    }

    QVariant valueOf(int objectId, int ffid, const QString &word)
    {
        return manager->value(objectId, keys({ ffid }), word);
    }

    int line = -1;
    int recordSize = 0;
    AttributesFormat words;
};

#endif // JOBRECORDS_H
