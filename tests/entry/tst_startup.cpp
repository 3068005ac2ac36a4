/*
 * Tests the program's start-up, from single SSStartup calls up to whole starts that end with an
 * exit code. A whole start goes through the fixture's run(), which takes one callback for the
 * sign-in dialog and one for the main window. Stored settings and the prompter's prepared answers
 * have to be in place before run(), because the start uses them on its way. What the window shows
 * is captured inside its callback, since the window is destroyed by the time run() returns; the
 * rest is read from the settings files afterwards.
 */
#include "dbserverfixture.h"
#include "entryfixture.h"
#include "startuprun.h"

#include <dbnetworkclient.h>
#include <hubcreateprojectdialog.h>
#include <hubimportdatasetsdialog.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <selectfileswidget.h>
#include <signindialog.h>
#include <ssattributesmanager.h>
#include <ssrecentprojects.h>
#include <ssstartup.h>
#include <sstable.h>
#include <tracefixtures.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPixmapCache>
#include <QProcess>
#include <QPushButton>
#include <QScopedPointer>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A translation file with one text in the context "EntryTest".
bool writeTranslation(const QString &folder, const QString &name, const QString &source,
                      const QString &translation)
{
    // Writes the .ts source first and has lrelease compile it to a .qm of the same base name
    // beside it, so lrelease must be on the search path. The texts go into the XML unescaped and
    // must therefore hold no markup characters.
    const QString ts = QDir(folder).filePath(name + QStringLiteral(".ts"));
    QFile file(ts);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The two-argument arg() fills both places in one pass, so a source text that itself contained
    // %2 would stay as it is.
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                              "<TS version=\"2.1\" language=\"ru_RU\"><context>"
                              "<name>EntryTest</name><message><source>%1</source>"
                              "<translation>%2</translation></message></context></TS>\n")
                   .arg(source, translation)
                   .toUtf8());
    // Closing flushes the buffered text; lrelease is another process and would otherwise read an
    // empty or partial file.
    file.close();
    // execute() waits for the process to end and returns a negative number when it cannot start or
    // crashes, so comparing with 0 covers those failures too.
    return QProcess::execute(QStringLiteral("lrelease"),
                             { QStringLiteral("-silent"), ts, QStringLiteral("-qm"),
                               QDir(folder).filePath(name + QStringLiteral(".qm")) })
        == 0;
}

// With no translator that knows the text, Qt returns the source text itself, so "Hello" is the
// expected answer for the untranslated rows.
QString translated(const char *text)
{
    return QCoreApplication::translate("EntryTest", text);
}

// One row: the stored setting, the number loadTranslators() has to return for it, and whether the
// Russian translators are expected.
struct LanguageCase
{
    // An invalid variant stands for a key that is absent.
    QVariant stored;
    int returned;
    bool russian;
};

TEST(Startup, LanguageSettingChoosesTheTranslators)
{
    EntryEnvironment environment;
    QTemporaryDir folder;
    // Both files translate "Hello": the one installed later is asked first.
    ASSERT_TRUE(writeTranslation(folder.path(), QStringLiteral("velmoraqc_ru"),
                                 QStringLiteral("Hello"), QStringLiteral("first")));
    ASSERT_TRUE(writeTranslation(folder.path(), QStringLiteral("attributes_ru"),
                                 QStringLiteral("Hello"), QStringLiteral("second")));
    // A missing setting counts as 1. The other values come back unchanged, even 3 and 0, and only
    // 2 installs translators.
    const LanguageCase cases[] = {
        { QVariant(), 1, false }, { 1, 1, false }, { 2, 2, true }, { 3, 3, false }, { 0, 0, false }
    };
    for (const LanguageCase &row : cases) {
        // The temporary QSettings is destroyed at the end of the statement, which writes the file
        // before loadTranslators() reads it.
        QSettings(environment.programSettingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Language"), row.stored);
        // Storing an invalid variant still leaves a key in the file, so the key is removed to get
        // a truly absent setting.
        if (!row.stored.isValid())
            QSettings(environment.programSettingsFile(), QSettings::IniFormat)
                .remove(QStringLiteral("Language"));
        EXPECT_EQ(SSStartup::loadTranslators(folder.path()), row.returned);
        // Counting the application's children relies on the translators being created with qApp as
        // their parent.
        const int installed = qApp->findChildren<QTranslator *>().size();
        EXPECT_EQ(installed, row.russian ? SSStartup::russianTranslationCount : 0);
        EXPECT_EQ(translated("Hello"),
                  row.russian ? QStringLiteral("second") : QStringLiteral("Hello"));
        // Without this, the translators of the row with 2 would still be counted in the row with
        // 3, where none are expected.
        removeTranslators();
    }
}

// The first call has to leave a mark behind, because the second one already answers false.
TEST(Startup, FirstRunIsReadOnceAndStyleSheetIsSet)
{
    EntryEnvironment environment;
    EXPECT_TRUE(SSStartup::isFirstRun());
    EXPECT_FALSE(SSStartup::isFirstRun());
    SSStartup::setApplicationStyleSheet();
    EXPECT_EQ(qApp->styleSheet(),
              QStringLiteral("QHeaderView { font: bold; } QTabBar { font: bold; }"));
    // The style sheet belongs to the application object that all tests in the process share, so it
    // is cleared again.
    qApp->setStyleSheet(QString());
}

// Rejecting the dialog is a normal end with code 0. Neither settings file may even be created, so
// nothing can be written before the sign-in is accepted.
TEST_F(StartupRun, CancelledSignInTouchesNoSetting)
{
    const int code = run([](SignInDialog *dialog) { dialog->reject(); }, [](SSTable *) {});
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFile::exists(m_environment.programSettingsFile()));
    EXPECT_FALSE(QFile::exists(m_environment.loginSettingsFile()));
    EXPECT_FALSE(SSTable::exists());
}

TEST_F(StartupRun, CloseAtThePathCheckKeepsTheSignInButNotThePathOrLanguage)
{
    setProgramSetting(QStringLiteral("FirstRun"), true);
    // The first run makes the folder; a file in its place keeps it missing.
    QFile blocker(homeData());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Index 2 is "Close" in the button list checked below.
    m_environment.prompter.choices = { 2 };
    const int code = run(&acceptWithServerAccount, [](SSTable *) {});
    EXPECT_EQ(code, 0);
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes[0].buttons,
              QStringList({ QStringLiteral("Retry"), QStringLiteral("Browse New Location"),
                            QStringLiteral("Close") }));
    // The flag was true before the run, so it is cleared ahead of the path check, while the path
    // and the language are not stored when the start ends there.
    EXPECT_FALSE(programSetting(QStringLiteral("FirstRun")).toBool());
    EXPECT_FALSE(programSetting(QStringLiteral("DatabasePath")).isValid());
    EXPECT_FALSE(programSetting(QStringLiteral("Language")).isValid());
    QSettings login(m_environment.loginSettingsFile(), QSettings::IniFormat);
    EXPECT_TRUE(login.value(QStringLiteral("SaveLogin")).toBool());
    EXPECT_EQ(login.value(QStringLiteral("Login")).toString(),
              QLatin1String(DBServerFixture::login));
    EXPECT_FALSE(SSTable::exists());
}

TEST_F(StartupRun, FirstRunOpensTheHomeDataFolderAndShutsDownInOrder)
{
    // Filled by the destroyed signals during shutdown. It is declared outside run() so that it
    // outlives the objects that report to it.
    QStringList destroyed;
    QString title;
    const int code = run(&acceptWithServerAccount, [&](SSTable *window) {
        title = window->windowTitle();
        QObject::connect(window, &QObject::destroyed,
                         [&] { destroyed << QStringLiteral("window"); });
        QObject::connect(HubObjectManager::instance(), &QObject::destroyed,
                         [&] { destroyed << QStringLiteral("objects"); });
        QObject::connect(DBNetworkClient::instance(), &QObject::destroyed,
                         [&] { destroyed << QStringLiteral("client"); });
        window->close();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
    EXPECT_TRUE(QFileInfo(homeData()).isDir());
    EXPECT_EQ(title, QStringLiteral("Database Path '%1' - Velmora QC").arg(homeData()));
    // The window goes first, then the object manager, then the network client, so each is
    // destroyed while those after it in the list still exist.
    EXPECT_EQ(destroyed,
              QStringList({ QStringLiteral("window"), QStringLiteral("objects"),
                            QStringLiteral("client") }));
    EXPECT_EQ(programSetting(QStringLiteral("DatabasePath")).toString(), homeData());
    // No language was stored beforehand, and 1 is also what loadTranslators() returns for a
    // missing setting.
    EXPECT_EQ(programSetting(QStringLiteral("Language")).toInt(), 1);
    EXPECT_FALSE(programSetting(QStringLiteral("FirstRun")).toBool());
}

// Closes the main window the moment it is shown, before the program's event loop runs.
class CloseOnShow : public QObject
{
public:
    // Installed on the application, the filter sees the events of other objects too, hence the
    // comparison with the main window. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == SSTable::instance())
            SSTable::instance()->close();
        return false;
    }
};

TEST_F(StartupRun, AWindowClosedWhileStartingEndsTheProgram)
{
    CloseOnShow closer;
    qApp->installEventFilter(&closer);
    // A lost quit would leave the loop running: end it with a code the test refuses.
    QTimer failsafe;
    // The timer fires only if the loop is still running after 20 seconds; code 99 then fails the
    // comparison with 0.
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failsafe.start(20000);
    const int code = run(&acceptWithServerAccount, [](SSTable *) {});
    qApp->removeEventFilter(&closer);
    EXPECT_EQ(code, 0);
}

TEST_F(StartupRun, RelocatedPathIsWhatIsStoredAfterExit)
{
    // With the flag off, the start does not make the home data folder, so the path check finds it
    // missing and prompts.
    setProgramSetting(QStringLiteral("FirstRun"), false);
    const QString moved = m_home.filePath(QStringLiteral("moved"));
    ASSERT_TRUE(QDir().mkpath(moved));
    // Retry on the missing folder, a cancelled chooser, then the new folder.
    m_environment.prompter.choices = { 0, 1, 1 };
    // Only the two "Browse New Location" answers use a folder: the first gets the empty string of
    // a cancelled chooser, the second the new path. With the retry before them, that makes three
    // boxes.
    m_environment.prompter.folders = QStringList({ QString(), moved });
    const int code = run(&acceptWithServerAccount, [](SSTable *window) { window->close(); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(m_environment.prompter.boxes.size(), 3);
    EXPECT_TRUE(m_environment.prompter.boxes[0].text.contains(homeData()));
    EXPECT_EQ(programSetting(QStringLiteral("DatabasePath")).toString(),
              QDir::toNativeSeparators(moved));
}

TEST_F(StartupRun, LanguageThreeLeavesNoActionCheckedAndIsWrittenAsZero)
{
    setProgramSetting(QStringLiteral("Language"), 3);
    // Starts at -1 so that a window callback that never ran cannot pass for language 0.
    int language = -1;
    run(&acceptWithServerAccount, [&](SSTable *window) {
        language = window->language();
        window->close();
    });
    EXPECT_EQ(language, 0);
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
    EXPECT_EQ(programSetting(QStringLiteral("Language")).toInt(), 0);
}

// Qt's limit is 10240 KB; a second start-up in one process (as the tests do) must not compound it.
TEST_F(StartupRun, EveryRunSetsThePixmapCacheToAHundredTimesQtsLimit)
{
    // Both rounds must give 1024000 KB. A start that multiplied the current limit would reach
    // 102400000 KB in the second round.
    for (int round = 0; round < 2; ++round) {
        int limit = -1;
        run(&acceptWithServerAccount, [&](SSTable *window) {
            limit = QPixmapCache::cacheLimit();
            window->close();
        });
        EXPECT_EQ(limit, 10240 * 100) << "run " << round + 1;
    }
}

// A new user's road: sign in, the first folder, a project made in its dialog, a SEG-Y file
// imported into it, the project closed and opened again from the recent list, the program ended.
TEST_F(StartupRun, NewProjectWithAnImportedFileOpensAgainAfterClosing)
{
    TraceFixtures::SegyFixture segy;
    segy.formatCode = 5;
    segy.sampleCount = 8;
    // Three shots of four channels give twelve traces. In the header pairs, shot 3 with channel 4
    // stores 3000 and 40, and all eight samples of a trace equal its channel number.
    for (int shot = 1; shot <= 3; ++shot) {
        for (int channel = 1; channel <= 4; ++channel) {
            TraceFixtures::SegyTrace trace;
            trace.words4 = { { 8, shot },          { 12, channel }, { 72, 1000 * shot },
                             { 80, 10 * channel }, { 180, shot },   { 184, channel } };
            trace.words2 = { { 70, 1 } };
            trace.samples = QVector<double>(8, channel);
            segy.traces.append(trace);
        }
    }
    const QString segyFile = m_home.filePath(QStringLiteral("field/shots.sgy"));
    QDir().mkpath(QFileInfo(segyFile).absolutePath());
    ASSERT_TRUE(segy.write(segyFile));

    QString createdTitle;
    int records = -1;
    bool reopened = false;
    const int code = run(&acceptWithServerAccount, [&](SSTable *window) {
        HubObjectManager *manager = HubObjectManager::instance();
        // The handler is registered before the action is triggered, because the trigger returns
        // only after the modal dialog has closed.
        whenModal<HubCreateProjectDialog>([](HubCreateProjectDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditName"))
                ->setText(QStringLiteral("North"));
            // Queued, so that this handler returns before the dialog accepts and closes.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        windowAction(QStringLiteral("New Project..."))->trigger();
        createdTitle = window->windowTitle();

        whenModal<HubImportDatasetsDialog>([&](HubImportDatasetsDialog *dialog) {
            dialog->findChild<SelectFilesWidget *>(QStringLiteral("pWidgetFiles"))
                ->addFiles({ segyFile });
            // The same button serves as Cancel during the import and as Close afterwards, so its
            // text tells when the import has ended. Events must keep running while waiting.
            auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("pPushButtonCancel"));
            dialog->findChild<QPushButton *>(QStringLiteral("pPushButtonImport"))->click();
            EXPECT_TRUE(processUntil([cancel] { return cancel->text() == "Close"; }));
            cancel->click();
        });
        windowAction(QStringLiteral("3D Survey..."))->trigger();

        // The id is kept from before closing, to prove that the recent entry opens the same
        // project and not another one.
        const int project = manager->currentProjectId();
        window->closeProject(project);
        // Called by hand because the menu is never really opened here; the recent list has to be
        // current before its first entry is triggered.
        window->projectMenuShown();
        for (QMenu *menu : window->findChildren<QMenu *>())
            if (menu->title() == QStringLiteral("Recent Projects"))
                menu->actions().first()->trigger();
        reopened = manager->currentProjectId() == project;
        // The dataset carries the file's base name, so shots.sgy is looked up as "shots". The
        // pointer is tested before isOpen() because the lookup may find nothing.
        HubObject *dataset = manager->object(DBNameSpace::Survey, QStringLiteral("shots"), project);
        reopened = reopened && dataset && dataset->isOpen();
        records = SSAttributesManager::instance(QString())->recordCount(false);
        window->close();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(createdTitle,
              QStringLiteral("Project 'North' - Database Path '%1' - Velmora QC").arg(homeData()));
    EXPECT_TRUE(reopened);
    EXPECT_EQ(records, 3);
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
    // The caller owns the returned settings object, hence the scoped pointer.
    const QScopedPointer<QSettings> settings(SSStartup::programSettings());
    // Exactly one entry is expected: opening the project again must not list it twice.
    EXPECT_EQ(settings->value(QStringLiteral("SpreadSheet/RecentProjects")).toStringList(),
              QStringList(SSRecentProjects::key(homeData(), QStringLiteral("North"))));
}

} // namespace
