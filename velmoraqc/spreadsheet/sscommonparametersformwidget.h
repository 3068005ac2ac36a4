#ifndef SSCOMMONPARAMETERSFORMWIDGET_H
#define SSCOMMONPARAMETERSFORMWIDGET_H

#include <QWidget>

class AttributeWordParameters;

namespace Ui {
class SSCommonParametersWidget;
}

// The fields every attribute word has: enabled, limits and decimals.
class SSCommonParametersFormWidget : public QWidget
{
public:
    explicit SSCommonParametersFormWidget(QWidget *parent = nullptr);
    ~SSCommonParametersFormWidget() override;

    void setParameters(const AttributeWordParameters *parameters);
    // Writes every field, hidden or greyed ones included.
    void parameters(AttributeWordParameters *parameters) const;
    // 0 all sections, 1 the enabled flag only, 2 the limits only; other values change nothing.
    void setMode(int mode);
    int mode() const { return m_mode; }
    void setDecimalsVisible(bool visible);

private:
    int m_mode = 0;
    Ui::SSCommonParametersWidget *ui;
};

#endif // SSCOMMONPARAMETERSFORMWIDGET_H
