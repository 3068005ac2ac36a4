// Starting in Russian against starting in English, in one run: installing the program's
// translators and building the main window with its module windows, off screen.
//   bench_startup_language [--tiny]
// The translation files are read from the folder the program reads them from, beside bin/.
#include "benchlocalstore.h"
#include "benchoffscreen.h"
#include "benchratio.h"

#include <hubobjectmanager.h>
#include <ssstartup.h>
#include <sstable.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

void removeTranslators()
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// One start in the language as the program makes it: the stored setting read, its
// translators installed, the main window built (its module windows with it) and shown; then
// all of it taken down again.
void start(int language)
{
    SSStartup::saveLanguage(language);
    const int loaded = SSStartup::loadTranslators();
    SSTable *window = SSTable::instance();
    window->setLanguage(loaded);
    window->show();
    QCoreApplication::processEvents();
    SSTable::deleteInstance();
    // What the windows left for later deletion goes now, not into the next round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    removeTranslators();
}

int missingTranslations()
{
    int missing = 0;
    for (int i = 0; i < SSStartup::russianTranslationCount; ++i) {
        const QString path =
            QDir(SSStartup::translationsFolder()).filePath(SSStartup::russianTranslations[i]);
        if (!QFileInfo::exists(path)) {
            std::printf("missing %s: its texts stay English\n", qPrintable(path));
            ++missing;
        }
    }
    return missing;
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    const bool tiny = argc > 1 && std::strcmp(argv[1], "--tiny") == 0;
    const int rounds = tiny ? 1 : 20;

    QTemporaryDir dir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
    HubObjectManager::setImplementationFactory(benchLocalStore);
    HubObjectManager *manager = HubObjectManager::instance(dir.filePath("db"));
    QDir().mkpath(manager->databasePath());
    manager->open();
    missingTranslations();

    // The first start of each pays for fonts, icons and plugins.
    start(1);
    start(2);
    // Rounds alternate, so that a change of the machine's load meets both languages alike.
    double english = 1e300;
    double russian = 1e300;
    for (int round = 0; round < rounds; ++round) {
        english = std::min(english, bestOfMs(1, [] { start(1); }));
        russian = std::min(russian, bestOfMs(1, [] { start(2); }));
    }
    reportRatio("start in Russian against English", russian * 1e-3, english * 1e-3, 1.1);

    HubObjectManager::deleteInstance();
    return 0;
}
