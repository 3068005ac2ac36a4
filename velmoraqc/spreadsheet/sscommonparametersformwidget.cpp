/*
 * Copies an attribute word's common settings into the form's controls and back, and shows the
 * sections the mode asks for. Neither copy keeps the pointer, so edits stay in the controls until
 * parameters is called.
 */
#include "sscommonparametersformwidget.h"
#include "ui_sscommonparametersformwidget.h"

#include "attributewordparameters.h"

#include <limits>

SSCommonParametersFormWidget::SSCommonParametersFormWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSCommonParametersWidget)
{
    ui->setupUi(this);
    const double largest = std::numeric_limits<double>::max();
    // A spin box clamps the values it is given to its range, so a narrower one could alter a
    // stored limit on its way through the form.
    ui->pDoubleSpinBoxMinimum->setRange(-largest, largest);
    ui->pDoubleSpinBoxMaximum->setRange(-largest, largest);
    // toggled comes only on a change, so until then the limits keep the enabled state setupUi gave
    // them.
    for (QWidget *limit :
         { static_cast<QWidget *>(ui->pLabelMinimum), static_cast<QWidget *>(ui->pLabelMaximum),
           static_cast<QWidget *>(ui->pDoubleSpinBoxMinimum),
           static_cast<QWidget *>(ui->pDoubleSpinBoxMaximum) })
        connect(ui->pCheckBoxApplyLimitations, &QCheckBox::toggled, limit, &QWidget::setEnabled);
    setMode(0);
}

SSCommonParametersFormWidget::~SSCommonParametersFormWidget()
{
    delete ui;
}

void SSCommonParametersFormWidget::setParameters(const AttributeWordParameters *parameters)
{
    ui->pCheckBoxEnabled->setChecked(parameters->isEnabled());
    ui->pCheckBoxApplyLimitations->setChecked(parameters->isApplyLimitations());
    ui->pDoubleSpinBoxMinimum->setValue(parameters->minimum());
    ui->pDoubleSpinBoxMaximum->setValue(parameters->maximum());
    ui->pSpinBoxDecimals->setValue(parameters->decimals());
}

void SSCommonParametersFormWidget::parameters(AttributeWordParameters *parameters) const
{
    parameters->setEnabled(ui->pCheckBoxEnabled->isChecked());
    parameters->setApplyLimitations(ui->pCheckBoxApplyLimitations->isChecked());
    parameters->setMinimum(ui->pDoubleSpinBoxMinimum->value());
    parameters->setMaximum(ui->pDoubleSpinBoxMaximum->value());
    parameters->setDecimals(ui->pSpinBoxDecimals->value());
}

void SSCommonParametersFormWidget::setMode(int mode)
{
    m_mode = mode;
    if (mode < 0 || mode > 2)
        return;
    ui->pWidgetEnabled->setVisible(mode != 2);
    // The line shows only in mode 0, where both sections are visible; modes 1 and 2 leave one
    // section each.
    ui->pLine->setVisible(mode == 0);
    ui->pWidgetLimitations->setVisible(mode != 1);
}

void SSCommonParametersFormWidget::setDecimalsVisible(bool visible)
{
    ui->pWidgetDecimals->setVisible(visible);
}
