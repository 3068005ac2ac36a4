#ifndef NULLDELEGATE_H
#define NULLDELEGATE_H

#include <QItemDelegate>

// Opens no editor: the column is read-only whatever the model allows.
class NullDelegate : public QItemDelegate
{
public:
    explicit NullDelegate(QObject *parent = nullptr);
    ~NullDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};

#endif // NULLDELEGATE_H
