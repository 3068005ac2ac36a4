#ifndef HUBSELECTOBJECTSDIALOG_H
#define HUBSELECTOBJECTSDIALOG_H

#include <QDialog>
#include <QScopedPointer>

struct HubSelectObjectsDialogPrivate;

// Lets the user tick objects of one project, grouped by type; all start ticked. Set the project
// and the mask of types, exec(), then read selectedObjects().
class HubSelectObjectsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HubSelectObjectsDialog(QWidget *parent = nullptr);
    ~HubSelectObjectsDialog() override;

    void setProjectId(int id);
    void setObjectTypes(int mask);
    // Fills the tree anew and runs the dialog.
    int exec() override;
    // The ids of the ticked object rows, in the order the rows were added.
    QList<int> selectedObjects() const;

private:
    QScopedPointer<HubSelectObjectsDialogPrivate> d;
};

#endif // HUBSELECTOBJECTSDIALOG_H
