#ifndef COLORDELEGATE_H
#define COLORDELEGATE_H

#include <QItemDelegate>

// Edits a colour cell with a colour combo box: the cell keeps the colour's name as its text
// and the colour as its decoration.
class ColorDelegate : public QItemDelegate
{
public:
    explicit ColorDelegate(QObject *parent = nullptr);
    ~ColorDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};

#endif // COLORDELEGATE_H
