#ifndef MVPOINTSWIDGETCONTROLLER_H
#define MVPOINTSWIDGETCONTROLLER_H

#include "mvobjectwidgetcontroller.h"

#include <QColor>
#include <QScopedPointer>

#include <memory>

class MVPointSymbolSettings;
class QWidget;
struct MVPointsWidgetControllerPrivate;

// The settings page of the point kinds drawn with one symbol (the receivers and shots of
// datasets and SPS sets): image, colour and size of the active object, every change applied at
// once, with "Reset", "Apply to all objects" and "Apply to...".
class MVPointsWidgetController : public MVObjectWidgetController
{
    Q_OBJECT

public:
    ~MVPointsWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    void readWidgetSettings(const QDomElement &element) override;
    void writeWidgetSettings(QDomElement &element) override;
    // Loads the kind's defaults into the page; the bare page has none.
    void resetSettings() override;

    // Loads the record into the page without applying it.
    void setSettings(const MVPointSymbolSettings &settings);
    // The page, made without parent; the settings stack takes it the first time it shows it.
    QWidget *page() const;

public slots:
    // The page into the active object's record.
    virtual void applySettings();
    void initImages(QColor color);
    void buttonResetClicked();
    void checkBoxApplyToAllToggled(bool on);
    void buttonApplyToClicked();
    void updateButtonApplyToState();

protected:
    explicit MVPointsWidgetController(QObject *parent);
    // A record of the kind's defaults; none for the bare page.
    virtual std::unique_ptr<MVPointSymbolSettings> defaultSettings() const;

private:
    QScopedPointer<MVPointsWidgetControllerPrivate> d;
};

#endif // MVPOINTSWIDGETCONTROLLER_H
