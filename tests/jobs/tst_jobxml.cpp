/*
 * Writes jobs to XML in memory, reads them back and compares, then feeds the reader incomplete or
 * foreign text to pin down what it accepts. The helpers wrap the writer and the reader in buffers,
 * and OwnedJob deletes the procedures when a test ends. The last test covers equality and cloning
 * of jobs, on which the round-trip comparison rests.
 */
#include "jaanprocedure.h"
#include "jagcprocedure.h"
#include "jagcprocedureparameters.h"
#include "jbpfprocedure.h"
#include "jbpfprocedureparameters.h"
#include "jdanprocedure.h"
#include "jdanprocedureparameters.h"
#include "jproceduresreader.h"
#include "jprocedureswriter.h"

#include <QBuffer>
#include <QHash>
#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray written(const JProcedures &job)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JProceduresWriter writer(&buffer);
    writer.setProcedures(job);
    writer.write();
    return buffer.data();
}

JProcedures readBack(QByteArray bytes)
{
    // QBuffer works on the array it is given a pointer to, so the parameter is taken by value and
    // outlives the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(bytes.size()); // the reader rewinds itself
    JProceduresReader reader(&buffer);
    // Reading reports success for malformed text too; such input shows up as an empty job.
    EXPECT_TRUE(reader.read());
    // The procedures outlive the reader, and the caller has to delete them.
    return reader.procedures();
}

// Owns the procedures of a job for the length of a test.
struct OwnedJob
{
    // A procedure may be in one OwnedJob only, or it would be deleted twice.
    JProcedures job;
    ~OwnedJob() { qDeleteAll(job); }
};

QList<int> typesOf(const JProcedures &job)
{
    QList<int> types;
    for (const JProcedure *p : job)
        types << p->type();
    return types;
}

} // namespace

TEST(JobXml, WritesTheStoredForm)
{
    // Attribute order follows the DOM's hashing; a fixed seed makes it repeatable.
    qSetGlobalQHashSeed(0);
    OwnedJob owned;
    owned.job << new JAgcProcedure << new JAanProcedure;
    const QByteArray xml = written(owned.job);
    // A seed of -1 returns Qt to its random seed, so later tests do not depend on the fixed one.
    qSetGlobalQHashSeed(-1);

    const QByteArray expected = "<Job>\n"
                                "<Procedure type=\"1\" operatorsLength=\"200\"/>\n"
                                "<Procedure type=\"3\"/>\n"
                                "</Job>\n";
    EXPECT_EQ(xml.toStdString(), expected.toStdString());
}

TEST(JobXml, ReadBackEqualsWrittenJob)
{
    OwnedJob owned;
    auto *agc = new JAgcProcedure;
    agc->agcParameters()->setOperatorsLength(333);
    auto *bpf = new JBpfProcedure;
    // One third of 1000 has no finite decimal form, so the exact comparison below fails if too few
    // digits are written.
    bpf->bpfParameters()->setMaximumFrequency(1000.0 / 3.0);
    // Two vertices share x = 3.125, a vertical edge whose points must both survive, in order.
    bpf->bpfParameters()->setPolygon(
        QVector<QPointF>({ { 0.5, 0 }, { 3.125, 0.75 }, { 3.125, 1 }, { 120.1, 1 }, { 190, 0 } }));
    owned.job << agc << new JDanProcedure << new JAanProcedure << bpf;

    OwnedJob back;
    back.job = readBack(written(owned.job));
    EXPECT_EQ(typesOf(back.job), QList<int>({ 1, 2, 3, 4 }));
    EXPECT_TRUE(back.job == owned.job);
    auto *bpfBack = static_cast<JBpfProcedure *>(back.job[3]);
    EXPECT_EQ(bpfBack->bpfParameters()->maximumFrequency(), 1000.0 / 3.0);
    EXPECT_EQ(bpfBack->bpfParameters()->polygon(), bpf->bpfParameters()->polygon());
}

TEST(JobXml, SkipsUnknownKindsAndOtherElementsAndIgnoresTheRootName)
{
    // Of these elements only types 2 and 3 give a procedure: 7 is no known kind, Note is another
    // element, and a missing or non-numeric type names no kind.
    const QByteArray xml = "<Flow>"
                           "<Procedure type=\"2\" operatorsLength=\"100\"/>"
                           "<Procedure type=\"7\"/>"
                           "<Note type=\"1\"/>"
                           "<Procedure/>"
                           "<Procedure type=\"x\"/>"
                           "<Procedure type=\"3\"/>"
                           "</Flow>";
    OwnedJob back;
    back.job = readBack(xml);
    EXPECT_EQ(typesOf(back.job), QList<int>({ 2, 3 }));
    EXPECT_EQ(static_cast<JDanProcedure *>(back.job[0])->danParameters()->operatorsLength(), 100);
}

TEST(JobXml, UnreadableTextOrNoDeviceGivesAnEmptyJob)
{
    for (const QByteArray &xml :
         { QByteArray("<Job><Procedure type=\"1\""), QByteArray(), QByteArray("not xml") }) {
        OwnedJob back;
        back.job = readBack(xml);
        EXPECT_TRUE(back.job.isEmpty()) << xml.constData();
    }
    // This reader was given no device at all.
    JProceduresReader reader;
    EXPECT_TRUE(reader.read());
    EXPECT_TRUE(reader.procedures().isEmpty());
}

TEST(JobXml, MissingValuesReadAsZero)
{
    OwnedJob back;
    // A new gain control has a length of 200, so the zeros below show that absent attributes
    // replace the defaults.
    back.job = readBack("<Job><Procedure type=\"1\"/><Procedure type=\"4\"/></Job>");
    ASSERT_EQ(back.job.size(), 2);
    EXPECT_EQ(static_cast<JAgcProcedure *>(back.job[0])->agcParameters()->operatorsLength(), 0);
    auto *bpf = static_cast<JBpfProcedure *>(back.job[1]);
    EXPECT_EQ(bpf->bpfParameters()->maximumFrequency(), 0.0);
    EXPECT_TRUE(bpf->bpfParameters()->polygon().isEmpty());
}

TEST(JProcedures, EqualityAndClone)
{
    OwnedJob a, b;
    a.job << new JAgcProcedure << new JBpfProcedure;
    b.job << new JBpfProcedure << new JAgcProcedure;
    // The same kinds in another order make a different job.
    EXPECT_TRUE(a.job != b.job);

    OwnedJob copy;
    copy.job = a.job.clone();
    EXPECT_TRUE(copy.job == a.job);
    EXPECT_NE(copy.job[0], a.job[0]);
    // Changes the clone alone; the jobs then differ, so equality looks at parameters and not just
    // at types.
    static_cast<JAgcProcedure *>(copy.job[0])->agcParameters()->setOperatorsLength(10);
    EXPECT_TRUE(copy.job != a.job);

    // A plain list, because its one procedure still belongs to a.
    JProcedures shorter;
    shorter << a.job[0];
    EXPECT_TRUE(shorter != a.job);
    EXPECT_TRUE(JProcedures() == JProcedures());
}
