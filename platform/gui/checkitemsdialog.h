#ifndef CHECKITEMSDIALOG_H
#define CHECKITEMSDIALOG_H

#include "gui_global.h"

#include <QDialog>
#include <QIcon>

class QListWidget;

// A modal list of checkable items.
class GUI_EXPORT CheckItemsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CheckItemsDialog(QWidget *parent = nullptr);

    void setItems(const QStringList &texts, const QList<bool> &checks = QList<bool>(),
                  const QList<QIcon> &icons = QList<QIcon>());
    void addItem(const QString &text, const QIcon &icon = QIcon(), bool checked = false);
    int count() const;
    QString itemText(int index) const;
    bool isItemChecked(int index) const;
    void setItemChecked(int index, bool checked);
    // Indexes of the checked items, in the order they were added.
    QList<int> checkedItems() const;

    QListWidget *listWidget() const;

private:
    QListWidget *m_list;
};

#endif // CHECKITEMSDIALOG_H
