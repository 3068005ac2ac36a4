/*
 * Ties the generic kind page to header-word records. The template base does the loading and
 * applying; this concrete class supplies the tab and carries Q_OBJECT, which Qt's moc does not
 * support on templates.
 */
#ifndef SSHEADERWORDCOMMONPARAMETERSWIDGET_H
#define SSHEADERWORDCOMMONPARAMETERSWIDGET_H

#include "headerwordparameters.h"
#include "sscommonparameterswidget.h"
#include "ssheaderwordparametersformwidget.h"
#include "sskindparameterswidget.h"

// The page of a header-word word.
class SSHeaderWordCommonParametersWidget
    : public SSKindParametersWidget<SSCommonParametersWidget, SSHeaderWordParametersFormWidget,
                                    HeaderWordParameters, AttributesNameSpace::HeaderWordKind>
{
    Q_OBJECT

public:
    explicit SSHeaderWordCommonParametersWidget(QWidget *parent = nullptr);
};

#endif // SSHEADERWORDCOMMONPARAMETERSWIDGET_H
