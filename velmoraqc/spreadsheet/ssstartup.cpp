#include "ssstartup.h"
#include "signindialog.h"
#include "sstable.h"

#include <aboutdialog.h>
#include <dbmanagerremoteimplementation.h>
#include <dbnetworkclient.h>
#include <guinamespace.h>
#include <hubobjectmanager.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPixmapCache>
#include <QScopedPointer>
#include <QSettings>
#include <QSplashScreen>
#include <QTranslator>

const char *const SSStartup::russianTranslations[] = { "velmoraqc_ru.qm", "attributes_ru.qm",
                                                       "projstore_ru.qm", "executor_ru.qm",
                                                       "gui_ru.qm",       "qt_ru.qm",
                                                       "sps_ru.qm" };
const int SSStartup::russianTranslationCount = 7;

namespace {

QVariant readSetting(const QString &key, const QVariant &fallback)
{
    const QScopedPointer<QSettings> settings(SSStartup::programSettings());
    return settings->value(key, fallback);
}

void writeSetting(const QString &key, const QVariant &value)
{
    const QScopedPointer<QSettings> settings(SSStartup::programSettings());
    settings->setValue(key, value);
}

// Qt's own Russian texts come with Qt when the program has no copy of its own.
QString translationFile(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    if (name == QLatin1String("qt_ru.qm") && !QFileInfo::exists(path))
        return QDir(QLibraryInfo::location(QLibraryInfo::TranslationsPath)).filePath(name);
    return path;
}

DBManagerImplementation *serverStore(DBManager *manager)
{
    return new DBManagerRemoteImplementation(manager);
}

void stopClient()
{
    DBNetworkClient::instance()->stop();
    DBNetworkClient::deleteInstance();
}

// A hundred times Qt's own limit, the one found at the first run: a start-up run again in the
// same process (as the tests run it) sets the same limit instead of multiplying it past an int.
void enlargePixmapCache()
{
    static const int defaultLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(defaultLimit * 100);
}

} // namespace

QSettings *SSStartup::programSettings()
{
    return new QSettings(QSettings::IniFormat, QSettings::UserScope,
                         GuiNameSpace::organizationName(), GuiNameSpace::settingsFileName());
}

QSettings *SSStartup::spreadSheetSettings()
{
    QSettings *settings = programSettings();
    settings->beginGroup(QStringLiteral("SpreadSheet"));
    return settings;
}

QString SSStartup::translationsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../translations/");
}

int SSStartup::loadTranslators(const QString &folder)
{
    const int language = readSetting(QStringLiteral("Language"), 1).toInt();
    if (language != 2)
        return language;
    for (int i = 0; i < russianTranslationCount; ++i) {
        // A missing file leaves its translator empty: the texts stay English.
        auto *translator = new QTranslator(QCoreApplication::instance());
        translator->load(translationFile(folder, QLatin1String(russianTranslations[i])));
        QCoreApplication::installTranslator(translator);
    }
    return language;
}

void SSStartup::saveLanguage(int language)
{
    writeSetting(QStringLiteral("Language"), language);
}

void SSStartup::installServerStore()
{
    HubObjectManager::setImplementationFactory(serverStore);
}

void SSStartup::loadDatabasePath()
{
    installServerStore();
    const QString fallback =
        QDir::toNativeSeparators(QDir::home().filePath(QStringLiteral("data")));
    HubObjectManager::instance(QString())->setDatabasePath(
        readSetting(QStringLiteral("DatabasePath"), fallback).toString());
}

void SSStartup::saveDatabasePath()
{
    writeSetting(QStringLiteral("DatabasePath"), HubObjectManager::instance()->databasePath());
}

bool SSStartup::isFirstRun()
{
    const bool firstRun = readSetting(QStringLiteral("FirstRun"), true).toBool();
    writeSetting(QStringLiteral("FirstRun"), false);
    return firstRun;
}

void SSStartup::setApplicationStyleSheet()
{
    qApp->setStyleSheet(QStringLiteral("QHeaderView { font: bold; } QTabBar { font: bold; }"));
}

int SSStartup::run()
{
    const int language = loadTranslators();
    // Unreachable servers are the client's to bound; the dialog shows either way.
    DBNetworkClient::instance()->start(true);

    SignInDialog signIn;
    if (signIn.exec() != QDialog::Accepted) {
        stopClient();
        return 0;
    }
    loadDatabasePath();
    HubObjectManager *manager = HubObjectManager::instance();
    manager->setLogin(DBNetworkClient::instance()->login());
    if (isFirstRun())
        QDir().mkpath(manager->databasePath());
    if (!SSTable::checkDatabasePath(manager->databasePath(), nullptr)) {
        HubObjectManager::deleteInstance();
        stopClient();
        return 0;
    }

    QApplication::setOverrideCursor(Qt::BusyCursor);
    enlargePixmapCache();
    QSplashScreen splash(AboutDialog::splashPixmap());
    splash.show();
    QCoreApplication::processEvents();
    setApplicationStyleSheet();
    SSTable *window = SSTable::instance();
    window->setLanguage(language);
    QApplication::setActiveWindow(window);
    window->show();
    splash.finish(window);
    QApplication::restoreOverrideCursor();

    // The splash screen runs events while it waits for the window: a window closed then has
    // already asked to quit, and a loop started after that would never end.
    const int code = window->isVisible() ? QCoreApplication::exec() : 0;

    saveDatabasePath();
    saveLanguage(SSTable::instance()->language());
    SSTable::deleteInstance();
    HubObjectManager::deleteInstance();
    stopClient();
    return code;
}
