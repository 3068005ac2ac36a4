#ifndef SSAMPLITUDESRATIOPARAMETERSFORMWIDGET_H
#define SSAMPLITUDESRATIOPARAMETERSFORMWIDGET_H

#include <QWidget>

class AmplitudesRatioParameters;

namespace Ui {
class SSAmplitudesRatioParametersWidget;
}

// The amplitude measure, ratio kind and numerator and denominator windows of a ratio.
class SSAmplitudesRatioParametersFormWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSAmplitudesRatioParametersFormWidget(QWidget *parent = nullptr);
    ~SSAmplitudesRatioParametersFormWidget() override;

    void setParameters(const AmplitudesRatioParameters *parameters);
    void parameters(AmplitudesRatioParameters *parameters) const;

private:
    Ui::SSAmplitudesRatioParametersWidget *ui;
};

#endif // SSAMPLITUDESRATIOPARAMETERSFORMWIDGET_H
