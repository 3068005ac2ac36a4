#ifndef MVADDGEOMETRYATTRIBUTEWORDDIALOG_H
#define MVADDGEOMETRYATTRIBUTEWORDDIALOG_H

#include "mvabstractaddgeometryattributeworddialog.h"

namespace Ui {
class MVAddGeometryAttributeWordDialog;
}

// Names a new geometry-attribute word and chooses its type. OK stays disabled while the name is
// empty, incomplete or already in use; an accepted name joins the user's recently used words.
class MVAddGeometryAttributeWordDialog : public MVAbstractAddGeometryAttributeWordDialog
{
    Q_OBJECT

public:
    explicit MVAddGeometryAttributeWordDialog(QWidget *parent = nullptr);
    ~MVAddGeometryAttributeWordDialog() override;

    void setNegative(const QStringList &names) override;
    QString name() const override;
    GeometryAttributesNameSpace::Word type() const override;

private:
    Ui::MVAddGeometryAttributeWordDialog *ui;
};

#endif // MVADDGEOMETRYATTRIBUTEWORDDIALOG_H
