/*
 * Checks that the monitoring journal survives being written and read back. The tests record
 * entries or folders, at times put raw bytes between them, then load the file and query it by
 * source or folder. Every test works on a journal file in a temporary folder of its own, so no
 * state passes from one test to the next.
 */
#include <ssrealtimemonitorjournal.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Journal = SSRealTimeMonitorJournal;

// Size, time, storage and dataset id are fixed, so tests vary just state, source and message. The
// first test spells these values out in its expected line.
Journal::Entry entry(Journal::State state, const QString &source, const QString &message = {})
{
    Journal::Entry e;
    e.state = state;
    e.size = 4242;
    e.modified = 1700000000123;
    e.source = source;
    e.storage = QStringLiteral("/st/a.sgy");
    e.datasetId = 17;
    e.message = message;
    return e;
}

class JournalTest : public ::testing::Test
{
protected:
    void SetUp() override { journal.setFileName(dir.filePath(QStringLiteral("Field.rtm"))); }

    // A file that cannot be opened reads as empty, so a missing journal looks the same as an empty
    // one.
    QByteArray contents() const
    {
        QFile file(journal.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Adds no line end of its own, which lets a caller leave a torn line behind. A failed open
    // ends this helper but not the calling test.
    void append(const QByteArray &bytes) const
    {
        QFile file(journal.fileName());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(bytes);
    }

    QTemporaryDir dir;
    Journal journal;
};

} // namespace

TEST_F(JournalTest, WritesTitleThenOneEscapedLinePerChange)
{
    const QString awkward = QStringLiteral("tab\there\nnew line \\ back");
    ASSERT_TRUE(journal.record(entry(Journal::Failed, QStringLiteral("/w/a\tb"), awkward)));
    EXPECT_EQ(contents(),
              QByteArray("VelmoraQC monitoring journal 1\n"
                         "failed\t4242\t1700000000123\t/w/a\\tb\t/st/a.sgy\t17\t"
                         "tab\\there\\nnew line \\\\ back\n"));
    Journal reread;
    reread.setFileName(journal.fileName());
    reread.load();
    const Journal::Entry *back = reread.entry(QStringLiteral("/w/a\tb"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->state, Journal::Failed);
    EXPECT_EQ(back->message, awkward);
    EXPECT_EQ(back->size, 4242);
    EXPECT_EQ(back->modified, 1700000000123);
    EXPECT_EQ(back->datasetId, 17);
}

TEST_F(JournalTest, LastLinePerSourceWins)
{
    journal.record(entry(Journal::Stored, QStringLiteral("/w/a")));
    journal.record(entry(Journal::Imported, QStringLiteral("/w/a")));
    journal.record(entry(Journal::Done, QStringLiteral("/w/a")));
    journal.load();
    ASSERT_TRUE(journal.entry(QStringLiteral("/w/a")));
    EXPECT_EQ(journal.entry(QStringLiteral("/w/a"))->state, Journal::Done);
    EXPECT_TRUE(journal.knowsFolder(QStringLiteral("/w")));
    EXPECT_FALSE(journal.knowsFolder(QStringLiteral("/x")));
}

TEST_F(JournalTest, GarbageAndTornLinesAreIgnoredAndDoNotSwallowTheNext)
{
    journal.record(entry(Journal::Done, QStringLiteral("/w/a")));
    append("not a journal line\n");
    append("imported\t12\tzz\t/w/b\t\t3\t\n"); // unreadable time
    // Without a line end here, the next record has to begin a line of its own; glued to "sto" it
    // would be unreadable and /w/c would be lost.
    append("sto"); // torn by a crash
    journal.record(entry(Journal::Stored, QStringLiteral("/w/c")));
    journal.load();
    EXPECT_TRUE(journal.entry(QStringLiteral("/w/a")));
    EXPECT_FALSE(journal.entry(QStringLiteral("/w/b")));
    ASSERT_TRUE(journal.entry(QStringLiteral("/w/c")));
    EXPECT_EQ(journal.entry(QStringLiteral("/w/c"))->state, Journal::Stored);
}

TEST_F(JournalTest, RecordedFolderIsKnownWithoutFiles)
{
    ASSERT_TRUE(journal.recordFolder(QStringLiteral("/w/empty")));
    journal.load();
    EXPECT_TRUE(journal.knowsFolder(QStringLiteral("/w/empty")));
}

// A recorded folder makes itself known, never the folder that holds it, before and after a load.
TEST_F(JournalTest, RecordedFolderLeavesItsParentUnknown)
{
    ASSERT_TRUE(journal.recordFolder(QStringLiteral("/w/watched")));
    // The first pass asks the journal that has just recorded the folder, the second asks it again
    // after reading the file.
    for (bool reloaded : { false, true }) {
        SCOPED_TRACE(reloaded);
        if (reloaded)
            journal.load();
        const struct
        {
            const char *folder;
            bool known;
        } cases[] = { { "/w/watched", true }, { "/w", false }, { "/w/watched/inner", false } };
        for (const auto &c : cases)
            EXPECT_EQ(journal.knowsFolder(QLatin1String(c.folder)), c.known) << c.folder;
        EXPECT_FALSE(journal.entry(QStringLiteral("/w/watched/a.sgy")));
    }
}

TEST_F(JournalTest, UnwritableFileIsReported)
{
    // Nothing creates the folder "missing", so the journal file cannot be opened for writing.
    journal.setFileName(dir.filePath(QStringLiteral("missing/Field.rtm")));
    EXPECT_FALSE(journal.record(entry(Journal::Done, QStringLiteral("/w/a"))));
    EXPECT_FALSE(journal.lastError().isEmpty());
}
