/*
 * Offers a form for two numbers of a noise-trace record. setParameters loads the spin boxes and
 * parameters writes their values back, so edits reach the record when parameters is called and not
 * before.
 */
#ifndef SSNOISETRACESPARAMETERSWIDGET_H
#define SSNOISETRACESPARAMETERSWIDGET_H

#include <QWidget>

class NoiseTracesParameters;

namespace Ui {
class SSNoiseTracesParametersWidget;
}

// The velocity and amplitudes ratio of the noise-trace test.
class SSNoiseTracesParametersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSNoiseTracesParametersWidget(QWidget *parent = nullptr);
    ~SSNoiseTracesParametersWidget() override;

    void setParameters(const NoiseTracesParameters *parameters);
    void parameters(NoiseTracesParameters *parameters) const;

private:
    Ui::SSNoiseTracesParametersWidget *ui;
};

#endif // SSNOISETRACESPARAMETERSWIDGET_H
