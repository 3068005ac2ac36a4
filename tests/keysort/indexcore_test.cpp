/*
 * Tests a core object that sorts trace records by chosen header words and keeps the result in
 * .idx, .val and .dop files beside the dataset. The fixture writes a six-record dataset, and tests
 * then build cores over it, create or hand-write index files, and check results, error texts and
 * what is left on disk. Most file checks damage a file by a known amount and expect the core to
 * notice. File-scope variables collect log lines and callback calls, because those hooks take
 * plain function pointers; tests reset them before use.
 */
#include "indexfixture.h"
#include "indexprogressevent.h"
#include "noxfilelocker.h"
#include "qtprinters.h"
#include "sysinfo.h"
#include "tracefixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class IndexCoreTest : public IndexTestBase
{
protected:
    // The base SetUp runs only because it is called here, and it has to come before the dataset is
    // written.
    void SetUp() override
    {
        IndexTestBase::SetUp();
        QVector<QVector<quint32>> records;
        // Gives R_LINE 100, 100, 101, 101, 102, 102, CHAN alternating 0 and 1, and ELEV -5 to 0.
        // ELEV is kept as its low 16 bits, so -5 becomes 0xFFFB. The records are already in R_LINE
        // order, which later tests rely on.
        for (quint32 i = 0; i < 6; ++i)
            records.append({ 100 + i / 2, i % 2, quint32(qint16(-5 + int(i))) & 0xFFFF });
        writeDataset({ { "R_LINE", 4 }, { "CHAN", 4 }, { "ELEV", 2 } }, records);
    }
};

TEST_F(IndexCoreTest, FileTypes)
{
    EXPECT_TRUE(makeCore({ "R_LINE" })->isInitialized());
    // The type name is matched with case: "SEGY" is refused where "segy" is accepted for the same
    // file.
    TestCore upper("L12", dataDir, dataPath("L12.sgy"), "SEGY", passport, { "R_LINE" });
    EXPECT_FALSE(upper.isInitialized());

    ASSERT_TRUE(TraceFixtures::writeFile(dataPath("L12.mtr"), QByteArray(6 * 16, '\0')));
    TestCore mono("L12", dataDir, dataPath("L12.mtr"), "mono", passport, { "R_LINE" });
    EXPECT_TRUE(mono.isInitialized());
    TestCore missing("L12", dataDir, dataPath("none.sgy"), "segy", passport, { "R_LINE" });
    EXPECT_FALSE(missing.isInitialized());
}

TEST_F(IndexCoreTest, MemoryShareFromClientConf)
{
    const quint64 total = SysInfo::totalMemory();
    const struct
    {
        const char *value; // null: no file
        // The fractions are float values widened to double, for example 0.4f, so the products
        // match exactly. Zero, negative and non-numeric settings fall back to 0.15, and 95 is cut
        // down to 0.9.
        double fraction;
    } cases[] = { { "40", 0.4000000059604645 },  { nullptr, 0.15000000596046448 },
                  { "0", 0.15000000596046448 },  { "abc", 0.15000000596046448 },
                  { "-5", 0.15000000596046448 }, { "95", 0.8999999761581421 } };
    for (const auto &c : cases) {
        // Clears the previous case's setting, so that the null case really runs without a file.
        QFile::remove(dir.filePath("client.conf"));
        if (c.value)
            writeConfig("client.conf", "memory", c.value);
        EXPECT_EQ(makeCore({ "R_LINE" })->memoryLimit(), qint64(double(total) * c.fraction))
            << (c.value ? c.value : "absent");
    }
}

QStringList capturedLines;
void capture(QtMsgType, const QMessageLogContext &, const QString &text)
{
    capturedLines << text;
}

TEST_F(IndexCoreTest, IndexLogSwitch)
{
    const struct
    {
        const char *value;
        bool logs;
    } cases[] = { { nullptr, false }, { "off", false }, { "on", true }, { "yes", true } };
    for (const auto &c : cases) {
        QFile::remove(dir.filePath("ser_a.conf"));
        if (c.value)
            writeConfig("ser_a.conf", "indexlog", c.value);
        capturedLines.clear();
        // The handler goes in before the core is built, since "index_log" is expected as the very
        // first line. It is put back before the checks.
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        auto core = makeCore({ "R_LINE" });
        core->createIndex();
        qInstallMessageHandler(previous);
        if (c.logs) {
            // value(0) gives an empty string when nothing was captured, so a missing log fails the
            // check instead of reading past the list.
            EXPECT_EQ(capturedLines.value(0), QStringLiteral("index_log"));
            EXPECT_TRUE(capturedLines.contains("TraceHeaderMap initialized"));
            EXPECT_TRUE(capturedLines.contains("Index creating started"));
            EXPECT_TRUE(capturedLines.contains("Files has been initialized"));
            EXPECT_TRUE(capturedLines.contains("Creating of 0 part"));
            EXPECT_TRUE(capturedLines.contains("Index creating finished"));
        } else {
            EXPECT_TRUE(capturedLines.isEmpty()) << capturedLines.join('|').toStdString();
        }
        // Removes this round's index files, so the next case starts without them.
        core->clearAll();
    }
}

TEST_F(IndexCoreTest, KeyWidthsTypesAndRecordWidth)
{
    const struct
    {
        QStringList keys;
        QVector<int> widths;
        QVector<int> types;
        QVector<int> words;
        // The record width is the sum of the key widths plus 8: 4 + 4 + 8 = 16, 2 + 4 + 8 = 14, 4
        // + 8 = 12.
        int recordWidth;
    } cases[] = {
        { { "R_LINE", "#" }, { 4, 4 }, { 4, 260 }, { 0, 0 }, 16 },
        { { "ELEV", "CHAN" }, { 2, 4 }, { 2, 4 }, { 2, 1 }, 14 },
        { { "CHAN" }, { 4 }, { 4 }, { 1 }, 12 },
    };
    for (const auto &c : cases) {
        auto core = makeCore(c.keys);
        ASSERT_TRUE(core->isInitialized());
        EXPECT_EQ(core->keyWidths(), c.widths);
        EXPECT_EQ(core->keyTypes(), c.types);
        // Word indexes are positions in the header map (R_LINE 0, CHAN 1, ELEV 2). "#" is not in
        // the map but also reports 0, so an index of 0 alone does not identify R_LINE.
        EXPECT_EQ(core->keyWordIndexes(), c.words);
        EXPECT_EQ(core->recordWidth(), c.recordWidth);
        EXPECT_EQ(core->datasetIndexName(), "L12_" + c.keys.join('_'));
    }
}

TEST_F(IndexCoreTest, UnknownKeysAndUnusableNamesAreRefused)
{
    auto unknown = makeCore({ "R_LINE", "OFFSET" });
    EXPECT_FALSE(unknown->isInitialized());
    EXPECT_TRUE(unknown->lastError().contains("OFFSET"));
    // A refused key must leave no trace: the shared map is not extended, createIndex returns 0 and
    // no file appears.
    EXPECT_EQ(map.indexOf("OFFSET"), -1);
    EXPECT_EQ(map.count(), 3);
    EXPECT_EQ(unknown->createIndex(), 0);
    EXPECT_FALSE(QFile::exists(dataPath("L12_R_LINE_OFFSET.idx")));

    // Keys become part of index file names, as in L12_R_LINE.idx, so path-like keys must be
    // refused with an error text. The dataset name below is held to the same rule.
    for (const QString &key : { QString("../R_LINE"), QString(""), QString("."), QString("..") }) {
        TestCore core("L12", dataDir, dataPath("L12.sgy"), "segy", passport, { key });
        EXPECT_FALSE(core.isInitialized()) << key.toStdString();
        EXPECT_FALSE(core.lastError().isEmpty());
    }
    TestCore badName("x/L12", dataDir, dataPath("L12.sgy"), "segy", passport, { "R_LINE" });
    EXPECT_FALSE(badName.isInitialized());

    // The key is now present in the map, so the refusal comes from the word itself, with type 3
    // and its other fields at their defaults. The map is declared before the core and therefore
    // outlives it.
    TraceHeaderMap odd = map;
    TraceHeaderWord w;
    w.name = "ODD";
    w.type = 3;
    odd.append(w);
    auto core = makeCore({ "ODD" });
    core->setTraceHeaderMap(&odd);
    EXPECT_FALSE(core->isInitialized());
}

// Records the percentage of each progress event and passes other events to QObject. The type check
// is what makes the static_cast valid.
class Receiver : public QObject
{
public:
    QList<int> percents;
    bool event(QEvent *e) override
    {
        if (e->type() != IndexProgressEvent::eventType)
            return QObject::event(e);
        percents << static_cast<IndexProgressEvent *>(e)->progress();
        return true;
    }
};

int callbackCalls = 0;
void countingCallback(void *, int, int &, int)
{
    ++callbackCalls;
}

// Progress takes one route: the callback if set, else the receiver, else the signal. The receiver
// route posts only when the time is past nextTime, then moves nextTime to 3000 after that time:
// 500 posts and sets 3500, 1500 is dropped, 3501 posts and sets 6501.
TEST_F(IndexCoreTest, ProgressThrottlingAndRouting)
{
    auto core = makeCore({ "R_LINE" });
    ASSERT_EQ(core->createIndex(), 1); // stageCount becomes non-zero
    Receiver receiver;
    core->setSignalReceiver(&receiver);
    QSignalSpy spy(core.get(), &IndexFileCore::progressChanged);
    int nextTime = 0;
    const struct
    {
        int now;
        bool posts;
    } reports[] = { { 0, false }, { 500, true }, { 1500, false }, { 3501, true } };
    for (const auto &r : reports) {
        const int before = receiver.percents.count();
        core->sendProgress(r.now, r.now, nextTime, 1, "text");
        // Posted events wait in a queue; this delivers them at once so the count can be compared.
        QCoreApplication::sendPostedEvents(&receiver);
        EXPECT_EQ(receiver.percents.count() - before, r.posts ? 1 : 0) << r.now;
    }
    EXPECT_EQ(nextTime, 6501);
    EXPECT_EQ(spy.count(), 0);

    callbackCalls = 0;
    // The receiver is still set here, so its unchanged count shows that the callback takes
    // precedence.
    core->setProgressCallbackFunction(nullptr, countingCallback);
    nextTime = 0;
    core->sendProgress(7, 9000, nextTime, 1, "text");
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(callbackCalls, 1);
    EXPECT_EQ(receiver.percents.count(), 2);
    EXPECT_EQ(spy.count(), 0);

    core->setProgressCallbackFunction(nullptr, nullptr);
    core->setSignalReceiver(nullptr);
    // With neither target set, each call emits the signal, even at time 0, which the receiver
    // route dropped.
    for (int now : { 0, 1, 2 })
        core->sendProgress(now, now, nextTime, 1, "text");
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(IndexCoreTest, IdxAndValSizesVerify)
{
    // Six traces give an idx of 6 * 4 = 24 bytes and a val of 6 * 6 = 36, so one byte either way
    // must fail.
    auto core = makeCore({ "R_LINE", "ELEV" }); // record size 6
    ASSERT_EQ(core->createIndex(), 1);
    EXPECT_TRUE(core->verifyIdxFile());
    const struct
    {
        const char *file;
        int delta;
    } cases[] = { { "L12_R_LINE_ELEV.idx", 1 },
                  { "L12_R_LINE_ELEV.idx", -1 },
                  { "L12_R_LINE_ELEV.val", 1 },
                  { "L12_R_LINE_ELEV.val", -1 } };
    for (const auto &c : cases) {
        const QByteArray original = readAll(c.file);
        QByteArray changed = original;
        changed.resize(original.size() + c.delta);
        ASSERT_TRUE(TraceFixtures::writeFile(dataPath(c.file), changed));
        auto fresh = makeCore({ "R_LINE", "ELEV" });
        EXPECT_FALSE(fresh->verifyIdxFile()) << c.file << " " << c.delta;
        // Putting the same bytes back and verifying again shows that the size change alone caused
        // the failure.
        ASSERT_TRUE(TraceFixtures::writeFile(dataPath(c.file), original));
        auto restored = makeCore({ "R_LINE", "ELEV" });
        EXPECT_TRUE(restored->verifyIdxFile());
    }
}

// A dop file of COUNT records of the dataset's R_LINE runs (positions 0, 2, 4, values 100, 101,
// 102), cut or padded to SIZE bytes.
QByteArray dopBytes(quint32 count, quint32 mark, int size)
{
    // SIZE must be at least 4, because the count is copied in without a check.
    QByteArray bytes(size, '\0');
    std::memcpy(bytes.data(), &count, 4);
    if (size >= 8)
        std::memcpy(bytes.data() + 4, &mark, 4);
    // Record i ends at byte 8 * (i + 2), and only whole records are written: with 31 bytes the
    // third, ending at 32, is left out.
    for (quint32 i = 0; i < count && 8 * (int(i) + 2) <= size; ++i) {
        const quint32 record[2] = { 2 * i, 100 + i };
        std::memcpy(bytes.data() + 8 * (i + 1), record, 8);
    }
    return bytes;
}

TEST_F(IndexCoreTest, DopFileVerification)
{
    // A valid size is exactly 8 + 8 * count, so 3 records need 32 bytes and none need 8. The mark
    // must match too, and a rejected file must load no entries.
    const struct
    {
        quint32 count;
        quint32 mark;
        int size;
        bool valid;
    } cases[] = { { 3, 0x01010101, 32, true },  { 3, 0x01010101, 31, false },
                  { 3, 0x01010101, 33, false }, { 3, 0x01010102, 32, false },
                  { 0, 0x01010101, 8, true },   { 0, 0x01010101, 4, false } };
    for (const auto &c : cases) {
        ASSERT_TRUE(TraceFixtures::writeFile(dataPath("L12_R_LINE.dop"),
                                             dopBytes(c.count, c.mark, c.size)));
        auto core = makeCore({ "R_LINE" });
        EXPECT_EQ(core->verifyDopFile(), c.valid) << c.count << " " << c.size;
        core->loadDopFile();
        EXPECT_EQ(core->indexNumbers().count(), c.valid ? int(c.count) : 0);
    }
}

TEST_F(IndexCoreTest, TraceNumbersAndRemoval)
{
    auto core = makeCore({ "R_LINE" });
    EXPECT_TRUE(core->clearIndex()); // nothing to remove
    ASSERT_EQ(core->createIndex(), 1);
    EXPECT_EQ(core->indexSize(), 24u);
    EXPECT_EQ(core->traceNumByNumber(5), 5u);
    EXPECT_EQ(core->traceNumByNumber(6), 0u); // past the end
    // Sets the position that traceNumByDirect continues from, so the next call yields trace 3.
    // Swapping these calls changes the result.
    EXPECT_EQ(core->traceNumByNumber(2), 2u);
    EXPECT_EQ(core->traceNumByDirect(), 3u);
    EXPECT_FALSE(core->isLocked());

    // CI runs as root: a directory where the idx file should be cannot be removed as a file.
    ASSERT_TRUE(QFile::remove(dataPath("L12_R_LINE.idx")));
    // The inner directory keeps the outer one non-empty, so it cannot be removed as an empty
    // directory either.
    ASSERT_TRUE(QDir().mkpath(dataPath("L12_R_LINE.idx/inside")));
    EXPECT_FALSE(core->clearIndex());
    EXPECT_EQ(core->lastError(),
              QStringLiteral("Cannot remove %1/L12_R_LINE.idx file").arg(dataDir));
    // When the idx cannot be removed, clearIndex leaves the other two files in place.
    EXPECT_TRUE(QFile::exists(dataPath("L12_R_LINE.dop")));
    EXPECT_TRUE(QFile::exists(dataPath("L12_R_LINE.val")));

    EXPECT_FALSE(IndexFileCore::clearAll(QString()));
    // An index on another key, to show that clearAll covers the whole dataset and not just this
    // core's keys.
    ASSERT_TRUE(TraceFixtures::writeFile(dataPath("L12_CHAN.idx"), QByteArray(4, '\0')));
    EXPECT_TRUE(core->clearAll()); // files only: the directory named .idx stays
    EXPECT_FALSE(QFile::exists(dataPath("L12_R_LINE.dop")));
    EXPECT_FALSE(QFile::exists(dataPath("L12_R_LINE.val")));
    EXPECT_FALSE(QFile::exists(dataPath("L12_CHAN.idx")));
    EXPECT_TRUE(QFileInfo(dataPath("L12_R_LINE.idx")).isDir());
    EXPECT_TRUE(QFile::exists(dataPath("L12.mhd")));
}

TEST_F(IndexCoreTest, LockedIndex)
{
    auto core = makeCore({ "R_LINE" });
    ASSERT_EQ(core->createIndex(), 1);
    // The lock is held by a separate locker object in the same process, and isLocked must detect
    // it and set the error text.
    NoxFileLocker holder(dataPath("L12_R_LINE.idx"));
    ASSERT_TRUE(holder.lock());
    EXPECT_TRUE(core->isLocked());
    EXPECT_EQ(core->lastError(), QStringLiteral("Index is locked."));
}

TEST_F(IndexCoreTest, CreatedIndexesRejoinWordNames)
{
    DatasetPassport words;
    words.addValue("thm_0_name", "R_LINE");
    words.addValue("thm_1_name", "CHAN");
    words.addValue("thm_2_name", "SRC_X");
    // Underscores both join keys and occur inside word names. Known names are kept whole, so
    // SRC_X_CHAN gives SRC_X:CHAN, while the unknown A_B is split at its underscore.
    for (const char *name :
         { "L12_R_LINE_CHAN.idx", "L12_SRC_X_CHAN.idx", "L12_CHAN_R_LINE.idx", "L12_A_B.idx" })
        ASSERT_TRUE(TraceFixtures::writeFile(dataPath(name), QByteArray()));
    QStringList found = IndexFileCore::createdIndexes("L12", dataDir, words);
    found.sort();
    EXPECT_EQ(found, QStringList({ "A:B", "CHAN:R_LINE", "R_LINE:CHAN", "SRC_X:CHAN" }));
}

TEST_F(IndexCoreTest, ValidateFindsRecordsOutOfOrder)
{
    auto core = makeCore({ "R_LINE", "CHAN" });
    ASSERT_EQ(core->createIndex(), 1);
    EXPECT_TRUE(core->validate());
    QByteArray val = readAll("L12_R_LINE_CHAN.val");
    // Swaps the last two 8-byte records, (102, 0) and (102, 1). R_LINE ties, so only the second
    // key reveals the disorder, and the file size stays the same.
    const QByteArray last = val.right(8);
    val.replace(val.size() - 8, 8, val.mid(val.size() - 16, 8));
    val.replace(val.size() - 16, 8, last);
    ASSERT_TRUE(TraceFixtures::writeFile(dataPath("L12_R_LINE_CHAN.val"), val));
    EXPECT_FALSE(core->validate());
}

TEST_F(IndexCoreTest, RecordComparisons)
{
    auto core = makeCore({ "ELEV", "CHAN" });
    uchar a[6] = {};
    uchar b[6] = {};
    // ELEV must compare as signed: read as unsigned, -3 would be 65533 and sort after 2.
    const qint16 low = -3;
    const qint16 high = 2;
    std::memcpy(a, &low, 2);
    std::memcpy(b, &high, 2);
    EXPECT_TRUE(core->check2arrays(a, b, 0));
    EXPECT_FALSE(core->check2arrays(b, a, 0));
    EXPECT_TRUE(core->check2arrays(a, a, 0));
    EXPECT_EQ(core->check2values(a, b, "ELEV"), -1);
    EXPECT_EQ(core->check2values(b, a, "ELEV"), 1);
    EXPECT_EQ(core->check2values(a, a, "ELEV"), 0);
    // "#" must compare as unsigned: read as signed, 0xFFFFFFFF would be -1 and sort before 1.
    const quint32 big = 0xFFFFFFFFu;
    const quint32 one = 1;
    EXPECT_EQ(core->check2values(reinterpret_cast<uchar *>(const_cast<quint32 *>(&big)),
                                 reinterpret_cast<uchar *>(const_cast<quint32 *>(&one)), "#"),
              1);
}

TEST_F(IndexCoreTest, LargeSparseIndexOfAMonoDataset)
{
    // More than 2^30 traces: sizes and offsets past 4 GiB.
    const qint64 n = 1100000000;
    ASSERT_TRUE(TraceFixtures::writeFile(dataPath("BIG.mtr"), QByteArray(4, '\0')));
    DatasetPassport big;
    big.addValue("BITS", 32);
    big.addValue("NUMSMP", 1);
    // The trace count comes from the passport, as the data file holds only 4 bytes. The value
    // still fits in an int.
    big.addValue("QTR", int(n));
    TestCore core("BIG", dataDir, dataPath("BIG.mtr"), "mono", big, { "R_LINE" });
    core.setTraceHeaderMap(&map);
    ASSERT_TRUE(core.isInitialized());
    for (const char *ext : { "idx", "val" }) {
        const QByteArray path = dataPath(QStringLiteral("BIG_R_LINE.%1").arg(ext)).toLocal8Bit();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Extends the file to 4.4 billion bytes without writing them; the unwritten part reads as
        // zeros.
        ASSERT_EQ(ftruncate(fd, n * 4), 0);
        if (QByteArray(ext) == "idx") {
            const quint32 number = 123456789;
            // The byte offset is 4,360,000,000. Cut to 32 bits it would be 65,032,704, where the
            // file reads 0, so a truncated offset cannot return the expected number.
            ASSERT_EQ(pwrite(fd, &number, 4, off_t(quint64(1090000000) * 4)), 4);
        }
        ::close(fd);
    }
    EXPECT_TRUE(core.verifyIdxFile());
    EXPECT_EQ(core.traceNumByNumber(1090000000u), 123456789u);
    EXPECT_EQ(core.indexSize(), quint64(n) * 4);
    QFile::remove(dataPath("BIG_R_LINE.idx"));
    QFile::remove(dataPath("BIG_R_LINE.val"));
}

} // namespace
