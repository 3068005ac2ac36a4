#ifndef SSWINDOWSPARAMETERSWIDGET_H
#define SSWINDOWSPARAMETERSWIDGET_H

#include "ssattributeparameterswidget.h"

#include <QList>

class SSWindowsParametersFormWidget;

// The base of the pages whose records have trace windows.
class SSWindowsParametersWidget : public SSAttributeParametersWidget
{
    Q_OBJECT

public:
    explicit SSWindowsParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    // Shows these windows on the "Windows" tab alone.
    void setWindowIds(const QList<int> &ids);

signals:
    void applyWindowIds(QList<int> ids);

private:
    SSWindowsParametersFormWidget *m_windowsForm;
};

#endif // SSWINDOWSPARAMETERSWIDGET_H
