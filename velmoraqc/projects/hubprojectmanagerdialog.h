#ifndef HUBPROJECTMANAGERDIALOG_H
#define HUBPROJECTMANAGERDIALOG_H

#include <QDialog>

class Ui_HubProjectManagerDialog;

// Lists the store's projects with their grouping keys; creates, renames in place and removes
// projects, writes one to an archive or makes one from an archive, and names the one to open.
// It opens and closes nothing itself: the export asks its owner through the signals.
class HubProjectManagerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HubProjectManagerDialog(QWidget *parent = nullptr);
    ~HubProjectManagerDialog() override;

signals:
    void openProject(int id);
    // The current project is closed while it is written to an archive, and opened again after.
    void closeProject(int id, bool clearAttributesTable);

private slots:
    void delegateCloseEditor();
    void tableWidgetItemSelectionChanged();
    void pushButtonNewClicked();
    void pushButtonOpenClicked();
    void pushButtonExportClicked();
    void pushButtonImportClicked();
    void pushButtonRemoveClicked();

private:
    void fillTable();
    // The project id of a row; item types are 1000 + id.
    int projectId(int row) const;
    // Closes the current project's databases before the project goes.
    static void closeDatabasesOf(int id);

    Ui_HubProjectManagerDialog *m_form;
};

#endif // HUBPROJECTMANAGERDIALOG_H
