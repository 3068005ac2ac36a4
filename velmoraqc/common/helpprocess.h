#ifndef HELPPROCESS_H
#define HELPPROCESS_H

#include <QObject>
#include <functional>

class QProcess;

// The one holder of the help viewer (Qt Assistant) for the whole program. The first page
// request starts the viewer with the collection of the interface language; every request tells
// the running viewer which page to show, through its standard input.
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

    QProcess *m_process;
};

#endif // HELPPROCESS_H
