/*
 * Checks how NoxHelp starts a help viewer and steers it through standard input. Each test writes a
 * help.conf that names a small shell script as the viewer; the script stores its arguments, its
 * process id and its input in files. The tests then call show or close and poll those files,
 * because the viewer is a separate process that answers in its own time. The expected conversation
 * is one line with filter and first page, one line per further page, and a later syncContents.
 */
#include "noxhelp.h"
#include "noxtestenv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#ifdef NOXBASE_HELP_COLLECTION
#include <QHelpEngineCore>
#endif

#include <cerrno>
#include <csignal>

namespace {

// A stand-in for Qt Assistant: records its arguments and process id per start and
// everything it reads on its standard input.
const char fakeViewer[] = "#!/bin/sh\n"
                          "dir=$(dirname \"$0\")\n"
                          "echo \"$*\" >> \"$dir/starts.txt\"\n"
                          "echo $$ > \"$dir/pid.txt\"\n"
                          "exec cat >> \"$dir/stdin.txt\"\n";

class NoxHelpTest : public NoxTempHomeTest
{
protected:
    void SetUp() override
    {
        NoxTempHomeTest::SetUp();
        writeFile(viewer(), fakeViewer);
        // Without the owner's execute permission the script could not be started as a program.
        QFile::setPermissions(viewer(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString viewer() const { return path("viewer/assistant.sh"); }
    QString viewerFile(const char *name) const { return path(QString("viewer/") + name); }

    void writeHelpConf(const QByteArray &extraLines = QByteArray())
    {
        writeFile(path("help.conf"),
                  "assistant_path = '" + viewer().toUtf8() + "';\n" + extraLines);
    }

    // Waits up to 5 s for a file of the viewer to hold the expected text; returns what it holds.
    QString waitFor(const char *name, const QString &expected) const
    {
        // qWaitFor keeps the event loop running, so timers and process signals in this process are
        // still served while the file fills. The text must match as a whole, not just begin as
        // expected.
        const bool arrived =
            QTest::qWaitFor([&] { return readFile(viewerFile(name)) == expected; }, 5000);
        Q_UNUSED(arrived);
        return readFile(viewerFile(name));
    }
    QString waitForInput(const QString &expected) const { return waitFor("stdin.txt", expected); }

    static QString page(const QString &language, const QString &name)
    {
        return "setSource qthelp://" + NoxHelp::helpNamespace() + "/nox5kr/" + language + "/"
            + name;
    }
};

TEST_F(NoxHelpTest, FirstPageStartsViewerWithDefaultCollection)
{
    writeHelpConf();
    NoxHelp help;
    help.show("index.html");
    // absolutePath resolves the "..", so a program in /opt/nox/bin expects its collection in
    // /opt/nox/doc.
    const QString collection = QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath()
        + "/doc/nox5kr-Eng-2.3.0.qhc";
    const QString arguments = "-collectionFile " + collection + " -enableRemoteControl\n";
    EXPECT_EQ(waitFor("starts.txt", arguments), arguments);
    const QString first = "SetCurrentFilter Eng;" + page("Eng", "index.html") + "\n";
    EXPECT_EQ(waitForInput(first), first);
    // The sync is a line of its own that follows the first one after a delay, hence the two waits.
    EXPECT_EQ(waitForInput(first + "syncContents\n"), first + "syncContents\n");
}

TEST_F(NoxHelpTest, LanguageAndCollectionFromHelpConf)
{
    // Both settings replace defaults: the language appears in the filter as well as in the page
    // address, and doc_path is passed on unchanged, non-ASCII letters included.
    writeHelpConf("language = 'Rus';\ndoc_path = '/opt/help/справка.qhc';\n");
    NoxHelp help;
    help.show("hotkeys.html#mouse");
    const QString arguments = "-collectionFile /opt/help/справка.qhc -enableRemoteControl\n";
    EXPECT_EQ(waitFor("starts.txt", arguments), arguments);
    const QString first = "SetCurrentFilter Rus;" + page("Rus", "hotkeys.html#mouse") + "\n";
    EXPECT_EQ(waitForInput(first), first);
}

TEST_F(NoxHelpTest, RunningViewerGetsPageCommandsAndOneSync)
{
    writeHelpConf();
    NoxHelp help;
    help.show("index.html");
    help.show("logs.html");
    // The second page reaches the input before the sync of the first. Two calls in quick
    // succession thus end in a single syncContents, and the filter is not sent again.
    const QString expected = "SetCurrentFilter Eng;" + page("Eng", "index.html") + "\n"
        + page("Eng", "logs.html") + "\nsyncContents\n";
    EXPECT_EQ(waitForInput(expected), expected);
    EXPECT_EQ(readFile(viewerFile("starts.txt")).count('\n'), 1) << "started once";
}

TEST_F(NoxHelpTest, CloseStopsTheViewerAndShowStartsItAgain)
{
    writeHelpConf();
    NoxHelp help;
    help.close(); // nothing runs yet
    help.show("index.html");
    const QString first = "SetCurrentFilter Eng;" + page("Eng", "index.html") + "\n";
    ASSERT_EQ(waitForInput(first), first);
    // The script writes its id before "exec cat", and exec keeps the process id, so this is the id
    // of the process that reads the input.
    const pid_t pid = readFile(viewerFile("pid.txt")).trimmed().toInt();
    help.close();
    // Signal 0 delivers nothing and only asks whether the process exists. ESRCH means it is gone
    // and also reaped, as a zombie would still be found.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    // Long enough for a sync still pending from the first show to appear in the file.
    QTest::qWait(1200);
    EXPECT_EQ(readFile(viewerFile("stdin.txt")), first) << "no sync after close";

    help.show("logs.html");
    // The script appends to stdin.txt, so the text of the first run stays in front. A new viewer
    // knows no filter, which is why the filter is sent again.
    const QString again = first + "SetCurrentFilter Eng;" + page("Eng", "logs.html") + "\n";
    EXPECT_EQ(waitForInput(again), again);
    EXPECT_EQ(readFile(viewerFile("starts.txt")).count('\n'), 2);
}

TEST_F(NoxHelpTest, DestructionStopsTheViewer)
{
    writeHelpConf();
    {
        NoxHelp help;
        help.show("index.html");
        const QString first = "SetCurrentFilter Eng;" + page("Eng", "index.html") + "\n";
        // Wait until the viewer has read its input before the scope ends; by then pid.txt has been
        // written.
        ASSERT_EQ(waitForInput(first), first);
    }
    const pid_t pid = readFile(viewerFile("pid.txt")).trimmed().toInt();
    // A missing or empty pid.txt would give 0, and kill(0, 0) asks about the test's own process
    // group instead of the viewer.
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), -1);
}

TEST_F(NoxHelpTest, MissingViewerIsReported)
{
    QFile::remove(viewer());
    writeHelpConf();
    QString title, text;
    // The message box blocks show in an event loop of its own. The timer therefore has to be set
    // beforehand; it fires inside that loop, copies the texts and accepts the box so that show can
    // return.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    NoxHelp help;
    help.show("index.html");
    EXPECT_EQ(title, "Nox-5kr");
    EXPECT_EQ(text, "Unable to launch Qt Assistant (" + viewer() + ")");
}

#ifdef NOXBASE_HELP_COLLECTION
// The built collection answers the addresses the launcher sends.
TEST_F(NoxHelpTest, CollectionHoldsThePagesAndTheFilter)
{
    // setupData opens the collection, so it has to succeed before filters or pages can be asked
    // for.
    QHelpEngineCore engine(NOXBASE_HELP_COLLECTION);
    ASSERT_TRUE(engine.setupData()) << qPrintable(engine.error());
    EXPECT_TRUE(engine.customFilters().contains("Eng"));
    for (const char *name : { "index.html", "hotkeys.html", "logs.html" }) {
        const QUrl url("qthelp://" + NoxHelp::helpNamespace() + "/nox5kr/Eng/" + name);
        EXPECT_FALSE(engine.fileData(url).isEmpty()) << name;
    }
}
#endif

} // namespace
