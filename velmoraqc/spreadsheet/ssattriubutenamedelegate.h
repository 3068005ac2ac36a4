#ifndef SSATTRIUBUTENAMEDELEGATE_H
#define SSATTRIUBUTENAMEDELEGATE_H

#include "attributeword.h"

#include <QItemDelegate>

class AttributesFormat;
class NegativeLineEdit;

// Renames an attribute word in place. The name item carries the short name (Qt::UserRole),
// the display name (+1) and the units (+2); the bound format receives accepted renames.
class SSAttriubuteNameDelegate : public QItemDelegate
{
public:
    enum Role { ShortNameRole = Qt::UserRole, DisplayNameRole, UnitsRole };

    SSAttriubuteNameDelegate(AttributesFormat *format, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // The display name followed by the units in brackets, when there are units.
    static QString displayText(const QString &name, const QString &units);
    // Gives a list or table item the word's text and the data the delegate reads.
    template<typename Item> static void setWord(Item *item, const AttributeWord &word)
    {
        item->setText(displayText(word.realName(), word.units()));
        item->setData(ShortNameRole, word.name());
        item->setData(DisplayNameRole, word.realName());
        item->setData(UnitsRole, word.units());
    }
    // The program's name pattern and a completer over the used words.
    static void prepareNameEdit(NegativeLineEdit *edit);

private:
    QStringList displayNames() const;

    AttributesFormat *m_format;
};

#endif // SSATTRIUBUTENAMEDELEGATE_H
