#ifndef SSQUALITYCOEFFICIENTPARAMETERSFORMWIDGET_H
#define SSQUALITYCOEFFICIENTPARAMETERSFORMWIDGET_H

#include <QWidget>

class AttributesFormat;
class QComboBox;
class QualityCoefficientParameters;

namespace Ui {
class SSQualityCoefficientParametersWidget;
}

// The words and dividers of the quality coefficient. The combos show display names and carry
// word names; the dividers can be taken from the store's values of the selected words.
class SSQualityCoefficientParametersFormWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSQualityCoefficientParametersFormWidget(QWidget *parent = nullptr);
    ~SSQualityCoefficientParametersFormWidget() override;

    void setParameters(const QualityCoefficientParameters *parameters);
    void parameters(QualityCoefficientParameters *parameters) const;

    void setSignalNoiseNames(const QStringList &names, const AttributesFormat &format);
    void setSpectrumWidthNames(const QStringList &names, const AttributesFormat &format);
    void setDominantFrequencyNames(const QStringList &names, const AttributesFormat &format);
    QStringList signalNoiseNames() const;
    QStringList spectrumWidthNames() const;
    QStringList dominantFrequencyNames() const;

    // The centre of the fullest of binCount bins of the word's values: enabled objects only,
    // user-marked and blank values skipped. False in *ok when the values cannot be read (the
    // store's lastError() says why).
    static double maximumHistogramValue(const QString &name, int binCount, bool *ok = nullptr);
    // The MathML text of the formula as the widgets show it now.
    QString formulaText() const;

private slots:
    void toolButtonSetDefaultValuesClicked();
    void toolButtonCalculateMaximumAttributeValuesClicked();
    void toolButtonCalculateMaximumHistogramValuesClicked();
    void toolButtonInformationClicked();
    void updateCalculateButtons();

private:
    static void setNames(QComboBox *combo, const QStringList &names,
                         const AttributesFormat &format);
    static QStringList names(const QComboBox *combo);
    QList<QComboBox *> combos() const;

    Ui::SSQualityCoefficientParametersWidget *ui;
};

#endif // SSQUALITYCOEFFICIENTPARAMETERSFORMWIDGET_H
