/*
 * Checks where log lines end up and in what form. Relative names go to an errorlogs folder, under
 * the user's home for writeUserLog and beside the program for writeLog, while an absolute name is
 * taken as it is. The messages helper reads a log back, checks the time stamp of each line and
 * returns the bare texts for comparison. The program folder is shared with other runs, so tests
 * that write there remove their files themselves.
 */
#include "noxconfigfile.h"
#include "noxerrorlogs.h"
#include "noxtestenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace {

class NoxErrorLogsTest : public NoxTempHomeTest
{
protected:
    static QDir programFolder() { return QDir(QCoreApplication::applicationDirPath()); }
    static QString userLog(const QString &name)
    {
        return QDir::home().filePath(".nox-5kr/errorlogs/" + name);
    }
    // The messages of a log file, each line checked for its time stamp.
    static QStringList messages(const QString &fileName)
    {
        // For example "05.03|14:07:59 - Disk full" matches and captures "Disk full".
        static const QRegularExpression entry("^\\d\\d\\.\\d\\d\\|\\d\\d:\\d\\d:\\d\\d - (.*)$");
        QStringList result;
        const QStringList lines = readFile(fileName).split('\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const QRegularExpressionMatch match = entry.match(line);
            EXPECT_TRUE(match.hasMatch()) << qPrintable(line);
            // A line that does not match still adds an empty text, so the comparison in the caller
            // fails too and the later messages keep their places.
            result << match.captured(1);
        }
        return result;
    }
};

TEST_F(NoxErrorLogsTest, UserLogAppendsTimestampedLinesOldestFirst)
{
    EXPECT_FALSE(QFile::exists(QDir::home().filePath(".nox-5kr/errorlogs")));
    NoxErrorLogs::writeUserLog("Disk full", "errors.log");
    NoxErrorLogs::writeUserLog("Ошибка чтения", "errors.log");
    EXPECT_EQ(messages(userLog("errors.log")), QStringList({ "Disk full", "Ошибка чтения" }));
}

TEST_F(NoxErrorLogsTest, AbsoluteFileNameIsUsedUnchanged)
{
    NoxErrorLogs::writeUserLog("elsewhere", path("abs.log"));
    EXPECT_EQ(messages(path("abs.log")), QStringList({ "elsewhere" }));
    // The folder in the home is made even though the message went elsewhere.
    EXPECT_TRUE(QFile::exists(QDir::home().filePath(".nox-5kr/errorlogs")));
}

TEST_F(NoxErrorLogsTest, ProgramLogGoesToProgramFolder)
{
    // The process id keeps lines of a parallel or earlier run out of this file, since logs are
    // appended to and the test expects exactly two messages.
    const QString name =
        QStringLiteral("noxbase-test-%1.log").arg(QCoreApplication::applicationPid());
    const QString file = programFolder().filePath("errorlogs/" + name);
    NoxErrorLogs::writeLog("first", name);
    NoxErrorLogs::writeLog("second", name);
    EXPECT_EQ(messages(file), QStringList({ "first", "second" }));
    QFile::remove(file);
    programFolder().rmdir("errorlogs"); // only when no other log is left there
}

TEST_F(NoxErrorLogsTest, WriteIfLogFollowsLoggingSwitchOfProgramFolder)
{
    const QString conf = programFolder().filePath("client.conf");
    ASSERT_FALSE(QFile::exists(conf)) << "the test owns client.conf of the program folder";
    const struct
    {
        // Only the exact text 'yes' on an active line turns logging on: 'on', 'Yes' and a line
        // behind a semicolon all leave it off.
        const char *content; // null: no file
        bool written;
    } cases[] = { { nullptr, false },
                  { "memory = '15';\n", false },
                  { "logging = 'on';\n", false },
                  { "logging = 'Yes';\n", false },
                  { ";logging = 'yes';\n", false },
                  { "logging = 'yes';\n", true } };
    for (const auto &c : cases) {
        if (c.content)
            writeFile(conf, c.content);
        NoxErrorLogs::writeIfLog("maybe", "if.log");
        EXPECT_EQ(QFile::exists(userLog("if.log")), c.written) << (c.content ? c.content : "none");
        // Both files go after each round. A log left by one row would make the next row's
        // existence check true, and a left client.conf would break the ASSERT of a later run.
        QFile::remove(userLog("if.log"));
        QFile::remove(conf);
    }
}

} // namespace
