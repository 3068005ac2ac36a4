/*
 * Declares a small form that edits a record it does not own: the record is passed in for loading
 * and again for writing back.
 */
#ifndef SSTECHNICALQUALITYCOEFFICIENTPARAMETERSWIDGET_H
#define SSTECHNICALQUALITYCOEFFICIENTPARAMETERSWIDGET_H

#include <QWidget>

class TechnicalQualityCoefficientParameters;

namespace Ui {
class SSTechnicalQualityCoefficientParametersWidget;
}

// The acceptable percents of the technical quality coefficient.
class SSTechnicalQualityCoefficientParametersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSTechnicalQualityCoefficientParametersWidget(QWidget *parent = nullptr);
    ~SSTechnicalQualityCoefficientParametersWidget() override;

    void setParameters(const TechnicalQualityCoefficientParameters *parameters);
    // Sets the two percents and no other field, so the caller passes a record already holding the
    // rest.
    void parameters(TechnicalQualityCoefficientParameters *parameters) const;

private:
    Ui::SSTechnicalQualityCoefficientParametersWidget *ui;
};

#endif // SSTECHNICALQUALITYCOEFFICIENTPARAMETERSWIDGET_H
