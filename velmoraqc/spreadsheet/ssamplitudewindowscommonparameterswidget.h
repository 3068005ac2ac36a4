/*
 * Binds the kind-page template to the windows page, the amplitude form, its record class and its
 * kind; Q_OBJECT sits in this concrete class because moc does not accept it in a class template.
 */
#ifndef SSAMPLITUDEWINDOWSCOMMONPARAMETERSWIDGET_H
#define SSAMPLITUDEWINDOWSCOMMONPARAMETERSWIDGET_H

#include "amplitudeparameters.h"
#include "ssamplitudeparametersformwidget.h"
#include "sskindparameterswidget.h"
#include "sswindowscommonparameterswidget.h"

// The page of an amplitude word.
class SSAmplitudeWindowsCommonParametersWidget
    : public SSKindParametersWidget<SSWindowsCommonParametersWidget,
                                    SSAmplitudeParametersFormWidget, AmplitudeParameters,
                                    AttributesNameSpace::AmplitudeKind>
{
    Q_OBJECT

public:
    explicit SSAmplitudeWindowsCommonParametersWidget(QWidget *parent = nullptr);
};

#endif // SSAMPLITUDEWINDOWSCOMMONPARAMETERSWIDGET_H
