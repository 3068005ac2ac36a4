#ifndef MVCOMMONATTRIBUTESWIDGETCONTROLLER_H
#define MVCOMMONATTRIBUTESWIDGETCONTROLLER_H

#include "mvhistogrampagecontroller.h"
#include "mvobjectwidgetcontroller.h"

#include <attributesnamespace.h>
#include <sskeysdata.h>

#include <QScopedPointer>

class MVAttributesHistogramWidget;
class MVCommonAttributesSettings;
class QWidget;
struct MVCommonAttributesWidgetControllerPrivate;

// The common page of the attribute colour maps with their histogram window: which attribute
// every colour map shows, its palette, its range (the data's, or a custom one with or without
// unlimited borders) and its clip limits. It follows the attribute store: the attribute list
// follows the format, the data range follows the values, and a seismogram marked unqualified
// disappears from the map without its record being read again.
//
// A custom range is the user's: new values leave it and its clip limits as they are.
class MVCommonAttributesWidgetController : public MVObjectWidgetController,
                                           public MVHistogramPageController
{
    Q_OBJECT

public:
    explicit MVCommonAttributesWidgetController(QObject *parent);
    ~MVCommonAttributesWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    // Palettes, flags and column counts back to their defaults.
    void resetSettings() override;
    // Makes the histogram window the current page of the window's attributes histogram stack.
    void showHistogramPage();
    void showCommonSettings() override;
    void updateRanges() override;

    // Makes the attribute current and shows its palette, range and histogram.
    void updatePage(const QString &name);
    QWidget *page() const;
    MVAttributesHistogramWidget *histogramWidget() const;
    // Null before a window made the kind's common record.
    static MVCommonAttributesSettings *commonSettings();

public slots:
    void comboBoxAttributeNameChanged(int index);
    void buttonEditPaletteClicked();
    void buttonEditRangeClicked();
    void buttonShowHistogramClicked();
    void buttonResetClicked();
    void histogramWidgetColumnCountChanged(int count);
    void histogramWidgetClipRangeChanged(double minimum, double maximum);
    void histogramWidgetAttributeNameChanged(const QString &name);
    void attributesFormatChanged(AttributesNameSpace::FormatType type);
    void attributesParametersChanged(AttributesNameSpace::FormatType type);
    void userUnqualifiedAttributeValueChanged(int parId, SSKeysData keys, bool value);
    void attributesChanged(bool clearLayersCache);
    void attributesChanged();
    void settingsLoaded();
    void settingsSaved();
    void objectCreated(int objId);
    void aboutToRemoveObject(int objId);

private:
    void connectSources();
    // The attribute's range in the palette strip, or the message why there is none.
    void showRange(const QString &name, double minimum, double maximum);
    void showInfinityRows(const QString &name);
    void showHistogram(const QString &name, double minimum, double maximum);
    // A new attribute becomes current and every colour map shows it.
    void chooseAttribute(const QString &name);
    // When the map object is a dataset's shots, the range is taken again once the dataset's
    // other map objects exist.
    void queueRangeUpdate(int objId);

    QScopedPointer<MVCommonAttributesWidgetControllerPrivate> d;
};

#endif // MVCOMMONATTRIBUTESWIDGETCONTROLLER_H
