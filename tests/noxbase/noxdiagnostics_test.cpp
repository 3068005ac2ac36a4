/*
 * Checks the diagnostic helpers from outside: the debug log, the call stack text, the bug report
 * and the crash handler path. A report leaves two traces, an https address that UrlRecorder
 * collects and a crash report file under the temporary home, and the tests compare one with the
 * other. The crash test joins the parts: a child process crashes, its signal handler passes the
 * call stack to the report, and the parent reads the file the child left behind.
 */
#include "noxdiagnostics.h"
#include "noxtestenv.h"

#include <QUrlQuery>

#include <csignal>
#include <unistd.h>

// Not static and not inlined, so that the call stack can name them.
extern "C++" {
__attribute__((noinline)) QString noxTestStackOwner()
{
    return noxCallstack();
}

// The store goes through a pointer to volatile, so the compiler may not drop it as a write nobody
// reads.
volatile int *noxTestNullTarget = nullptr;

// The store is the crash the test wants: an undefined-behaviour check would end the run first.
__attribute__((noinline, no_sanitize_undefined)) void noxTestCrashingFunction()
{
    *noxTestNullTarget = 1;
}
}

namespace {

class NoxDiagnosticsTest : public NoxTempHomeTest
{
protected:
    QString crashReport() const { return readFile(path(".nox-5kr/crash_report_str.txt")); }
};

TEST_F(NoxDiagnosticsTest, DebugLogKeepsTheLastGivenName)
{
    noxDebug("one", nullptr);
    noxDebug("two", "other.log");
    noxDebug("three", nullptr);
    // The name is 1024 characters long. Refusing it leaves other.log, the last accepted name, in
    // force, so "four" lands below "three".
    noxDebug("four", QByteArray(1024, 'x').constData()); // too long: refused
    EXPECT_EQ(readFile(path("tracedisplay.log")), "one\n");
    EXPECT_EQ(readFile(path("other.log")), "two\nthree\nfour\n");
}

TEST_F(NoxDiagnosticsTest, CallstackNamesCallersWithCrLfLines)
{
    const QString stack = noxTestStackOwner();
    EXPECT_TRUE(stack.contains("noxTestStackOwner()")) << qPrintable(stack);
    EXPECT_FALSE(stack.contains("_Z")) << "names are demangled";
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(stack.count('\n'), stack.count("\r\n"));
    EXPECT_TRUE(stack.endsWith("\r\n"));
}

TEST_F(NoxDiagnosticsTest, ReportWithoutSecondTextEndsWithBuild)
{
    UrlRecorder browser("https");
    // With a null second text the address carries no additional_info at all, and "stack text" is
    // found only in the report file.
    noxFillBugReport("stack text", QString());
    ASSERT_EQ(browser.urls.size(), 1);
    const QString address = browser.urls.first().toString(QUrl::FullyEncoded);
    EXPECT_TRUE(
        address.endsWith("?profile_id=1&severity=70&category=%CE%F8%E8%E1%EA%E0&build=2.3.0.8690"))
        << qPrintable(address);
    EXPECT_EQ(crashReport(), address + "\n" + address + "\nstack text\n");
}

// Free text must reach the tracker whole, whatever characters it holds.
TEST_F(NoxDiagnosticsTest, ReportValuesArePercentEncoded)
{
    const QStringList texts = { "a&b=c",         "50% + #1 ?x",      "%41%",
                                "Ошибка чтения", "line 1\r\nline 2", "'quoted' \"too\"" };
    for (const QString &text : texts) {
        UrlRecorder browser("https");
        noxFillBugReport(text, "user&name");
        ASSERT_EQ(browser.urls.size(), 1);
        const QUrl url = browser.urls.first();
        const QUrlQuery query(url);
        // The five items are profile_id, severity, category, build and additional_info. An
        // unencoded "a&b=c" would be split at the ampersand and raise the count.
        EXPECT_EQ(query.queryItems().size(), 5) << qPrintable(text);
        EXPECT_EQ(query.queryItemValue("additional_info", QUrl::FullyDecoded),
                  "uniname: user&name " + text);
        EXPECT_EQ(query.queryItemValue("build"), "2.3.0.8690");
        const QString address = url.toString(QUrl::FullyEncoded);
        EXPECT_TRUE(crashReport().startsWith(address + "\n" + address + "\n"));
        EXPECT_TRUE(crashReport().endsWith(text + "\n"));
    }
}

// A crash handler as a program installs it: report the stack, then leave.
void reportCrash(int)
{
    noxFillBugReport(noxCallstack(), "tester");
    // Returning would run the faulting store again, and _exit also skips destructors and exit
    // handlers in a process whose state is already broken.
    _exit(3);
}

TEST_F(NoxDiagnosticsTest, CrashReportNamesTheCrashedFunction)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child shares this test's temporary HOME
    // The statement runs in a child process. Exit code 3 comes only from reportCrash, so it proves
    // that the handler ran to its end and not merely that the child died.
    EXPECT_EXIT(
        {
            UrlRecorder browser("https");
            std::signal(SIGSEGV, reportCrash);
            std::signal(SIGILL, reportCrash);
            noxTestCrashingFunction();
        },
        ::testing::ExitedWithCode(3), "");
    const QString report = crashReport();
    // Fields 0 and 1 are the two copies of the address, so the stack text starts at field 2.
    const QString stack = report.section('\n', 2);
    EXPECT_TRUE(stack.contains("noxTestCrashingFunction()")) << qPrintable(report);
    EXPECT_TRUE(report.section('\n', 0, 0).contains("additional_info=uniname%3A%20tester%20"));
}

TEST(NoxDiagnosticsSmallTest, SleepAndDisplay)
{
    noxSetCrashHandler();
    noxSleep(1);
    EXPECT_EQ(x11DisplayName(), QString::fromLocal8Bit(qgetenv("DISPLAY")));
}

} // namespace
