/*
 * Triggers the help commands of the program's windows and checks which page each one asks the
 * viewer for. A shell script takes the viewer's place and writes its arguments, locale and
 * standard input to files beside itself. The tests wait for those files, cut the address out of
 * the "setSource" command and look the page up in a HelpCollection. The command file grows as one
 * viewer keeps reading, so a test counts all the commands it has sent so far.
 */
#include "helpcollection.h"
#include "mainwindowfixture.h"

#include <helpprocess.h>
#include <mvview.h>
#include <spsstable.h>
#include <sstable.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window with the English interface and, instead of Qt Assistant, a viewer that
// writes down its arguments and the commands it reads.
class HelpMenu : public MainWindowTest
{
protected:
    // The script has to be closed and executable before a help command starts it, so no command is
    // triggered until this is done. ASSERT_TRUE ends the setup at once if the folder or the script
    // cannot be made.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_viewerFolder.isValid());
        QFile script(viewer());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // "$0" is the script's own path, so the files are named after viewer() with a suffix
        // added. The first two are written before cat begins, and cat keeps the process alive
        // until its input closes. Each start truncates the files: a second viewer would drop the
        // earlier commands, and the counts in the tests would no longer match.
        script.write(
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.arguments\"\n"
            "printf '%s\\n' \"$LC_ALL\" > \"$0.locale\"\ncat > \"$0.commands\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        HelpProcess::setProgram(viewer());
        SSTable::instance()->setLanguage(1);
    }

    void TearDown() override
    {
        // The script disappears with m_viewerFolder when the test object is destroyed, while the
        // program path is set through a static call and would outlast it.
        MainWindowTest::TearDown();
        HelpProcess::setProgram(QString());
    }

    QString viewer() const { return m_viewerFolder.filePath(QStringLiteral("viewer")); }

    // A file that cannot be opened gives an empty list, which lets commands() poll before the
    // viewer has created it. Empty parts are skipped, so the newline at the end adds no entry:
    // "a\nb\n" gives two lines.
    static QStringList lines(const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The commands the viewer has read once it has read that many.
    QStringList commands(int count) const
    {
        const QString fileName = viewer() + QStringLiteral(".commands");
        // qWaitFor() processes events between its checks, so the program goes on working while the
        // test waits. It stops as soon as the count is reached, and any extra command is returned
        // too. After ten seconds the failure is recorded but the short list is still returned, so
        // callers assert its size before they use first() or last().
        const bool arrived =
            QTest::qWaitFor([&] { return lines(fileName).size() >= count; }, 10000);
        EXPECT_TRUE(arrived) << "the viewer read fewer commands than " << count;
        return lines(fileName);
    }

    QTemporaryDir m_viewerFolder;
};

TEST_F(HelpMenu, ShowsTheHelpCommandsWhenTheCollectionIsInstalled)
{
    // Checked first, so that a collection that was not built is reported as such and not as a
    // wrong menu.
    ASSERT_TRUE(QFile::exists(HelpProcess::collectionFile(QStringLiteral("eng"))));
    QMenu *help = menu(QStringLiteral("Help"));
    ASSERT_TRUE(help);
    QStringList texts;
    for (QAction *action : help->actions())
        if (!action->isSeparator())
            texts << action->text();
    // Comparing whole lists fixes the order of the commands as well as their texts.
    EXPECT_EQ(texts,
              QStringList({ QStringLiteral("Contents..."), QStringLiteral("Spreadsheet Help..."),
                            QStringLiteral("Technical Support..."), QStringLiteral("About...") }));
    EXPECT_EQ(action(QStringLiteral("Contents..."))->shortcut(),
              QKeySequence(QKeySequence::HelpContents));
}

// Each help command starts one viewer on the English collection and asks it for a page that
// the collection holds.
TEST_F(HelpMenu, EachCommandOpensAPageOfTheCollection)
{
    const QStringList actions = { QStringLiteral("Contents..."),
                                  QStringLiteral("Spreadsheet Help..."),
                                  QStringLiteral("Technical Support...") };
    HelpCollection help;
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    for (int i = 0; i < actions.size(); ++i) {
        QAction *command = action(actions.at(i));
        ASSERT_TRUE(command) << qPrintable(actions.at(i));
        command->trigger();
        // Pushes the pending command towards the viewer; the result is not checked because
        // commands() does the real waiting.
        HelpProcess::instance()->process()->waitForBytesWritten(10000);
        const QStringList sent = commands(i + 1);
        // An exact count shows that one trigger sends one line: after the second action there must
        // be two, and the last is the new one.
        ASSERT_EQ(sent.size(), i + 1) << qPrintable(actions.at(i));
        const QString prefix = QStringLiteral("setSource ");
        ASSERT_TRUE(sent.last().startsWith(prefix)) << qPrintable(sent.last());
        const QUrl url(sent.last().mid(prefix.size()));
        EXPECT_TRUE(help.page(url).contains(QStringLiteral("<h1>")))
            << qPrintable(actions.at(i) + QStringLiteral(": ") + url.toString());
    }
    // The script writes this file when it starts, so one check after the loop covers all the
    // commands.
    EXPECT_EQ(lines(viewer() + QStringLiteral(".arguments")),
              QStringList({ QStringLiteral("-collectionFile"),
                            HelpProcess::collectionFile(QStringLiteral("eng")),
                            QStringLiteral("-enableRemoteControl") }));
}

} // namespace

namespace {

// The map window's help command opens its page of the collection.
TEST_F(HelpMenu, MapViewHelpOpensItsPage)
{
    HelpCollection help;
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    QAction *command = nullptr;
    // topLevelWidgets() lists hidden windows too, so the map window need not be on the screen.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<MVView *>(top))
            continue;
        for (QAction *candidate : top->findChildren<QAction *>()) {
            if (candidate->text() == QLatin1String("Map View Help..."))
                command = candidate;
        }
    }
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->isVisible());
    command->trigger();
    HelpProcess::instance()->process()->waitForBytesWritten(10000);
    const QStringList sent = commands(1);
    ASSERT_EQ(sent.size(), 1);
    const QUrl url(sent.last().mid(QStringLiteral("setSource ").size()));
    EXPECT_TRUE(url.toString().endsWith(QLatin1String("map_window/map_window.html")));
    EXPECT_TRUE(help.page(url).contains(QStringLiteral("<h1>The map window</h1>")));
}

} // namespace

namespace {

// The SPS spreadsheet's help command opens its own page, and F1 in it the contents.
TEST_F(HelpMenu, SpsSpreadsheetHelpOpensItsPageAndF1TheContents)
{
    HelpCollection help;
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    SpsSSTable *window = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *sps = qobject_cast<SpsSSTable *>(top))
            window = sps;
    }
    ASSERT_TRUE(window);
    auto *command = window->findChild<QAction *>(QStringLiteral("pActionSpsSpreadSheetHelp"));
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->isVisible());
    // Triggered before the key is pressed, so the page's command is the first line read and the
    // one for the contents the last.
    command->trigger();
    window->show();
    // Qt matches a shortcut against the active window, so the key press has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keySequence(window, QKeySequence(QKeySequence::HelpContents));
    HelpProcess::instance()->process()->waitForBytesWritten(10000);
    const QStringList sent = commands(2);
    ASSERT_EQ(sent.size(), 2);
    const QString prefix = QStringLiteral("setSource ");
    const QUrl page(sent.first().mid(prefix.size()));
    EXPECT_TRUE(page.toString().endsWith(QLatin1String("/sps_window/sps_window.html")))
        << qPrintable(page.toString());
    EXPECT_TRUE(help.page(page).contains(QStringLiteral("<h1>The SPS spreadsheet</h1>")));
    const QUrl contents(sent.last().mid(prefix.size()));
    EXPECT_TRUE(contents.toString().endsWith(QLatin1String("/index.html")))
        << qPrintable(contents.toString());
    window->close();
}

} // namespace

namespace {

// A help command of one of the windows and the heading of the page it opens, in English and
// in Russian.
struct HelpCommand
{
    const char *text;
    const char *english;
    const char *russian;
};

// The first column is looked up unchanged under both languages; just the expected heading differs.
// The strings are UTF-8 and are converted with fromUtf8() before use.
const HelpCommand HelpCommands[] = {
    { "Contents...", "Velmora QC Help", "Справка Velmora QC" },
    { "Spreadsheet Help...", "The main window", "Главное окно" },
    { "Technical Support...", "Technical support", "Техническая поддержка" },
    { "Trace Display Help...", "The trace display", "Окно сейсмограмм" },
    { "Map View Help...", "The map window", "Окно карты" },
    { "SPS Spreadsheet Help...", "The SPS spreadsheet", "Таблица SPS" },
};

// Returns the first match over all top-level windows, or null if there is none, so a text must
// belong to one window to be found reliably.
QAction *anyWindowAction(const QString &text)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QAction *candidate : top->findChildren<QAction *>()) {
            if (candidate->text() == text)
                return candidate;
        }
    }
    return nullptr;
}

// HelpMenu already brings the ::testing::Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second one.
class HelpMenuLanguage : public HelpMenu, public ::testing::WithParamInterface<int>
{ };

// Under either interface language, every window's help command opens its own page of the
// collection of that language, in a viewer started on that collection and in that locale.
TEST_P(HelpMenuLanguage, EveryWindowOpensItsPageInTheInterfaceLanguage)
{
    const int language = GetParam();
    const QString lang = HelpProcess::languageFolderCode(language).toLower();
    // Replaces the language chosen in SetUp(). It comes before the first trigger because the
    // viewer gets its collection and locale when it starts.
    SSTable::instance()->setLanguage(language);
    HelpCollection help(HelpProcess::collectionFile(lang));
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    const QString root = QStringLiteral("qthelp://%1/doc/%2/").arg(HelpProcess::helpNamespace(), lang);
    int sent = 0;
    for (const HelpCommand &command : HelpCommands) {
        QAction *action = anyWindowAction(QString::fromUtf8(command.text));
        ASSERT_TRUE(action) << command.text;
        action->trigger();
        HelpProcess::instance()->process()->waitForBytesWritten(10000);
        const QStringList received = commands(++sent);
        ASSERT_EQ(received.size(), sent) << command.text;
        const QUrl url(received.last().mid(QStringLiteral("setSource ").size()));
        EXPECT_TRUE(url.toString().startsWith(root)) << qPrintable(url.toString());
        const QString heading = QString::fromUtf8(language == 2 ? command.russian : command.english);
        EXPECT_TRUE(help.page(url).contains(QStringLiteral("<h1>%1</h1>").arg(heading)))
            << command.text << " -> " << qPrintable(url.toString());
    }
    EXPECT_EQ(lines(viewer() + QStringLiteral(".arguments")),
              QStringList({ QStringLiteral("-collectionFile"), HelpProcess::collectionFile(lang),
                            QStringLiteral("-enableRemoteControl") }));
    // An empty LC_ALL would be written as an empty line, which lines() drops, so the comparison
    // would fail.
    EXPECT_EQ(lines(viewer() + QStringLiteral(".locale")),
              QStringList(language == 2 ? QStringLiteral("ru_RU.UTF-8")
                                        : QStringLiteral("en_US.UTF-8")));
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpMenuLanguage, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names.
                             return std::string(info.param == 2 ? "Russian" : "English");
                         });

} // namespace
