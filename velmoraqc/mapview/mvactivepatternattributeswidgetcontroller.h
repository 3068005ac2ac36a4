#ifndef MVACTIVEPATTERNATTRIBUTESWIDGETCONTROLLER_H
#define MVACTIVEPATTERNATTRIBUTESWIDGETCONTROLLER_H

#include "mvactivepatternattributescalculator.h"
#include "mvhistogrampagecontroller.h"
#include "mvobjectwidgetcontroller.h"

class MVActivePatternAttributesObject;
class MVActivePatternAttributesSettings;
class MVAttributesHistogramWidget;
class QWidget;

// The settings page of the active pattern attributes with their histogram window: symbols,
// label, the attribute shown and its palette. It keeps the attribute list in step with the
// attribute store's format, and it calculates the attribute on every trace of the seismogram on
// display whenever the seismogram, the parameters or the attribute change, while the window's
// active pattern attributes mode is on.
//
// The calculation blocks the GUI thread under a busy cursor; the traces run on the calculator's
// pool meanwhile (MVActivePatternAttributesCalculator).
class MVActivePatternAttributesWidgetController : public MVObjectWidgetController,
                                                  public MVHistogramPageController
{
    Q_OBJECT

public:
    explicit MVActivePatternAttributesWidgetController(QObject *parent);
    ~MVActivePatternAttributesWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    // The page shows the defaults and the record takes them; nothing is repainted.
    void resetSettings() override;
    // Selects the current attribute (calculating it) when the store is open, then makes the
    // histogram window the current page of the window's attributes histogram stack.
    void showCommonSettings() override;
    // Makes the attribute current on the page, in the record and in the histogram window, and
    // calculates it.
    void selectAttribute(const QString &name);

    QWidget *page() const;
    MVAttributesHistogramWidget *histogramWidget() const;

public slots:
    void applySettings();
    void initShotImages(const QColor &color);
    void initAttributeImages();
    void comboBoxAttributeNameChanged(int index);
    void buttonEditPaletteClicked();
    void buttonShowHistogramClicked();
    void buttonResetClicked();
    void histogramWidgetClipRangeChanged(double minimum, double maximum);
    void histogramWidgetColumnCountChanged(int count);
    void histogramWidgetAttributeNameChanged(const QString &name);
    void attributesFormatChanged();
    void settingsLoaded();
    void settingsSaved();
    void calculate();

private:
    void connectWindow();
    void setSettings(const MVActivePatternAttributesSettings &settings);
    MVActivePatternAttributesObject *patternObject() const;
    void updatePatternLayer();
    // What the calculator needs of the stores for the seismogram of the dataset.
    MVActivePatternAttributesCalculator::Input
    calculationInput(const AttributesFormat &words, const QString &name, int datasetId) const;
    // The palette line over [min, max], or the message that there is no such range (always for
    // an empty name, one that could not be calculated); then the histogram over the range.
    void showRange(const QString &name, const QString &shownName, double min, double max);
    // The message in place of the palette line; an empty text shows the line.
    void showMessage(const QString &text);

    struct Private;
    Private *d;
};

#endif // MVACTIVEPATTERNATTRIBUTESWIDGETCONTROLLER_H
