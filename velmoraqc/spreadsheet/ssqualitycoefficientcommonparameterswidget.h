/*
 * Ties the generic kind page to quality-coefficient records. The template base loads the kind form
 * before the common tabs; the three name lists are the page's own addition and tell a caller which
 * words the combos currently offer, not which ones are chosen.
 */
#ifndef SSQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H
#define SSQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H

#include "qualitycoefficientparameters.h"
#include "sscommonparameterswidget.h"
#include "sskindparameterswidget.h"
#include "ssqualitycoefficientparametersformwidget.h"

// The page of a quality-coefficient word.
class SSQualityCoefficientCommonParametersWidget
    : public SSKindParametersWidget<
          SSCommonParametersWidget, SSQualityCoefficientParametersFormWidget,
          QualityCoefficientParameters, AttributesNameSpace::QualityCoefficientKind>
{
    Q_OBJECT

public:
    explicit SSQualityCoefficientCommonParametersWidget(QWidget *parent = nullptr);

    QStringList signalNoiseNames() const;
    QStringList spectrumWidthNames() const;
    QStringList dominantFrequencyNames() const;
};

#endif // SSQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H
