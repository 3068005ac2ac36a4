/*
 * Carries two percents between a record and two spin boxes. setParameters() loads the boxes and
 * parameters() writes them back; neither keeps the pointer, and both use it unchecked, so it must
 * not be null.
 */
#include "sstechnicalqualitycoefficientparameterswidget.h"
#include "ui_sstechnicalqualitycoefficientparameterswidget.h"

#include "technicalqualitycoefficientparameters.h"

SSTechnicalQualityCoefficientParametersWidget::SSTechnicalQualityCoefficientParametersWidget(
    QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSTechnicalQualityCoefficientParametersWidget)
{
    ui->setupUi(this);
}

SSTechnicalQualityCoefficientParametersWidget::~SSTechnicalQualityCoefficientParametersWidget()
{
    // The Ui object is no QObject, so no parent deletes it.
    delete ui;
}

void SSTechnicalQualityCoefficientParametersWidget::setParameters(
    const TechnicalQualityCoefficientParameters *parameters)
{
    // A spin box clamps to its range and rounds to its decimals, so a percent can come back
    // slightly changed.
    ui->doubleSpinBoxZeroAndNoiseTracesAcceptablePercent->setValue(
        parameters->zeroAndNoiseTracesAcceptablePercent());
    ui->doubleSpinBoxSequentialNoiseTracesAcceptablePercent->setValue(
        parameters->sequentialNoiseTracesAcceptablePercent());
}

void SSTechnicalQualityCoefficientParametersWidget::parameters(
    TechnicalQualityCoefficientParameters *parameters) const
{
    // The boxes hold doubles, hence the narrowing to float.
    parameters->setZeroAndNoiseTracesAcceptablePercent(
        float(ui->doubleSpinBoxZeroAndNoiseTracesAcceptablePercent->value()));
    parameters->setSequentialNoiseTracesAcceptablePercent(
        float(ui->doubleSpinBoxSequentialNoiseTracesAcceptablePercent->value()));
}
