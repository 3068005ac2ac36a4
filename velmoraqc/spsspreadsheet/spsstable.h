#ifndef SPSSTABLE_H
#define SPSSTABLE_H

#include "spsssnamespace.h"

#include <QMainWindow>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QComboBox;
class QTabWidget;
class SpsSSTableWidget;
struct SpsSSTablePrivate;

namespace Ui {
class SpsSSTable;
}

// The SPS spreadsheet: the R, S and X tables of one SPS object of the open project in three
// tabs, browsed with sorting or edited with undo per table. Leaving the editing keeps the edits
// (rebuilding the project's point files) or undoes them all.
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
    int spsObjectId() const;

signals:
    void closed();
    void fileWidgetActivated(SpsSSNameSpace::FileType fileType, const QStringList &words,
                             const QVector<QVariant> &values);
    void filesRebuilt();

public slots:
    // Ends the editing, asking about the edits, so that none stay pending.
    void save();
    void actionEditSpsToggled(bool on);
    void actionInsertRowBeforeCurrentTriggered();
    void actionInsertRowAfterCurrentTriggered();
    void actionUndoTriggered();
    void actionRedoTriggered();
    void actionGeometryAssigmentTriggered();
    void actionSortToggled(bool on);
    void comboBoxSpsNameChanged(const QString &text);
    void tabWidgetChanged(int index);
    void widgetFileCurrentRowChanged();
    void undoTextChanged(const QString &text);
    void redoTextChanged(const QString &text);
    void objectOpened(int objId);
    void objectClosed(int objId);
    void objectUpdated(int objId);
    void objectRemoved(int objId);

private:
    // Lists the enabled SPS objects under the project and makes the named one current.
    void fillComboBox(int projectId, bool clear, const QString &current);
    void enableRowActions();
    void loadSpreadsheetSettings();
    void saveSpreadsheetSettings();
    // Rebuilds the point files of the project's SPS objects; false when one failed.
    bool rebuildFiles();
    void undoEdits();
    bool canUndo() const;

    Ui::SpsSSTable *ui;
    SpsSSTablePrivate *d;
};

#endif // SPSSTABLE_H
