#ifndef SPSSTABLE_H
#define SPSSTABLE_H

#include "spsssnamespace.h"

#include <QMainWindow>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QComboBox;
class QContextMenuEvent;
class QTabWidget;
class SpsSSTableWidget;
struct SpsSSTablePrivate;

namespace Ui {
class SpsSSTable;
}

// The SPS spreadsheet: the R, S and X tables of one SPS object of the open project in three
// tabs, browsed with sorting or edited with undo per table. Leaving the editing keeps the edits
// (rebuilding the project's point files) or undoes them all. While the tables are edited, the
// object manager's notices that would show another object or reload the tables wait until the
// editing ends.
class SpsSSTable : public QMainWindow
{
    Q_OBJECT

public:
    explicit SpsSSTable(QWidget *parent = nullptr);
    ~SpsSSTable() override;

    bool isSortEnabled() const;
    QComboBox *comboBoxSpsName() const;
    QTabWidget *tabWidget() const;
    // The table of file type 0, 1 or 2; null for any other value.
    SpsSSTableWidget *fileWidget(int fileType) const;
    // The SPS object the name box shows; -1 when none.
    int spsObjectId() const;

signals:
    void closed();
    void fileWidgetActivated(SpsSSNameSpace::FileType fileType, const QStringList &words,
                             const QVector<QVariant> &values);
    void filesRebuilt();

public slots:
    // Ends the editing, asking about the edits, so that none stay pending. False when the
    // question was cancelled or a kept edit could not be rebuilt: the editing goes on with its
    // edits.
    bool save();
    void actionEditSpsToggled(bool on);
    void actionInsertRowBeforeCurrentTriggered();
    void actionInsertRowAfterCurrentTriggered();
    void actionUndoTriggered();
    void actionRedoTriggered();
    void actionGeometryAssigmentTriggered();
    void actionSortToggled(bool on);
    void menuToolBarsShown();
    void actionAlwaysOnTopToggled(bool on);
    void actionSettingsTriggered();
    void actionSpsSpreadSheetHelpTriggered();
    void actionAboutTriggered();
    void actionHelpContentsTriggered();
    void comboBoxSpsNameChanged(const QString &text);
    void tabWidgetChanged(int index);
    void widgetFileCurrentRowChanged();
    void undoTextChanged(const QString &text);
    void redoTextChanged(const QString &text);
    void objectOpened(int objId);
    void objectClosed(int objId);
    void objectUpdated(int objId);
    void objectRemoved(int objId);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum Notice { Opened, Closed, Updated, Removed };

    // Lists the enabled SPS objects under the project and makes the named one current; when
    // it is not listed, the shown object stays current if listed, else the tables are emptied.
    void fillComboBox(int projectId, bool clear, const QString &current);
    // No object shown: the tables drop their files and rows.
    void clearTables();
    // While editing, keeps a notice that would change the tables for the end of the editing;
    // one that takes the shown object away ends the editing at once. True when kept.
    bool deferNotice(Notice notice, int objId);
    bool takesShownObject(Notice notice, int objId) const;
    void applyNotice(Notice notice, int objId);
    void applyPendingNotices();
    // The editing ends without asking: the files the edits went to are gone.
    void abandonEditing();
    // Asks about the edits and keeps or undoes them; false when the question was cancelled or
    // the rebuild failed, and the editing goes on.
    bool leaveEditing();
    // Back into editing after leaving it was refused, the edits still on their stacks.
    void resumeEditing();
    void setEditModes(bool editing);
    void restoreWindowSettings();
    void saveWindowSettings();
    void enableRowActions();
    // The table settings stored under the project; one that cannot be read is said so and left
    // as it is stored, also by the save when the project closes.
    void loadSpreadsheetSettings(int projectId);
    void saveSpreadsheetSettings(int projectId);
    // Rebuilds the point files of the project's SPS objects; false when one failed.
    bool rebuildFiles();
    void undoEdits();
    bool canUndo() const;

    Ui::SpsSSTable *ui;
    SpsSSTablePrivate *d;
};

#endif // SPSSTABLE_H
