#ifndef SSSTARTUP_H
#define SSSTARTUP_H

#include <QString>

class QSettings;
class SignInDialog;

// The program's start-up and shut-down, step by step, so that a test can run them with its own
// application object. Every setting is read or written through a settings object opened for
// that one access.
class SSStartup
{
public:
    // A new object on the program settings file, for one access; the caller deletes it.
    static QSettings *programSettings();
    // The same, opened on the main window's group "SpreadSheet".
    static QSettings *spreadSheetSettings();
    // The folder next to the program's that holds the translation files.
    static QString translationsFolder();
    // Reads "Language" (1 when absent); for 2 installs the program's Russian translators from
    // the folder, in order. Returns the value read.
    static int loadTranslators(const QString &folder = translationsFolder());
    static void saveLanguage(int language);
    // Makes the object manager store its projects through the project-database server.
    static void installServerStore();
    // Creates the object manager with the stored database path ("data" in the home folder when
    // none is stored).
    static void loadDatabasePath();
    static void saveDatabasePath();
    // Reads "FirstRun" (true when absent) and writes false.
    static bool isFirstRun();
    static void setApplicationStyleSheet();

    // Everything after the single-instance guard: the client, the sign-in, the database path,
    // the main window, the event loop and the shut-down. 0 after an early end, else the event
    // loop's code.
    static int run();

    // The translation files installed for Russian, in installation order.
    static const char *const russianTranslations[];
    static const int russianTranslationCount;
};

#endif // SSSTARTUP_H
