#ifndef SSTABLE_H
#define SSTABLE_H

#include "sskeysdata.h"
#include "sstablesettings.h"

#include <QMainWindow>
#include <QMessageBox>

class AttributesFormat;
class ExeAbstractExecutor;
class QContextMenuEvent;
class QProgressDialog;
class SSAttributesTableWidget;
class SSRealTimeMonitor;
class SSRealTimeMonitoringParameters;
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
    SSAttributesTableWidget *tableWidget() const;
    // Checks or unchecks "Put Down Defected Records" without its signal and applies it.
    void setPutDownUnqualified(bool on);
    // Creates the record-choice (0) and marking (1) modes and activates the first. Called once.
    static void createEditModes(SSAttributesTableWidget *table, StatusBar *statusBar);
    // The recent projects, most recent first.
    QStringList recentProjects() const;

    // A new progress dialog of a job kind (0 export, 1 calculation, 2 inspection, 3 statistics,
    // 4 table rebuilding, 5 cleaning), parented to the window and wired to its job thread; the
    // caller deletes it. Null for any other kind.
    QProgressDialog *createProgressDialog(int kind);
    bool isApplyProcessingChecked() const;
    SSTableSettings tableSettings() const;
    SSRealTimeMonitoringParameters realTimeMonitoringParameters() const;
    SSRealTimeMonitor *realTimeMonitor() const;
    // The open project's spreadsheet settings, applied when it opens and stored when it closes.
    void readSettings();
    void writeSettings();

public slots:
    // Opens the project; the caller has closed the open one.
    void openProject(int id);
    void closeProject(int id, bool clearTable = true);
    void newTriggered();
    void openTriggered();
    void projectsManagingTriggered();
    void addObjectTriggered();
    void objectsManagingTriggered();
    void remapsTriggered();
    void databasePathTriggered();
    void exportToArchiveTriggered();
    void exportToTextFileTriggered();
    void importFromArchiveTriggered();
    void projectMenuShown();
    void addObjectMenuShown();
    void addObjectMenuHidden();
    void recentMenuTriggered(QAction *action);
    void unqualifiedTriggered(bool checked);
    void calculateTriggered();
    // From row 0 or from the stored resume row.
    void resumeCalculationTriggered(bool resume);
    void resumeCalculationTriggered();
    void calculateForActivePatternTriggered();
    void applyProcessingTriggered(bool checked);
    void attributesParametersTriggered();
    void addAttributeTriggered();
    void statisticsTriggered();
    void separateFilesTriggered(bool on);
    void putDownUnqualifiedTriggered(bool on);
    void toolBarsMenuShown();
    void tableConfigurationTriggered();
    void indexingKeysTriggered();
    void stayOnTopTriggered(bool on);
    void languageTriggered(bool checked);
    void traceDisplayTriggered(bool checked);
    void mapViewTriggered(bool checked);
    void spsSpreadSheetTriggered(bool checked);
    void helpContentsTriggered();
    void spreadSheetHelpTriggered();
    void technicalSupportTriggered();
    void aboutTriggered();
    void tabBarChanged(int index);
    void attributesCleared();
    void attributesCalculationPaused();
    void activateSeismogram(int objId, SSKeysData keys);
    void activatePreviousSeismogram();
    void activateNextSeismogram();
    void objectCreated(int id);
    void aboutToRemoveObject(int id);
    void objectRemoved(int id);
    void objectUpdated(int id);
    void objectOpened(int id);
    void objectClosed(int id);
    void databaseFailed();
    void seismogramActivated();
    void projectOpened();
    void projectClosed();
    void updateTitle();
    void updateOpenProjectActionState();
    void updateResumeCalculationActionState();
    // "SPS Editor" is enabled while an enabled SPS object of the project is open; otherwise
    // the SPS spreadsheet is closed.
    void updatepSpsSpreadSheetActionState();

    // Real-time monitoring.
    void realTimeMonitoringTriggered(bool on);
    void realTimeMonitoringParametersTriggered();
    void realTimeMonitorWarning(const QString &message);
    void realTimeMonitorError(const QString &message);
    void realTimeMonitorIdle();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    explicit SSTable(QWidget *parent = nullptr);
    ~SSTable() override;

    void init();
    void createActions();
    void createMenus();
    void createToolBars();
    void createCentralWidget();
    void createModuleWindows();
    void createStatusBar();
    void createConnections();
    void disconnectStores();
    void restoreWindowState();
    void saveWindowState() const;

    // The enabled states that follow whether a project is open.
    void applyProjectActionStates(bool opened);
    // Leaves the marking mode for the record choice (before a record is activated elsewhere).
    void leaveMarkingMode();
    // The module windows save or discard their pending edits before the project changes.
    // False when a module window's user chose to go on editing: the caller stops.
    bool concludeModuleEdits();
    // Closes the open project and opens that one, under the busy cursor.
    void switchProject(int id);
    bool moveDatabase(const QString &path);
    // Asks about a child whose files are missing, or about the project's own files. False
    // when the project is not to be opened.
    bool testFiles(int projectId, QList<int> *removals);
    void readProjectNames();
    void clearWindowDependencies(int windowId);
    void cleanAttributes(int projectId, const QStringList &names);
    // Re-lays every dataset's attribute file from the old table format to the store's.
    void rebuildAttributesTable(const AttributesFormat &oldFormat);
    // Runs the job under the progress dialog of its kind and waits for it; a failure shows the
    // job's errors, or failure when it gave none. False on a failure.
    bool runJob(ExeAbstractExecutor *job, int kind, const QString &failure = QString());
    void showJobErrors(const QString &title, const QString &failure);
    // The check list of the attributes to calculate and, for invalid parameters, the check
    // dialog; false when the user gave up. format: the table format the calculator reads.
    bool chooseAttributes(AttributesFormat *format);
    void setCalculator(const AttributesFormat &format, int startRow, int rowCount);
    QString recentKey(const QString &name) const;
    void connectActiveTrace();
    // The map's SPS modes choose the spreadsheet's rows.
    void connectSpsPicks();
    // The spreadsheet's rows, edits and rebuilt files reach the map.
    void connectSpsSpreadSheet();
    void connectMonitor();
    void reportMonitorStop(QMessageBox::Icon icon, const QString &title, const QString &message);
    void uncheckMonitoring();
    void lockForMonitoring(bool locked);
    void stopMonitorSilently();
    // Monitoring is on, or a file taken in before it went off is still in work: the project
    // must not change, and closing asks first.
    bool isMonitoring() const;
    // Switches monitoring off and stops the file in work at a finished stage, before the
    // stores it writes to close.
    void endMonitoring();

    SSTablePrivate *d;
    static SSTable *s_instance;
};

#endif // SSTABLE_H
