#ifndef HELPPROCESS_H
#define HELPPROCESS_H

#include <QObject>
#include <functional>

class QProcess;
class QTimer;

// The one holder of the help viewer (Qt Assistant) for the whole program. The first page
// request starts the viewer with the collection of the interface language; every request tells
// the running viewer which page to show, through its standard input.
//
// While the viewer starts it takes the first command it is sent and drops the others, and it
// tells nobody when it is up: requests made in its start-up time wait, and the last of them is
// sent when that time is over.
class HelpProcess : public QObject
{
    Q_OBJECT

public:
    static HelpProcess *instance();
    // Ends the viewer and destroys the holder; a later instance() makes a new one.
    static void close();
    static void deleteInstance();

    // The interface language number (1 English, 2 Russian, 0 neither). The main window
    // registers it; without a source the language is 0.
    static void setLanguageSource(const std::function<int()> &source);
    // The viewer program; Qt's own assistant by default.
    static void setProgram(const QString &program);
    static QString program();
    // How long after its start the viewer is taken to read its commands; a negative value puts
    // the default back.
    static void setStartupMsecs(int msecs);
    // The namespace the help collection is built under.
    static QString helpNamespace();
    // "Eng", "Rus" or empty.
    static QString languageFolderCode(int language);
    // The collection file for a language folder code in lower case.
    static QString collectionFile(const QString &lang);
    // Whether the collection of the language (1 English, 2 Russian) is there: the collections
    // are built apart from the program.
    static bool hasCollection(int language);

    // A page path relative to the language folder, e.g. "index.html".
    void showPage(const QString &page);
    QProcess *process() const;

private:
    HelpProcess();
    ~HelpProcess() override;

    void start(int language);
    void sendPending();

    QProcess *m_process;
    QTimer *m_startup;
    QByteArray m_pending;
};

#endif // HELPPROCESS_H
