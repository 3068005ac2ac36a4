#ifndef SSSPECTRUMPARAMETERSFORMWIDGET_H
#define SSSPECTRUMPARAMETERSFORMWIDGET_H

#include "spectrumparameters.h"

#include <QWidget>

namespace Ui {
class SSSpectrumParametersWidget;
}

// Smoothing, measurement level and algorithm of a spectrum attribute; the algorithm stays
// unset until the first record is shown.
class SSSpectrumParametersFormWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSSpectrumParametersFormWidget(QWidget *parent = nullptr);
    ~SSSpectrumParametersFormWidget() override;

    void setParameters(const SpectrumParameters *parameters);
    void parameters(SpectrumParameters *parameters) const;

signals:
    void applySpectrumParameters(float smoothingWindowLength, bool applySmoothingWindowLength,
                                 int measurementLevel,
                                 SpectrumParameters::AlgorithmType algorithmType);

private slots:
    void pushButtonApplyClicked();

private:
    Ui::SSSpectrumParametersWidget *ui;
};

Q_DECLARE_METATYPE(SpectrumParameters::AlgorithmType)

#endif // SSSPECTRUMPARAMETERSFORMWIDGET_H
