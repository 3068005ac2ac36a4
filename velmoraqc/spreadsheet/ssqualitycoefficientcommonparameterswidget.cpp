/*
 * Adds the quality-coefficient form as a tab and passes its lists of selectable words on to the
 * page's users. The lists are read from the combo boxes at each call; no copy is kept here.
 */
#include "ssqualitycoefficientcommonparameterswidget.h"

SSQualityCoefficientCommonParametersWidget::SSQualityCoefficientCommonParametersWidget(
    QWidget *parent)
    : SSKindParametersWidget(parent)
{
    insertKindTab(form(), tr("Quality Coefficient Parameters"));
}

QStringList SSQualityCoefficientCommonParametersWidget::signalNoiseNames() const
{
    return form()->signalNoiseNames();
}

QStringList SSQualityCoefficientCommonParametersWidget::spectrumWidthNames() const
{
    return form()->spectrumWidthNames();
}

QStringList SSQualityCoefficientCommonParametersWidget::dominantFrequencyNames() const
{
    return form()->dominantFrequencyNames();
}
