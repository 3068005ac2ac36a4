#ifndef MVDATASETCDPSWIDGETCONTROLLER_H
#define MVDATASETCDPSWIDGETCONTROLLER_H

#include "mvobjectwidgetcontroller.h"

#include <QScopedPointer>

class MVDatasetCdpsSettings;
class QWidget;
struct MVDatasetCdpsWidgetControllerPrivate;

// The settings page of the CDPs of datasets (kind 8): image and size of the active object's
// symbol and its palette, shown over the layer's value range, or a message when the layer has
// no range; every change applied at once, with "Reset", "Apply to all objects" and
// "Apply to...".
class MVDatasetCdpsWidgetController : public MVObjectWidgetController
{
    Q_OBJECT

public:
    explicit MVDatasetCdpsWidgetController(QObject *parent);
    ~MVDatasetCdpsWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    void readWidgetSettings(const QDomElement &element) override;
    void writeWidgetSettings(QDomElement &element) override;
    // Loads the defaults into the page.
    void resetSettings() override;

    // Loads the record into the page against the active object's value range, without
    // applying it.
    void setSettings(const MVDatasetCdpsSettings &settings);
    // The page, made without parent; the settings stack takes it the first time it shows it.
    QWidget *page() const;

public slots:
    void applySettings();
    void initImages();
    void pushButtonEditPaletteClicked();
    void pushButtonResetClicked();
    void checkBoxApplyToAllToggled(bool on);
    void pushButtonApplyToClicked();
    void updatePushButtonApplyToState();

private:
    QScopedPointer<MVDatasetCdpsWidgetControllerPrivate> d;
};

#endif // MVDATASETCDPSWIDGETCONTROLLER_H
