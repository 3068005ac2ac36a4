/*
 * Declares a form that is filled from a parameters object and read back into one on request.
 */
#ifndef SSSIGNALNOISEPARAMETERSFORMWIDGET_H
#define SSSIGNALNOISEPARAMETERSFORMWIDGET_H

#include <QWidget>

class SignalNoiseParameters;

namespace Ui {
class SSSignalNoiseParametersWidget;
}

// The time-shift limit of a signal/noise attribute.
class SSSignalNoiseParametersFormWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSSignalNoiseParametersFormWidget(QWidget *parent = nullptr);
    ~SSSignalNoiseParametersFormWidget() override;

    void setParameters(const SignalNoiseParameters *parameters);
    // Overwrites the time-shift limit in the caller's object, which must not be null.
    void parameters(SignalNoiseParameters *parameters) const;

private:
    // Owned; deleted in the destructor.
    Ui::SSSignalNoiseParametersWidget *ui;
};

#endif // SSSIGNALNOISEPARAMETERSFORMWIDGET_H
