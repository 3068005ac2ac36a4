#ifndef MVCOMMONGEOMETRYATTRIBUTESWIDGETCONTROLLER_H
#define MVCOMMONGEOMETRYATTRIBUTESWIDGETCONTROLLER_H

#include "mvhistogrampagecontroller.h"
#include "mvobjectwidgetcontroller.h"

#include <QScopedPointer>

class MVCommonGeometryAttributesSettings;
class Palette;
struct MVCommonGeometryAttributesWidgetControllerPrivate;

// The common page of the binning grids: which geometry attribute they show, its palette and
// range (or why it has none: not calculated, or one value only), its histogram, and for offset
// roses the spoke and bin colours. It keeps every attribute's value range over the grids that
// have data and are not being edited; a custom range stays as the user set it.
class MVCommonGeometryAttributesWidgetController : public MVObjectWidgetController,
                                                   public MVHistogramPageController
{
    Q_OBJECT

public:
    explicit MVCommonGeometryAttributesWidgetController(QObject *parent);
    ~MVCommonGeometryAttributesWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    void resetSettings() override;
    // Puts the histogram into the window's geometry-attributes histogram stack.
    void showCommonSettings() override;

    // Half the palette's picks: the marks of the palette bar.
    static int paletteMidPick(const Palette &palette);
    // The attribute's range over every grid with data not being edited; the missing value for
    // both ends when none holds a value.
    static void attributeRange(const QString &name, double *minimum, double *maximum);
    // Empties every grid's paint and range caches.
    static void resetGridCaches();
    QWidget *page() const;

public slots:
    // Every attribute's data range, read again from the grids; custom ranges stay.
    void calculateRanges();
    void updateRanges() override;

protected slots:
    void comboBoxAttributeNameChanged(int index);
    void buttonEditPaletteClicked();
    void buttonEditRangeClicked();
    void buttonShowHistogramClicked();
    void comboBoxOffsetRoseColorChanged(const QColor &color);
    void comboBoxBinColorChanged(const QColor &color);
    void buttonResetClicked();
    void histogramWidgetShowRoundHistogram();
    void histogramWidgetColumnCountChanged(int count);
    void histogramWidgetClipRangeChanged(double minimum, double maximum);
    void histogramWidgetAttributeNameChanged(const QString &name);
    void offsetRosesRoundHistogramWidgetPaletteChanged(const Palette &palette);
    void offsetRosesRoundHistogramWidgetAngleStepChanged(double step);
    void offsetRosesRoundHistogramWidgetOffsetStepChanged(double step);
    void attributesFormatChanged();
    void objectCreated(int id);
    void aboutToRemoveObject(int id);
    void objectUpdated(int id);
    void settingsLoaded();
    void settingsSaved();

private:
    MVCommonGeometryAttributesSettings *settings() const;
    void updateAttributeInfo(const QString &name);
    // The plus and minus infinity rows, shown with unlimited borders.
    void updateBorders(const QString &name);
    void refreshLayers();
    // Whether the id names a binning grid.
    static bool isGrid(int id);

    QScopedPointer<MVCommonGeometryAttributesWidgetControllerPrivate> d;
};

#endif // MVCOMMONGEOMETRYATTRIBUTESWIDGETCONTROLLER_H
