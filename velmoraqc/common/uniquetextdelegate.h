#ifndef UNIQUETEXTDELEGATE_H
#define UNIQUETEXTDELEGATE_H

#include "objectname.h"

#include <QItemDelegate>
#include <functional>

// In-place renaming: edits only items whose EditableRole is true, refuses the names of the
// item's siblings (and any other names it is given), offers the words used lately and admits only object-name characters. Every
// commit writes EditAcceptedRole: true when the new text was written.
class UniqueTextDelegate : public QItemDelegate
{
public:
    explicit UniqueTextDelegate(QObject *parent = nullptr);
    ~UniqueTextDelegate() override;

    void setPattern(const QString &pattern);
    QString pattern() const;
    // Names refused besides the siblings' (those of objects the view does not list), asked
    // for at each edit.
    void setRefusedNames(const std::function<QStringList()> &names);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    QStringList refused(const QModelIndex &index) const;

    QString m_pattern;
    std::function<QStringList()> m_refusedNames;
};

#endif // UNIQUETEXTDELEGATE_H
