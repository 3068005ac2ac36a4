#ifndef SSADDATTRIBUTEWORDDIALOG_H
#define SSADDATTRIBUTEWORDDIALOG_H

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

    void setNegative(const QStringList &names);
    QString name() const;
    AttributesNameSpace::AttributeType type() const;

private:
    Ui::SSAddAttributeWordDialog *ui;
};

#endif // SSADDATTRIBUTEWORDDIALOG_H
