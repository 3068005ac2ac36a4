#ifndef SSTABLE_H
#define SSTABLE_H

#include <QMainWindow>

class QContextMenuEvent;
class StatusBar;
struct SSTablePrivate;

// The program's main window, one per process.
class SSTable : public QMainWindow
{
    Q_OBJECT

public:
    static SSTable *instance();
    static void deleteInstance();
    // Whether the window exists now (without creating it).
    static bool exists();

    // Closes the project database, confirms the folder with the user's help, sets it and opens
    // the database there. False on an empty path or when the user gives up.
    static bool checkDatabasePath(const QString &path, QWidget *parent);

    // 1 English, 2 Russian; any other value changes nothing. Shows no restart warning.
    void setLanguage(int language);
    // 1 English, 2 Russian, 0 neither.
    int language() const;

    StatusBar *statusBarWidget() const;

public slots:
    void databasePathTriggered();
    void toolBarsMenuShown();
    void stayOnTopTriggered(bool on);
    void languageTriggered(bool checked);
    void aboutTriggered();
    void databaseFailed();
    void updateTitle();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    explicit SSTable(QWidget *parent = nullptr);
    ~SSTable() override;

    void init();
    void createActions();
    void createMenus();
    void createCentralWidget();
    void createStatusBar();
    void createConnections();
    void disconnectStores();
    void restoreWindowState();
    void saveWindowState() const;

    SSTablePrivate *d;
    static SSTable *s_instance;
};

#endif // SSTABLE_H
