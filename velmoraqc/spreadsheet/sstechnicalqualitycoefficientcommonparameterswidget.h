/*
 * Fills in the shared page template with a common page class, a form, a record type and a kind
 * value, so this class itself declares just a constructor. It is a plain class because Qt's moc
 * does not accept Q_OBJECT in a class template.
 */
#ifndef SSTECHNICALQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H
#define SSTECHNICALQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H

#include "sscommonparameterswidget.h"
#include "sskindparameterswidget.h"
#include "sstechnicalqualitycoefficientparameterswidget.h"
#include "technicalqualitycoefficientparameters.h"

// The page of the technical quality-coefficient word; the common form shows the enabled
// flag only.
class SSTechnicalQualityCoefficientCommonParametersWidget
    : public SSKindParametersWidget<SSCommonParametersWidget,
                                    SSTechnicalQualityCoefficientParametersWidget,
                                    TechnicalQualityCoefficientParameters,
                                    AttributesNameSpace::TechnicalQualityCoefficientKind>
{
    Q_OBJECT

public:
    // A given parent owns the page.
    explicit SSTechnicalQualityCoefficientCommonParametersWidget(QWidget *parent = nullptr);
};

#endif // SSTECHNICALQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H
