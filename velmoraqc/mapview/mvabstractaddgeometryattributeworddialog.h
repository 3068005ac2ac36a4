#ifndef MVABSTRACTADDGEOMETRYATTRIBUTEWORDDIALOG_H
#define MVABSTRACTADDGEOMETRYATTRIBUTEWORDDIALOG_H

#include <geometryattributesnamespace.h>

#include <QDialog>
#include <QStringList>

// Asks for the display name and the type of a new geometry-attribute word.
class MVAbstractAddGeometryAttributeWordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MVAbstractAddGeometryAttributeWordDialog(QWidget *parent);
    ~MVAbstractAddGeometryAttributeWordDialog() override;

    // Names the name field refuses: those already in use.
    virtual void setNegative(const QStringList &names) = 0;
    virtual QString name() const = 0;
    virtual GeometryAttributesNameSpace::Word type() const = 0;
};

#endif // MVABSTRACTADDGEOMETRYATTRIBUTEWORDDIALOG_H
