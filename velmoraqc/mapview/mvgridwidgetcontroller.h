#ifndef MVGRIDWIDGETCONTROLLER_H
#define MVGRIDWIDGETCONTROLLER_H

#include "mvobjectwidgetcontroller.h"

#include <QScopedPointer>

class MVGridSettings;
struct MVGridWidgetControllerPrivate;

// The coordinate grid's settings page: automatic or custom steps along X and Y and the colour of
// the lines. Every change goes at once to the grid and to the map window's rulers.
class MVGridWidgetController : public MVObjectWidgetController
{
    Q_OBJECT

public:
    explicit MVGridWidgetController(QObject *parent);
    ~MVGridWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    void resetSettings() override;
    // Loads the page without applying it; a step mode other than 1 and 2 leaves the choice and
    // the step controls as they are.
    void setSettings(const MVGridSettings &settings);

public slots:
    void applySettings();
    void buttonResetClicked();

private:
    void enableSteps(bool on);

    QScopedPointer<MVGridWidgetControllerPrivate> d;
};

#endif // MVGRIDWIDGETCONTROLLER_H
