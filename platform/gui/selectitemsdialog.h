#ifndef SELECTITEMSDIALOG_H
#define SELECTITEMSDIALOG_H

#include "gui_global.h"

#include <QDialog>
#include <QIcon>

class QListWidget;

// A modal list to choose one item, or several with multi-selection.
class GUI_EXPORT SelectItemsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SelectItemsDialog(QWidget *parent = nullptr);

    void setItems(const QStringList &texts, const QList<QIcon> &icons = QList<QIcon>());
    void setMultiSelection(bool on);
    bool isMultiSelection() const;
    // Indexes of the selected items, ascending.
    QList<int> selectedItems() const;
    void setSelectedItems(const QList<int> &indexes);
    QString itemText(int index) const;
    int count() const;

    QListWidget *listWidget() const;

private:
    QListWidget *m_list;
};

#endif // SELECTITEMSDIALOG_H
