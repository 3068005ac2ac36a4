/*
 * Runs the limit check and the jobs that inspect, clean and export attribute records. Except for
 * the limit check, the tests work on a store with one line and one survey: add() puts records in,
 * a job runs through execute(), and the result is read back from the manager, from a dataset's
 * attributes file or from the exported text. A Requester passed to execute() keeps what the job
 * reports. The offsets given by add() tie a database record to its place in the file, so several
 * checks depend on the order of insertion.
 */
#include "attributesfile.h"
#include "attributesstorefixture.h"
#include "exemessage.h"
#include "exesignalrequester.h"
#include "hubdataset.h"
#include "hubobject.h"
#include "ssattributescleaner.h"
#include "ssattributesexporter.h"
#include "ssattributesinspector.h"

#include <QBuffer>
#include <QSignalSpy>
#include <functional>
#include <memory>

using namespace AttributesNameSpace;

namespace {

// Keeps the reports of a job for comparison after execute(). Nothing clears the lists, so a second
// run with the same requester appends to the first one's progress.
class Requester : public ExeSignalRequester
{
public:
    void setProgress(int percent) override
    {
        progress << percent;
        // The callback runs inside the job's own call, which lets a test act in the middle of a
        // run. Calling an empty std::function would throw, hence the check.
        if (onProgress)
            onProgress(percent);
    }
    void setIntermediateProgress(int) override { }
    void setText(const QString &) override { }
    void setMessage(const ExeMessage &message, const QString &) override { messages << message; }
    void setMessage(const ExeMessage &message) override { messages << message; }
    void finish() override { ++finished; }

    QList<int> progress;
    QList<ExeMessage> messages;
    int finished = 0;
    std::function<void(int)> onProgress;
};

// The caller owns the returned record, so the list it goes into needs a deleteAll() at the end.
AttributeWordParameters *limits(const QString &name, double minimum, double maximum,
                                bool apply = true)
{
    auto *p = new AttributeWordParameters;
    p->setName(name);
    p->setApplyLimitations(apply);
    p->setMinimum(minimum);
    p->setMaximum(maximum);
    return p;
}

const QString amplitude = toString(AmplitudeAttribute);
const QString width = toString(SpectrumWidthAttribute);
const QString flag = toString(UnqualifiedAttribute);

} // namespace

TEST(SSAttributesInspector, LimitTest)
{
    AttributesParameters parameters;
    parameters << limits(QStringLiteral("A"), 10, 20) << limits(QStringLiteral("B"), 0, 1)
               << limits(QStringLiteral("C"), 0, 1, false);
    const AttributesFormat format = { AttributeWord(QStringLiteral("A"), 4),
                                      AttributeWord(QStringLiteral("B"), 4),
                                      AttributeWord(QStringLiteral("C"), 4) };
    // A allows 10 to 20 with both ends included: 20.0 and 10.0 pass, 25.0 and 9.99 do not. The
    // value -1e6 passes though it is far below the minimum, because it stands for a blank. C has
    // limits that are not applied, so 99.0 passes. When A and B both fail, A is the name given.
    const struct
    {
        QVariant a;
        QVariant b;
        QVariant c;
        bool unqualified;
        const char *name;
    } cases[] = {
        { 25.0, 0.5, 0.5, true, "A" },   { 20.0, 0.5, 0.5, false, "" },
        { 10.0, 0.5, 0.5, false, "" },   { 9.99, 0.5, 0.5, true, "A" },
        { -1e6, 0.5, 0.5, false, "" },   { 15.0, 0.5, 99.0, false, "" },
        { 25.0, 5.0, 0.5, true, "A" },   { 15.0, 5.0, 0.5, true, "B" },
        { -1e6, -1e6, -1e6, false, "" },
    };
    for (const auto &c : cases) {
        AttributesData data(format);
        data.setValue(0, c.a);
        data.setValue(1, c.b);
        data.setValue(2, c.c);
        // The preset text shows that the name is written only for an unqualified record.
        QString name = QStringLiteral("untouched");
        EXPECT_EQ(SSAttributesInspector::isUnqualified(data, parameters, &name), c.unqualified);
        EXPECT_EQ(name, c.unqualified ? QLatin1String(c.name) : QStringLiteral("untouched"));
        // The name is optional: a null pointer must give the same verdict.
        EXPECT_EQ(SSAttributesInspector::isUnqualified(data, parameters, nullptr), c.unqualified);
    }
    parameters.deleteAll();
}

class AttributesJobsTest : public AttributesStoreTest
{
protected:
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        useKeys(fieldRecordKeys());
        // A fatal failure here makes GoogleTest skip the test body, but TearDown() still runs.
        ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
        line = addDataset(DBNameSpace::Line, QStringLiteral("L1"));
        survey = addDataset(DBNameSpace::Survey, QStringLiteral("S1"));
        const AttributesFormat stored = manager->format(GeophysicalFormat);
        // A template record of just the three columns the tests set; add() fills a copy of it.
        values =
            AttributesData(AttributesFormat { stored[amplitude], stored[width], stored[flag] });
        // The size of one file record, the keys plus the attribute words of the table format. It
        // turns a record's position into a file offset.
        recordSize = (manager->keysFormat()
                      + manager->attributeWords(manager->tableFormat(GeophysicalFormat)))
                         .dataSize(15);
    }

    void TearDown() override
    {
        // The jobs of the test body are destroyed by now, so the parameters they were given can
        // go.
        owned.deleteAll();
        AttributesStoreTest::TearDown();
    }

    // Places the record behind those the object already has. Adding FFIDs 3, 1 and 2 gives them
    // the offsets 0, recordSize and 2 * recordSize, so the file order is the insertion order and
    // not the key order. Each object counts from 0.
    bool add(int objectId, int ffid, double a, double w, int flagValue = 0)
    {
        AttributesData record(values);
        record.setValue(amplitude, a);
        record.setValue(width, w);
        record.setValue(flag, flagValue);
        const int offset = manager->objectRecordCount(objectId) * recordSize;
        return manager->insert(objectId, keys({ ffid }), record, offset, QString());
    }

    AttributesFile *fileOf(int objectId)
    {
        // The cast is unchecked, so the id must be that of a dataset such as line or survey, not
        // of the project.
        return static_cast<HubDataset *>(hub->object(objectId))->attributesFile();
    }

    // The buffer lives only for this call, so the device is set anew each time. It is opened
    // without text mode, which leaves the line ends as the exporter wrote them. A failed run is
    // reported, yet the text written so far is still returned.
    QString exportText(SSAttributesExporter &exporter)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        exporter.setDevice(&buffer);
        EXPECT_TRUE(exporter.execute(&requester));
        return QString::fromUtf8(buffer.data());
    }

    int line = -1;
    int survey = -1;
    int recordSize = 0;
    AttributesData values;
    AttributesParameters owned;
    Requester requester;
};

TEST_F(AttributesJobsTest, InspectionFlagsEveryRecordInOneCommit)
{
    ASSERT_TRUE(add(line, 1, 15.0, 1.0));
    ASSERT_TRUE(add(line, 2, 25.0, 1.0));
    // This record starts flagged although 12 lies within 10 to 20, so the inspection has to clear
    // flags as well as set them.
    ASSERT_TRUE(add(survey, 3, 12.0, 1.0, 1));
    owned << limits(amplitude, 10, 20);
    SSAttributesInspector inspector;
    inspector.setObjectId(projectId);
    inspector.setFormat(manager->tableFormat(GeophysicalFormat));
    inspector.setParameters(owned);
    // The spy is created after the inserts and therefore counts only the signals of the job.
    QSignalSpy changed(manager, &SSAttributesManager::changed);
    EXPECT_TRUE(inspector.execute(&requester));
    // One of three records gives 33 and two give 66. The last one reports 99, as 100 is kept for
    // the end of the job.
    EXPECT_EQ(requester.progress, QList<int>({ 0, 33, 66, 99, 100 }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(manager->value(line, keys({ 1 }), flag).toInt(), 0);
    EXPECT_EQ(manager->value(line, keys({ 2 }), flag).toInt(), 1);
    EXPECT_EQ(manager->value(survey, keys({ 3 }), flag).toInt(), 0);
    // The offset recordSize is that of the second record, FFID 2, whose new flag must be in the
    // file too.
    EXPECT_EQ(fileOf(line)->value(recordSize, flag).toInt(), 1);
    EXPECT_FALSE(manager->inTransaction());
}

TEST_F(AttributesJobsTest, CleaningBlanksColumnsAndRewritesFilesInOffsetOrder)
{
    ASSERT_TRUE(add(line, 3, 15.0, 50.0, 1)); // flagged only for the width
    ASSERT_TRUE(add(line, 1, 25.0, 50.0, 1)); // flagged for the amplitude too
    ASSERT_TRUE(add(line, 2, 15.0, 5.0, 0));
    ASSERT_TRUE(add(survey, 7, 15.0, 5.0, 0));
    // The limits are set on a clone and handed to the manager, since the cleaner itself is given
    // only the object and the column names.
    AttributesParameters parameters = manager->parameters(GeophysicalFormat).clone();
    parameters.value(amplitude)->setApplyLimitations(true);
    parameters.value(amplitude)->setMaximum(20);
    parameters.value(width)->setApplyLimitations(true);
    parameters.value(width)->setMaximum(10);
    manager->setParameters(parameters, GeophysicalFormat);
    // The attribute files hold stale records that the cleaning replaces.
    fileOf(line)->add(values);

    SSAttributesCleaner cleaner;
    cleaner.setObjectId(projectId);
    cleaner.setAttributeNames({ width });
    EXPECT_TRUE(cleaner.execute(&requester));
    EXPECT_EQ(requester.finished, 1);
    EXPECT_TRUE(requester.progress.isEmpty());

    for (int ffid : { 1, 2, 3 })
        EXPECT_TRUE(AttributesData::isBlank(manager->value(line, keys({ ffid }), width))) << ffid;
    // The flag is worked out again once the width is blank. FFID 3 has amplitude 15, within the
    // maximum of 20, and loses its flag; FFID 1 has 25 and keeps it.
    EXPECT_EQ(manager->value(line, keys({ 3 }), flag).toInt(), 0);
    EXPECT_EQ(manager->value(line, keys({ 1 }), flag).toInt(), 1);
    AttributesFile *file = fileOf(line);
    ASSERT_EQ(file->count(), 3);
    for (int ffid : { 3, 1, 2 }) {
        // The offset comes from the store and the FFID from the file, so a match shows that both
        // agree on where the record lies.
        const int offset = manager->fileOffset(line, keys({ ffid }));
        EXPECT_EQ(file->value(offset, QStringLiteral("FFID")).toInt(), ffid);
        EXPECT_TRUE(AttributesData::isBlank(file->value(offset, width)));
        EXPECT_EQ(file->value(offset, flag).toInt(),
                  manager->value(line, keys({ ffid }), flag).toInt());
    }
    EXPECT_EQ(fileOf(survey)->count(), 1);
}

TEST_F(AttributesJobsTest, ExportText)
{
    ASSERT_TRUE(add(line, 1, 1.234, 1.0));
    ASSERT_TRUE(add(survey, 2, -1e6, 1.0));
    auto *decimals = new AttributeWordParameters;
    decimals->setName(amplitude);
    decimals->setDecimals(2);
    owned << decimals;
    const AttributesFormat stored = manager->format(GeophysicalFormat);
    SSAttributesExporter exporter;
    exporter.setObjectId(projectId);
    exporter.setFormat(
        { stored[QStringLiteral("ObjName")], stored[QStringLiteral("TypeId")], stored[amplitude] });
    exporter.setParameters(owned);
    // From here on survey and line are texts that hide the fixture's ids of the same names, so the
    // records have to be added before.
    const QString survey = hub->typeName(DBNameSpace::Survey, RussianNameSpace::Nominative, 1);
    const QString line = hub->typeName(DBNameSpace::Line, RussianNameSpace::Nominative, 1);
    ASSERT_FALSE(survey.isEmpty());
    // The amplitude 1.234 is cut to two decimals, the blank -1e6 becomes three dashes, and the
    // type shows as its name. The last line ends with a line break too.
    EXPECT_EQ(exportText(exporter),
              QStringLiteral("%1\t%2\t%3\r\nL1\t%4\t1.23\r\nS1\t%5\t---\r\n")
                  .arg(stored[QStringLiteral("ObjName")].realName(),
                       stored[QStringLiteral("TypeId")].realName(), stored[amplitude].realName(),
                       line, survey));
    // Checked before the second export, which adds its own values to the same list.
    EXPECT_EQ(requester.progress, QList<int>({ 0, 50, 99, 100 }));

    AttributeWord unnamed = stored[amplitude];
    unnamed.setRealName(QString());
    // A column without a real name keeps its place in the header as an empty cell before the tab.
    exporter.setFormat({ unnamed, stored[QStringLiteral("ObjName")] });
    EXPECT_TRUE(exportText(exporter).startsWith(
        QStringLiteral("\t") + stored[QStringLiteral("ObjName")].realName() + "\r\n"));
}

TEST_F(AttributesJobsTest, CancelledExportKeepsTheLinesWritten)
{
    ASSERT_TRUE(manager->beginTransaction());
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(add(line, i, i, 1.0));
    manager->commitTransaction(false, false);
    SSAttributesExporter exporter;
    exporter.setFormat(
        { AttributeWord(QStringLiteral("FFID"), 1, QStringLiteral("Field record")) });
    int rows = 0;
    // With 100 records each one moves the progress by one percent. The initial 0 is not counted,
    // so the tenth positive report belongs to FFID 9, and cancelling there leaves the header and
    // ten lines. A cancelled run still returns true, as exportText() expects.
    requester.onProgress = [&](int percent) {
        if (percent > 0 && ++rows == 10)
            exporter.setCancelled(true);
    };
    const QString text = exportText(exporter);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 11);
    EXPECT_FALSE(requester.progress.contains(100));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n9\r\n")));
}

// How the records of a locked or damaged attributes file fail to read, and the lines an export
// writes before.
struct UnreadableCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    const char *condition;
    const char *error;
    // Counts the header, so 1 means that no record was written.
    int lines;
};

class UnreadableRecordsTest : public AttributesJobsTest,
                              public ::testing::WithParamInterface<UnreadableCase>
{
};

// The export fails with the store's error instead of passing a header-only or short file for
// a finished one.
TEST_P(UnreadableRecordsTest, ExportFailsWithTheStoresError)
{
    const UnreadableCase &c = GetParam();
    for (int ffid = 1; ffid <= 6; ++ffid)
        ASSERT_TRUE(add(line, ffid, ffid, 1.0));
    // An empty string means that the damage succeeded; otherwise the assertion prints the returned
    // text. The records have to be inserted before.
    ASSERT_EQ(damageRecords(QLatin1String(c.condition)), QString());
    SSAttributesExporter exporter;
    exporter.setFormat(
        { AttributeWord(QStringLiteral("FFID"), 1, QStringLiteral("Field record")) });
    // exportText() is not used here because it expects the export to succeed.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exporter.setDevice(&buffer);
    EXPECT_FALSE(exporter.execute(&requester));
    // Fatal, because first() below needs a message in the list.
    ASSERT_EQ(requester.messages.size(), 1);
    EXPECT_EQ(requester.messages.first().type(), ExeMessage::Error);
    EXPECT_TRUE(requester.messages.first().message().contains(QLatin1String(c.error)))
        << qPrintable(requester.messages.first().message());
    EXPECT_FALSE(requester.progress.contains(100));
    EXPECT_EQ(buffer.data().count("\r\n"), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRecordsTest,
    ::testing::Values(UnreadableCase { "NoTable", "", "no such table", 1 },
                      UnreadableCase { "FirstRecord", "1", "integer overflow", 1 }),
    [](const ::testing::TestParamInfo<UnreadableCase> &info) { return info.param.name; });
