#ifndef SSADDATTRIBUTEWORDDIALOG_H
#define SSADDATTRIBUTEWORDDIALOG_H

#include "attributesformat.h"
#include "attributesnamespace.h"

#include <QDialog>

namespace Ui {
class SSAddAttributeWordDialog;
}

// Asks for the kind and display name of a new attribute word; empty and used names are refused.
class SSAddAttributeWordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SSAddAttributeWordDialog(QWidget *parent = nullptr);
    // An accepted name joins the used words.
    ~SSAddAttributeWordDialog() override;

    // Asks for a word to append to format, refusing its display names, titled "Add Attribute".
    // The word takes the store's next free internal name. False when the user gave up.
    static bool askNewWord(const AttributesFormat &format, AttributeWord *word, QWidget *parent);

    void setNegative(const QStringList &names);
    QString name() const;
    AttributesNameSpace::AttributeType type() const;

private:
    Ui::SSAddAttributeWordDialog *ui;
};

#endif // SSADDATTRIBUTEWORDDIALOG_H
