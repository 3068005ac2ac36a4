#ifndef MVATTRIBUTESWIDGETCONTROLLER_H
#define MVATTRIBUTESWIDGETCONTROLLER_H

#include "mvobjectwidgetcontroller.h"

#include <QScopedPointer>

class MVAttributesSettings;
class QWidget;
struct MVAttributesWidgetControllerPrivate;

// The settings page of a dataset's attribute colour map (kind 32): the image and size of its
// symbol, applied at once, with "Reset", "Apply to all objects" and "Apply to...". Attribute,
// palette and ranges are common to all colour maps (MVCommonAttributesWidgetController).
class MVAttributesWidgetController : public MVObjectWidgetController
{
    Q_OBJECT

public:
    explicit MVAttributesWidgetController(QObject *parent);
    ~MVAttributesWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    void readWidgetSettings(const QDomElement &element) override;
    void writeWidgetSettings(QDomElement &element) override;
    // Loads the defaults into the page.
    void resetSettings() override;

    // Loads the record into the page without applying it.
    void setSettings(const MVAttributesSettings &settings);
    // The page, made without parent; the settings stack takes it the first time it shows it.
    QWidget *page() const;

public slots:
    void applySettings();
    void initImages();
    void buttonResetClicked();
    void checkBoxApplyToAllToggled(bool on);
    void buttonApplyToClicked();
    void updateButtonApplyToState();

private:
    QScopedPointer<MVAttributesWidgetControllerPrivate> d;
};

#endif // MVATTRIBUTESWIDGETCONTROLLER_H
