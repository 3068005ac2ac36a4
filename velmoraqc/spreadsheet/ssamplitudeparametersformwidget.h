/*
 * Declares the form that shows the measure of an AmplitudeParameters object and writes the chosen
 * one back.
 */
#ifndef SSAMPLITUDEPARAMETERSFORMWIDGET_H
#define SSAMPLITUDEPARAMETERSFORMWIDGET_H

#include <QWidget>

class AmplitudeParameters;

namespace Ui {
class SSAmplitudeParametersWidget;
}

// The amplitude measure of an amplitude attribute.
class SSAmplitudeParametersFormWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSAmplitudeParametersFormWidget(QWidget *parent = nullptr);
    ~SSAmplitudeParametersFormWidget() override;

    void setParameters(const AmplitudeParameters *parameters);
    // Sets only the amplitude type of the object it is given.
    void parameters(AmplitudeParameters *parameters) const;

private:
    Ui::SSAmplitudeParametersWidget *ui;
};

#endif // SSAMPLITUDEPARAMETERSFORMWIDGET_H
