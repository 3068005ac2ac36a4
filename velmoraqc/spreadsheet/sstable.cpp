#include "sstable.h"
#include "ssattributesmanager.h"

#include <aboutdialog.h>
#include <dbmanager.h>
#include <guinamespace.h>
#include <helpprocess.h>
#include <hubdbpathdialog.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <mvgeometryattributesmanager.h>
#include <prompter.h>
#include <statusbar.h>
#include <staysontopguard.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

struct SSTablePrivate
{
    QAction *pActionDatabasePath = nullptr;
    QAction *pActionExit = nullptr;
    QAction *pActionStayOnTop = nullptr;
    QAction *pActionEnglish = nullptr;
    QAction *pActionRussian = nullptr;
    QAction *pActionAbout = nullptr;
    QActionGroup *pLanguageGroup = nullptr;

    QMenu *pMenuToolBars = nullptr;
    QMenu *pMenuLanguage = nullptr;

    StatusBar *pStatusBar = nullptr;
    QWidget *pCentralWidget = nullptr;

    // The store may report several failures in a row; the program ends after the first.
    bool databaseFailed = false;
};

SSTable *SSTable::s_instance = nullptr;

namespace {

const QRect defaultGeometry(150, 150, 300, 300);

QSettings *windowSettings()
{
    auto *settings =
        new QSettings(QSettings::IniFormat, QSettings::UserScope, GuiNameSpace::organizationName(),
                      GuiNameSpace::settingsFileName());
    settings->beginGroup(QStringLiteral("SpreadSheet"));
    return settings;
}

QAction *createAction(QObject *parent, const QString &text, const QString &tip,
                      const QKeySequence &shortcut = QKeySequence(), bool checkable = false)
{
    auto *action = new QAction(text, parent);
    action->setShortcut(shortcut);
    const QString filledTip =
        shortcut.isEmpty() ? tip : tip.arg(shortcut.toString(QKeySequence::PortableText));
    action->setStatusTip(filledTip);
    action->setToolTip(filledTip);
    action->setCheckable(checkable);
    return action;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("SSTable", text);
}

enum DatabasePathChoice { Retry, BrowseNewLocation, Close };

// What the user wants after the folder proved missing or the database would not open there.
DatabasePathChoice askDatabasePath(const QString &problem, QWidget *parent)
{
    const QString text = problem + QStringLiteral("\n\n")
        + translated("Press 'Browse New Location' to browse the path.") + QStringLiteral("\n\n")
        + translated("Press 'Close' to close the application.");
    const int choice = Prompter::instance()->choose(
        parent, QMessageBox::Question, translated("Warning"), text,
        { translated("Retry"), translated("Browse New Location"), translated("Close") });
    switch (choice) {
    case 1:
        return BrowseNewLocation;
    case 2:
        return Close;
    default:
        return Retry;
    }
}

// Sets the folder and opens the database there; on a refusal the earlier path comes back and
// the store's error is returned. The failure relay is held back: the caller reports it.
bool openDatabaseAt(HubObjectManager *manager, const QString &folder, QString *error)
{
    const QString previous = manager->databasePath();
    manager->setDatabasePath(folder);
    const QSignalBlocker blocker(manager);
    if (manager->open())
        return true;
    *error = manager->dbManager()->lastError();
    manager->setDatabasePath(previous);
    return false;
}

} // namespace

SSTable *SSTable::instance()
{
    if (!s_instance)
        s_instance = new SSTable;
    return s_instance;
}

void SSTable::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool SSTable::exists()
{
    return s_instance;
}

bool SSTable::checkDatabasePath(const QString &path, QWidget *parent)
{
    HubObjectManager *manager = HubObjectManager::instance();
    if (manager->isOpen()) {
        manager->close();
        manager->clear();
    }
    if (path.isEmpty())
        return false;
    QString candidate = path;
    for (;;) {
        QString problem;
        QString error;
        if (!QFileInfo(candidate).isDir())
            problem = translated("The database path '%1' is not exist. Perhaps an external HDD is "
                                 "turned off or there is another problem. Please, correct the "
                                 "problem and press 'Retry'.")
                          .arg(QDir::toNativeSeparators(candidate));
        else if (openDatabaseAt(manager, candidate, &error))
            return true;
        else
            problem = translated("The project database at '%1' could not be opened: %2. Please, "
                                 "correct the problem and press 'Retry'.")
                          .arg(QDir::toNativeSeparators(candidate), error);
        switch (askDatabasePath(problem, parent)) {
        case Close:
            return false;
        case BrowseNewLocation: {
            const QString folder = Prompter::instance()->existingFolder(
                parent, translated("Select Database Path"), candidate);
            if (!folder.isEmpty())
                candidate = QDir::toNativeSeparators(folder);
            break;
        }
        case Retry:
            break;
        }
    }
}

SSTable::SSTable(QWidget *parent)
    : QMainWindow(parent)
    , d(nullptr)
{
    init();
}

SSTable::~SSTable()
{
    // Nothing may reach this window's slots while it comes apart.
    disconnectStores();
    saveWindowState();
    delete d;
    d = nullptr;
    SSAttributesManager::deleteInstance();
    MVGeometryAttributesManager::destroy();
    HelpProcess::close();
}

void SSTable::init()
{
    d = new SSTablePrivate;
    HelpProcess::instance();
    setWindowIcon(QIcon(QStringLiteral(":/velmoraqc.ico")));
    updateTitle();
    createActions();
    createMenus();
    createCentralWidget();
    createStatusBar();
    createConnections();
    restoreWindowState();
    setAnimated(false);
}

void SSTable::createActions()
{
    d->pActionDatabasePath = createAction(this, tr("Database Path..."), tr("Set Database Path"));
    d->pActionExit = createAction(this, tr("Exit"), tr("Exit (%1)"), QKeySequence(tr("Ctrl+X")));
    d->pActionStayOnTop =
        createAction(this, tr("Window Always on Top"), tr("Window Always on Top (%1)"),
                     QKeySequence(tr("Alt+T")), true);
    d->pActionEnglish =
        createAction(this, tr("English"), tr("Switch to English"), QKeySequence(), true);
    d->pActionRussian =
        createAction(this, tr("Russian"), tr("Switch to Russian"), QKeySequence(), true);
    d->pLanguageGroup = new QActionGroup(this);
    d->pLanguageGroup->addAction(d->pActionEnglish);
    d->pLanguageGroup->addAction(d->pActionRussian);
    d->pActionAbout = createAction(this, tr("About..."), tr("About"));
}

void SSTable::createMenus()
{
    QMenu *project = menuBar()->addMenu(tr("Project"));
    project->addAction(d->pActionDatabasePath);
    project->addSeparator();
    project->addAction(d->pActionExit);

    QMenu *view = menuBar()->addMenu(tr("View"));
    d->pMenuToolBars = new QMenu(tr("Tool Bars"), this);
    view->addMenu(d->pMenuToolBars);
    view->addSeparator();
    view->addAction(d->pActionStayOnTop);
    // The window's own actions are the tool bars' toggles; without tool bars there is nothing
    // to list.
    d->pMenuToolBars->menuAction()->setEnabled(!actions().isEmpty());

    QMenu *tools = menuBar()->addMenu(tr("Tools"));
    d->pMenuLanguage = new QMenu(tr("Language"), this);
    d->pMenuLanguage->addAction(d->pActionEnglish);
    d->pMenuLanguage->addAction(d->pActionRussian);
    tools->addMenu(d->pMenuLanguage);

    QMenu *help = menuBar()->addMenu(tr("Help"));
    help->addAction(d->pActionAbout);
}

// The container that the attributes table and its tab bar will fill.
void SSTable::createCentralWidget()
{
    d->pCentralWidget = new QWidget(this);
    auto *layout = new QVBoxLayout(d->pCentralWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(d->pCentralWidget);
    SSAttributesManager::instance(QString());
}

void SSTable::createStatusBar()
{
    d->pStatusBar = new StatusBar(this);
    setStatusBar(d->pStatusBar);
}

void SSTable::createConnections()
{
    connect(d->pActionDatabasePath, &QAction::triggered, this, &SSTable::databasePathTriggered);
    connect(d->pActionExit, &QAction::triggered, this, &QWidget::close);
    connect(d->pMenuToolBars, &QMenu::aboutToShow, this, &SSTable::toolBarsMenuShown);
    connect(d->pActionStayOnTop, &QAction::toggled, this, &SSTable::stayOnTopTriggered);
    connect(d->pActionEnglish, &QAction::toggled, this, &SSTable::languageTriggered);
    connect(d->pActionRussian, &QAction::toggled, this, &SSTable::languageTriggered);
    connect(d->pActionAbout, &QAction::triggered, this, &SSTable::aboutTriggered);
    connect(HubObjectManager::instance(), &HubObjectManager::failed, this,
            &SSTable::databaseFailed);
}

void SSTable::disconnectStores()
{
    disconnect(HubObjectManager::instance(), nullptr, this, nullptr);
    disconnect(SSAttributesManager::instance(QString()), nullptr, this, nullptr);
    disconnect(MVGeometryAttributesManager::instance(), nullptr, this, nullptr);
}

void SSTable::restoreWindowState()
{
    const QScopedPointer<QSettings> settings(windowSettings());
    restoreState(settings->value(QStringLiteral("MainWindow/State")).toByteArray(), 0);
    setGeometry(settings->value(QStringLiteral("MainWindow/Geometry"), defaultGeometry).toRect());
    if (settings->value(QStringLiteral("MainWindow/Maximized"), false).toBool())
        showMaximized();
    d->pActionStayOnTop->setChecked(
        settings->value(QStringLiteral("MainWindow/StayOnTop"), false).toBool());
}

void SSTable::saveWindowState() const
{
    const QScopedPointer<QSettings> settings(windowSettings());
    settings->setValue(QStringLiteral("MainWindow/State"), saveState(0));
    settings->setValue(QStringLiteral("MainWindow/Geometry"), geometry());
    settings->setValue(QStringLiteral("MainWindow/Maximized"), isMaximized());
    settings->setValue(QStringLiteral("MainWindow/StayOnTop"), d->pActionStayOnTop->isChecked());
}

void SSTable::setLanguage(int language)
{
    QAction *action = language == 1 ? d->pActionEnglish
        : language == 2             ? d->pActionRussian
                                    : nullptr;
    if (!action)
        return;
    disconnect(action, &QAction::toggled, this, &SSTable::languageTriggered);
    action->setChecked(true);
    connect(action, &QAction::toggled, this, &SSTable::languageTriggered);
}

int SSTable::language() const
{
    if (d->pActionEnglish->isChecked())
        return 1;
    return d->pActionRussian->isChecked() ? 2 : 0;
}

StatusBar *SSTable::statusBarWidget() const
{
    return d->pStatusBar;
}

// Moves the program to another database folder; giving the new folder up closes the window.
void SSTable::databasePathTriggered()
{
    StaysOnTopGuard guard(this);
    HubDBPathDialog dialog(HubObjectManager::instance()->databasePath(), this);
    dialog.setWindowTitle(tr("Select Database Path"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool relocated = checkDatabasePath(dialog.path(), nullptr);
    updateTitle();
    QApplication::restoreOverrideCursor();
    if (!relocated)
        close();
}

void SSTable::toolBarsMenuShown()
{
    d->pMenuToolBars->clear();
    d->pMenuToolBars->addActions(actions());
}

void SSTable::stayOnTopTriggered(bool on)
{
    setWindowFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint
                      : windowFlags() & ~Qt::WindowStaysOnTopHint);
    show();
}

void SSTable::languageTriggered(bool checked)
{
    if (!checked)
        return;
    StaysOnTopGuard guard(this);
    Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"),
                                 tr("Please, restart application for change to take effect"),
                                 { tr("OK") });
}

void SSTable::aboutTriggered()
{
    StaysOnTopGuard guard(this);
    AboutDialog dialog(this);
    dialog.exec();
}

// The store went away: release what holds files open without asking the store again, tell the
// user, and end the program with a failure code.
void SSTable::databaseFailed()
{
    if (d->databaseFailed)
        return;
    d->databaseFailed = true;
    SSAttributesManager::instance(QString())->close(false);
    MVGeometryAttributesManager::instance()->close();
    StaysOnTopGuard guard(this);
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                 HubObjectManager::instance()->dbManager()->lastError(),
                                 { tr("OK") });
    QCoreApplication::exit(1);
}

void SSTable::updateTitle()
{
    QString title = tr("Velmora QC");
    HubObjectManager *manager = HubObjectManager::instance();
    if (!manager->databasePath().isEmpty())
        title = tr("Database Path '%1' - %2").arg(manager->databasePath(), title);
    // Asking a closed store would report a failure.
    HubObject *project = manager->isOpen() ? manager->object(manager->currentProjectId()) : nullptr;
    if (project)
        title = tr("Project '%1' - %2").arg(project->name(), title);
    setWindowTitle(title);
}

void SSTable::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    d->pStatusBar->showFlashMessage(tr("Velmora QC is still closing. Please wait..."));
    setEnabled(false);
    QCoreApplication::processEvents();
    checkDatabasePath(QString(), nullptr);
    event->accept();
    QApplication::restoreOverrideCursor();
}

void SSTable::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    menu.addActions(actions());
    menu.exec(event->globalPos());
}
