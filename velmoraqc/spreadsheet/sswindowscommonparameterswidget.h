#ifndef SSWINDOWSCOMMONPARAMETERSWIDGET_H
#define SSWINDOWSCOMMONPARAMETERSWIDGET_H

#include "sswindowsparameterswidget.h"

// The page of a windows word and the base of the kinds with windows.
class SSWindowsCommonParametersWidget : public SSWindowsParametersWidget
{
    Q_OBJECT

public:
    explicit SSWindowsCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    SSCommonParametersFormWidget *commonForm() const override { return m_commonForm; }

private:
    SSCommonParametersFormWidget *m_commonForm;
};

#endif // SSWINDOWSCOMMONPARAMETERSWIDGET_H
