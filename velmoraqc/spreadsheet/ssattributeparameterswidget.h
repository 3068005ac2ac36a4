#ifndef SSATTRIBUTEPARAMETERSWIDGET_H
#define SSATTRIBUTEPARAMETERSWIDGET_H

#include "attributesnamespace.h"

#include <QWidget>

class AttributeWordParameters;
class QTabWidget;
class SSCommonParametersFormWidget;

// The page of one attribute word: a tab per group of fields. It keeps no record; the list
// hands one in whenever values must move.
class SSAttributeParametersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSAttributeParametersWidget(QWidget *parent = nullptr);
    // The page of a record kind; null for an unknown kind.
    static SSAttributeParametersWidget *create(int kind, QWidget *parent = nullptr);

    // The record must be of the page's kind.
    virtual void setParameters(const AttributeWordParameters *parameters) = 0;
    virtual void applyParameters(AttributeWordParameters *parameters) = 0;
    // Loads the library's defaults of the page's kind, with every enabled window of the project.
    virtual void resetParameters();
    virtual AttributesNameSpace::ParametersType parametersType() const = 0;
    virtual SSCommonParametersFormWidget *commonForm() const { return nullptr; }
    QTabWidget *tabWidget() const { return m_tabWidget; }

protected:
    // The kind's own form comes first and is current.
    void insertKindTab(QWidget *form, const QString &title);

private:
    QTabWidget *m_tabWidget;
};

#endif // SSATTRIBUTEPARAMETERSWIDGET_H
