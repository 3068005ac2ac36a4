/*
 * A one-line editor for an operator length: label, spin box and unit. The spin box holds the value
 * between setParameters and getParameters, and derived editors supply the default and the texts.
 */
#include "joperatorlengthparameterswidget.h"

#include "joperatorlengthparameters.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>

JOperatorLengthParametersWidget::JOperatorLengthParametersWidget(int defaultOperatorsLength,
                                                                 const QString &label,
                                                                 const QString &unit,
                                                                 QWidget *parent)
    : JProcedureParametersWidget(parent)
    , m_defaultOperatorsLength(defaultOperatorsLength)
    , m_spinBox(new QSpinBox(this))
{
    m_spinBox->setObjectName(QStringLiteral("spinBoxOperatorsLength"));
    // The range must come before the value: a new spin box ends at 99 and would cut a default of
    // 600 down to that.
    m_spinBox->setRange(1, 10000);
    m_spinBox->setValue(defaultOperatorsLength);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, this), 0, 0);
    layout->addWidget(m_spinBox, 0, 1);
    layout->addWidget(new QLabel(unit, this), 0, 2);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    // The two spacers take up the spare room and keep the row at the top left.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
}

void JOperatorLengthParametersWidget::setParameters(const JProcedureParameters *parameters)
{
    // Other types and null are ignored. The spin box clamps to its range, so a stored length of 0
    // shows as 1, and getParameters then returns 1.
    if (auto *p = dynamic_cast<const JOperatorLengthParameters *>(parameters))
        m_spinBox->setValue(p->operatorsLength());
}

void JOperatorLengthParametersWidget::getParameters(JProcedureParameters *parameters) const
{
    if (auto *p = dynamic_cast<JOperatorLengthParameters *>(parameters))
        p->setOperatorsLength(m_spinBox->value());
}

void JOperatorLengthParametersWidget::reset()
{
    m_spinBox->setValue(m_defaultOperatorsLength);
}
