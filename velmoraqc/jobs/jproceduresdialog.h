#ifndef JPROCEDURESDIALOG_H
#define JPROCEDURESDIALOG_H

#include "jprocedures.h"

#include <QDialog>
#include <functional>

class JProcedureParametersDialog;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The job editor: composes the ordered list of procedures from a tree of templates. While open
// it owns the procedures of its list; the caller takes the remaining ones with procedures() and
// deletes them.
class JProceduresDialog : public QDialog
{
    Q_OBJECT

public:
    // Runs the modal parameters dialog; replaceable so that tests can answer it.
    using ParametersDialogRunner = std::function<int(JProcedureParametersDialog *)>;

    explicit JProceduresDialog(QWidget *parent = nullptr);
    ~JProceduresDialog() override;

    // Deletes the procedures held so far and takes those of the list.
    void setProcedures(const JProcedures &procedures);
    // The list; the procedures are shared with the dialog.
    JProcedures procedures() const;

    void setParametersDialogRunner(const ParametersDialogRunner &runner);

private slots:
    void buttonParametersClicked();
    void buttonRemoveClicked();
    void buttonClearClicked();
    void buttonUpClicked();
    void buttonDownClicked();
    void buttonAddClicked();
    void buttonResetClicked();
    void listWidgetJobCurrentItemChanged();
    void treeWidgetTemplatesCurrentItemChanged();

private:
    void setupForm();
    void buildTemplates();
    void swapWithNeighbour(int offset);
    void reselectRow(int row);

    struct Private;
    Private *d;
};

#endif // JPROCEDURESDIALOG_H
