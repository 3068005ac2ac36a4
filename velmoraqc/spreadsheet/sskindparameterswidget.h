#ifndef SSKINDPARAMETERSWIDGET_H
#define SSKINDPARAMETERSWIDGET_H

#include "attributesnamespace.h"

class AttributeWordParameters;
class QWidget;

// A page with the form of its own kind before the tabs of its base: the kind form loads and
// applies first, then the base's forms.
template<typename Base, typename Form, typename Record, AttributesNameSpace::ParametersType Kind>
class SSKindParametersWidget : public Base
{
public:
    explicit SSKindParametersWidget(QWidget *parent) : Base(parent), m_form(new Form(this)) { }

    void setParameters(const AttributeWordParameters *parameters) override
    {
        m_form->setParameters(static_cast<const Record *>(parameters));
        Base::setParameters(parameters);
    }
    void applyParameters(AttributeWordParameters *parameters) override
    {
        m_form->parameters(static_cast<Record *>(parameters));
        Base::applyParameters(parameters);
    }
    AttributesNameSpace::ParametersType parametersType() const override { return Kind; }
    Form *form() const { return m_form; }

private:
    Form *m_form;
};

#endif // SSKINDPARAMETERSWIDGET_H
