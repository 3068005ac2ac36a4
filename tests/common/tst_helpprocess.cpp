/*
 * Checks how HelpProcess starts an external help viewer and drives it through its standard input,
 * with a shell script in the viewer's place. The fixture points the static settings of HelpProcess
 * at the script; a test then calls showPage and reads back what the script wrote: args gets a line
 * per start, input a line per command. Another process fills those two, so the tests poll them
 * through lines() instead of reading them once. The settings and the instance outlive a test, so
 * TearDown closes the viewer and clears them.
 */
#include "helpprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A stand-in viewer: records its arguments, one line per start, and every line of its input.
class HelpProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString script = dir.filePath(QStringLiteral("viewer.sh"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // arg() puts the temporary directory in place of both %1, so each test has its own args
        // and input. "$*" joins the arguments with spaces, which keeps one start on one line.
        file.write(
            QStringLiteral("#!/bin/sh\n"
                           "echo \"$*\" >> '%1/args'\n"
                           "while IFS= read -r line; do echo \"$line\" >> '%1/input'; done\n")
                .arg(dir.path())
                .toUtf8());
        // Closing writes out the buffered text, so the script is complete before a test starts it.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        HelpProcess::setProgram(script);
        HelpProcess::setStartupMsecs(100);
    }

    void TearDown() override
    {
        // The members of a fixture are destroyed after TearDown, so the viewer is closed while the
        // directory it writes to still exists.
        HelpProcess::close();
        HelpProcess::setProgram(QString());
        HelpProcess::setStartupMsecs(-1);
        HelpProcess::setLanguageSource(nullptr);
    }

    // The file's lines once it has the expected number of them, or what it has after a while.
    QStringList lines(const QString &name, int expected)
    {
        QStringList result;
        (void)QTest::qWaitFor(
            [&] {
                // Each poll reads from the beginning. Until the script has created the file, open
                // fails and the result stays empty. The last newline leaves an empty piece, which
                // SkipEmptyParts drops: two echoed lines count as 2, not 3.
                QFile file(dir.filePath(name));
                if (file.open(QIODevice::ReadOnly))
                    result = QString::fromUtf8(file.readAll())
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                return result.size() >= expected;
            },
            10000);
        return result;
    }

    QTemporaryDir dir;
};

QString collection(const QString &lang)
{
    // cleanPath folds the "..": from /build/bin, "eng" gives /build/doc/velmoraqc-eng.qhc. The
    // tests compare this text with the viewer's argument, so it must match character for
    // character.
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../doc/velmoraqc-") + lang + QStringLiteral(".qhc"));
}

} // namespace

TEST_F(HelpProcessTest, StartsOnceAndSendsOneLinePerPage)
{
    HelpProcess::setLanguageSource([] { return 1; });
    HelpProcess::instance()->showPage(QStringLiteral("index.html"));
    HelpProcess::instance()->showPage(QStringLiteral("import.html"));

    const QStringList args = lines(QStringLiteral("args"), 1);
    ASSERT_EQ(args.size(), 1);
    EXPECT_EQ(args.at(0),
              QStringLiteral("-collectionFile %1 -enableRemoteControl").arg(collection("eng")));
    const QString ns = HelpProcess::helpNamespace();
    const QStringList input = lines(QStringLiteral("input"), 2);
    EXPECT_EQ(input,
              QStringList({ QStringLiteral("setSource qthelp://%1/doc/eng/index.html").arg(ns),
                            QStringLiteral("setSource qthelp://%1/doc/eng/import.html").arg(ns) }));
}

// The viewer drops all but the first command while it starts: the requests of that time wait,
// and only the last of them is sent, once; later ones go at once.
TEST_F(HelpProcessTest, RequestsWhileTheViewerStartsWaitAndTheLastOneIsSent)
{
    HelpProcess::setLanguageSource([] { return 1; });
    // Longer than the fixture's 100 ms, so that the three calls below fall within the startup
    // time.
    HelpProcess::setStartupMsecs(500);
    const QString source =
        QStringLiteral("setSource qthelp://%1/doc/eng/").arg(HelpProcess::helpNamespace());
    for (const char *page : { "index.html", "import.html", "map.html" })
        HelpProcess::instance()->showPage(QString::fromLatin1(page));
    // The script appends in the order of arrival, so import.html would stand second if it had been
    // sent as well.
    EXPECT_EQ(lines(QStringLiteral("input"), 2),
              QStringList({ source + "index.html", source + "map.html" }));
    HelpProcess::instance()->showPage(QStringLiteral("sps.html"));
    // This also shows that map.html was sent once: a repeat would have taken the third place.
    EXPECT_EQ(lines(QStringLiteral("input"), 3),
              QStringList({ source + "index.html", source + "map.html", source + "sps.html" }));
    EXPECT_EQ(lines(QStringLiteral("args"), 1).size(), 1);
}

TEST_F(HelpProcessTest, LanguageWithoutItsHelpReadsTheEnglishOne)
{
    if (!QFileInfo::exists(collection("eng")))
        GTEST_SKIP() << "the English help collection is not built";
    const QString ns = HelpProcess::helpNamespace();
    // Language 2 has a code and 0 has an empty one, which makes its collection velmoraqc-.qhc. A
    // language whose own collection exists is passed over, as it has no need of the English one.
    for (int language : { 2, 0 }) {
        if (QFileInfo::exists(collection(HelpProcess::languageFolderCode(language).toLower())))
            continue;
        // A viewer still running would take the page without a new start and leave no args line.
        // The old records go too, or lines() could return at once with those of the previous
        // round.
        HelpProcess::deleteInstance();
        QFile::remove(dir.filePath(QStringLiteral("args")));
        QFile::remove(dir.filePath(QStringLiteral("input")));
        HelpProcess::setLanguageSource([language] { return language; });
        HelpProcess::instance()->showPage(QStringLiteral("index.html"));
        const QStringList args = lines(QStringLiteral("args"), 1);
        ASSERT_EQ(args.size(), 1) << language;
        EXPECT_EQ(args.at(0),
                  QStringLiteral("-collectionFile %1 -enableRemoteControl").arg(collection("eng")));
        EXPECT_EQ(lines(QStringLiteral("input"), 1),
                  QStringList(QStringLiteral("setSource qthelp://%1/doc/eng/index.html").arg(ns)));
    }
}

TEST_F(HelpProcessTest, LanguageCodes)
{
    const struct
    {
        int language;
        const char *code;
    } cases[] = { { 1, "Eng" }, { 2, "Rus" }, { 0, "" }, { 7, "" } };
    for (const auto &c : cases)
        EXPECT_EQ(HelpProcess::languageFolderCode(c.language), QLatin1String(c.code));
}

TEST_F(HelpProcessTest, ViewerClosedByTheUserIsStartedAgain)
{
    HelpProcess::instance()->showPage(QStringLiteral("a.html"));
    // Waiting for the first command proves that the script is running before it is killed.
    ASSERT_EQ(lines(QStringLiteral("input"), 1).size(), 1);
    QProcess *process = HelpProcess::instance()->process();
    process->kill();
    // QProcess learns of the exit here; until then its state could still be Running when b.html is
    // requested.
    process->waitForFinished(5000);
    HelpProcess::setLanguageSource([] { return 2; });
    HelpProcess::instance()->showPage(QStringLiteral("b.html"));
    // The script appends to args, so the first start stays at index 0 and the restart is at index
    // 1.
    const QStringList args = lines(QStringLiteral("args"), 2);
    ASSERT_EQ(args.size(), 2);
    // The Russian help, or the English one standing in for it.
    const QString used =
        QFileInfo::exists(collection("rus")) || !QFileInfo::exists(collection("eng"))
        ? collection("rus")
        : collection("eng");
    EXPECT_TRUE(args.at(1).contains(used)) << qPrintable(args.at(1));
}

TEST_F(HelpProcessTest, CloseWithoutViewerAndTwice)
{
    // Asking for the instance starts no viewer; that takes a showPage.
    HelpProcess *first = HelpProcess::instance();
    EXPECT_EQ(first->process()->state(), QProcess::NotRunning);
    HelpProcess::close();
    HelpProcess::close();
    HelpProcess *second = HelpProcess::instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->process()->state(), QProcess::NotRunning);
}

TEST_F(HelpProcessTest, MissingViewerIsOnlyLogged)
{
    HelpProcess::setProgram(dir.filePath(QStringLiteral("no-such-viewer")));
    HelpProcess::instance()->showPage(QStringLiteral("index.html"));
    // The state is read without any wait, so the failed start has to be settled by the time
    // showPage returns.
    EXPECT_EQ(HelpProcess::instance()->process()->state(), QProcess::NotRunning);
}
