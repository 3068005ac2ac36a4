/*
 * Starts and ends the whole program several times to check the language setting. Each run writes
 * the language to the settings, starts the program, lets a callback work with the main window,
 * then closes it and removes the translators. The tests compare what the runs leave behind: menu
 * titles, the contents of a project and the stored setting. Whatever depends on live windows or
 * installed translators is therefore copied out inside the callback, because both are gone when
 * the run returns.
 */
#include "startuprun.h"

#include <hubbody.h>
#include <hubcreateprojectdialog.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <mvview.h>
#include <signindialog.h>
#include <spsstable.h>
#include <sstable.h>
#include <tddisplay.h>

#include <QAction>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>

namespace {

// One character from U+0400 to U+04FF is enough, so a text that mixes Latin and Russian letters
// counts as Russian.
bool hasCyrillic(const QString &text)
{
    return text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

// Returns the first top-level widget of the class, hidden ones included, or null when there is
// none.
template<typename Window> Window *moduleWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    return nullptr;
}

// A null window gives an empty list, which the test then reports as a window without menus.
QStringList menuTitles(QMainWindow *window)
{
    QStringList titles;
    if (window)
        for (QAction *action : window->menuBar()->actions())
            titles << action->text();
    return titles;
}

// The menu bars of the main window and of its three module windows, by window.
QMap<QString, QStringList> everyMenuBar(SSTable *window)
{
    return { { QStringLiteral("main window"), menuTitles(window) },
             { QStringLiteral("trace display"), menuTitles(moduleWindow<TDDisplay>()) },
             { QStringLiteral("map view"), menuTitles(moduleWindow<MVView>()) },
             { QStringLiteral("SPS editor"), menuTitles(moduleWindow<SpsSSTable>()) } };
}

// What a project keeps: its objects by type and name, and the text of each body.
QMap<QString, QString> projectContents(int projectId)
{
    QMap<QString, QString> contents;
    HubObjectManager *manager = HubObjectManager::instance();
    for (HubObject *object :
         manager->objects(DBNameSpace::AllTypes, projectId, DBNameSpace::AnyState)) {
        // The type's number and the name form the key, so a window of type 128 named W1 becomes
        // "128 W1". An object that is not a body is kept with an empty text, which makes its
        // presence comparable too.
        const QString key = QStringLiteral("%1 %2").arg(object->typeId()).arg(object->name());
        auto *body = dynamic_cast<HubBody *>(object);
        contents.insert(key, body ? body->data() : QString());
    }
    return contents;
}

void createProject(const QString &name)
{
    // Registered before the action is triggered, so that the handler is ready when the dialog
    // opens.
    whenModal<HubCreateProjectDialog>([name](HubCreateProjectDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditName"))->setText(name);
        // Queued, so the dialog is accepted from the event loop after this handler has returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    windowAction(SSTable::tr("New Project..."))->trigger();
}

// The module windows keep a project's settings only when they have been shown with it.
void showModuleWindows()
{
    windowAction(SSTable::tr("Trace Display"))->trigger();
    windowAction(SSTable::tr("Map View"))->trigger();
}

} // namespace

// The environment outlives the single runs, which lets one run find the projects and settings that
// an earlier one stored.
class LanguageStartup : public StartupRun
{
protected:
    // Runs the program in the language, calling the action with the shown main window, which
    // is closed after it.
    void runIn(int language, const std::function<void(SSTable *)> &action)
    {
        // Written before the start, because the program takes its language from the settings as it
        // starts. In these tests 1 is English and 2 is Russian.
        setProgramSetting(QStringLiteral("Language"), language);
        // The callback closes the window itself, so a test's action need not do so to end the run.
        const int code = run(&acceptWithServerAccount, [&](SSTable *window) {
            action(window);
            window->close();
        });
        EXPECT_EQ(code, 0);
        // Translators belong to the application object and would otherwise still be at work in the
        // next run, which may use another language.
        removeTranslators();
    }

    // Runs the program in the language with the project opened, the module windows shown (so
    // they read its settings and write them back) and the project closed; what it then holds.
    bool reopen(int language, const QString &name, QMap<QString, QString> *contents)
    {
        // Stays false when the project is not found, and the contents are then left as they were.
        // Callers must check the result before they use them.
        bool opened = false;
        runIn(language, [&](SSTable *window) {
            HubObjectManager *manager = HubObjectManager::instance();
            HubObject *project = manager->object(DBNameSpace::Project, name, -1);
            if (!project)
                return;
            showModuleWindows();
            window->openProject(project->objectId());
            // Noted while the project is still open. The contents are read only after it has been
            // closed, so that they include what closing writes.
            opened = manager->currentProjectId() == project->objectId();
            window->closeProject(project->objectId());
            *contents = projectContents(project->objectId());
        });
        return opened;
    }

    // The keys of the program's settings file, which neither language may rename.
    QStringList settingsKeys() const
    {
        // Reads the file through a settings object of its own, apart from any the program uses.
        return QSettings(m_environment.programSettingsFile(), QSettings::IniFormat).allKeys();
    }
};

TEST_F(LanguageStartup, StoredLanguageTranslatesTheMenusOfEveryWindow)
{
    // Russian runs first, so the English run also shows that no translation is left over from the
    // run before it.
    const struct
    {
        int language;
        bool russian;
        const char *projectMenu;
    } cases[] = { { 2, true, "Проект" }, { 1, false, "Project" } };
    for (const auto &row : cases) {
        QMap<QString, QStringList> menus;
        // Neither language has this value, so the check fails if the action never runs.
        int shown = -1;
        runIn(row.language, [&](SSTable *window) {
            // The titles are copied while the windows exist.
            menus = everyMenuBar(window);
            shown = window->language();
        });
        EXPECT_EQ(shown, row.language);
        // A missing window or an empty menu bar gives an empty text here and a plain failure, not
        // an access out of range.
        EXPECT_EQ(menus.value(QStringLiteral("main window")).value(0).toStdString(),
                  row.projectMenu);
        // Works both ways: under Russian each title must contain Cyrillic, and under English none
        // may. Checking for empty lists first keeps a window without menus from passing.
        for (auto window = menus.cbegin(); window != menus.cend(); ++window) {
            EXPECT_FALSE(window.value().isEmpty()) << qPrintable(window.key());
            for (const QString &title : window.value())
                EXPECT_EQ(hasCyrillic(title), row.russian)
                    << "language " << row.language << ", " << qPrintable(window.key()) << " menu '"
                    << qPrintable(title) << "'";
        }
    }
}

// A project made in one language, then opened, shown and closed again first in the same
// language and then in the other: the second round leaves what the first one stored.
TEST_F(LanguageStartup, ProjectSavedInOneLanguageOpensInTheOtherUnchanged)
{
    const struct
    {
        int saved;
        int opened;
    } cases[] = { { 1, 2 }, { 2, 1 } };
    for (const auto &row : cases) {
        // Both cases share one database, so the name carries the language number: Project1 and
        // Project2.
        const QString name = QStringLiteral("Project%1").arg(row.saved);
        runIn(row.saved, [&](SSTable *window) {
            createProject(name);
            HubObjectManager *manager = HubObjectManager::instance();
            const int project = manager->currentProjectId();
            // A failed assertion leaves only this callback. The run still closes its window, and
            // the test goes on to the reopening below.
            ASSERT_GT(project, 0);
            // An object that is not a settings document, so the comparison covers more than
            // bodies.
            ASSERT_NE(manager->createObject(DBNameSpace::Window, QStringLiteral("W1"), project),
                      nullptr);
            showModuleWindows();
            window->closeProject(project);
        });
        QMap<QString, QString> saved;
        // The reference is taken after a round in the same language. Whatever opening and closing
        // alone may change is then already in it, and a later difference points to the language.
        ASSERT_TRUE(reopen(row.saved, name, &saved));
        const QStringList savedKeys = settingsKeys();
        QMap<QString, QString> opened;
        ASSERT_TRUE(reopen(row.opened, name, &opened));
        EXPECT_EQ(settingsKeys(), savedKeys) << "saved in " << row.saved;
        // These three checks make sure that the comparison has something to compare: the window
        // made above and the settings documents of two module windows.
        EXPECT_TRUE(saved.contains(QStringLiteral("128 W1"))) << "saved in " << row.saved;
        EXPECT_TRUE(saved.contains(QStringLiteral("2 TraceDisplaySettings")));
        EXPECT_TRUE(saved.contains(QStringLiteral("2 MapViewSettings")));
        // Comparing the keys first catches objects that were added, lost or renamed. The loop
        // below goes through the saved ones only and would not notice an additional object.
        EXPECT_EQ(opened.keys(), saved.keys()) << "saved in " << row.saved;
        for (auto body = saved.cbegin(); body != saved.cend(); ++body) {
            EXPECT_EQ(opened.value(body.key()).toStdString(), body.value().toStdString())
                << "saved in " << row.saved << ", opened in " << row.opened << ": "
                << qPrintable(body.key());
            // Holds for the project made under Russian as well, where translated words could have
            // been written into a document.
            EXPECT_FALSE(hasCyrillic(body.value())) << qPrintable(body.value());
        }
    }
}

TEST_F(LanguageStartup, SwitchingLanguageAsksForARestartAndIsKept)
{
    const struct
    {
        int started;
        const char *choice;
        int stored;
    } cases[] = { { 1, "Russian", 2 }, { 2, "English", 1 } };
    for (const auto &row : cases) {
        QString expected;
        runIn(row.started, [&](SSTable *) {
            // Translated inside the run, while its translators are installed. After the run the
            // same call would give the English text.
            expected = SSTable::tr("Please, restart application for change to take effect");
            // The menu shows the choice in the current language, so the action is looked up by its
            // translated text.
            windowAction(SSTable::tr(row.choice))->trigger();
        });
        ASSERT_EQ(m_environment.prompter.boxes.size(), 1) << "started in " << row.started;
        // Taken out of the list, so that the next case again expects exactly one box.
        const ScriptedPrompter::Box box = m_environment.prompter.boxes.takeFirst();
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.text, expected);
        // The notice uses the language the program was started in, not the one just chosen, as the
        // change waits for a restart.
        EXPECT_EQ(hasCyrillic(box.text), row.started == 2) << qPrintable(box.text);
        // The new choice must already be stored when the program ends: started with 1, choosing
        // Russian leaves 2.
        EXPECT_EQ(programSetting(QStringLiteral("Language")).toInt(), row.stored);
    }
}
