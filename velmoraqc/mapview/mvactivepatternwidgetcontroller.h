#ifndef MVACTIVEPATTERNWIDGETCONTROLLER_H
#define MVACTIVEPATTERNWIDGETCONTROLLER_H

#include "mvobjectwidgetcontroller.h"

#include <QScopedPointer>

class MVActivePatternSettings;

// The active pattern's controller: rebuilds the pattern from the seismogram on display, centres
// the view on it after an activation from another window and runs the pattern's settings page.
//
// A pick on the map clears the centring flag just before the main window activates the chosen
// seismogram, so the rebuild that follows does not move the view; every rebuild sets it again.
class MVActivePatternWidgetController : public MVObjectWidgetController
{
    Q_OBJECT

public:
    explicit MVActivePatternWidgetController(QObject *parent);
    ~MVActivePatternWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    // Shows a record of the defaults on the page; the object's settings stay as they are.
    void resetSettings() override;
    // The hint of edit mode 2, which chooses the pattern on the map.
    void setModeActive(bool active) override;
    // Fills the page from the record with the page's signals blocked.
    void setSettings(const MVActivePatternSettings &settings);

    bool centreOnActivation() const;
    QWidget *page() const;

public slots:
    void tracesChanged();
    void activePatternChanged();
    void objectCreated(int objId);
    void settingsLoaded();
    void attributesFormatChanged();

private slots:
    void applySettings();
    void pushButtonEditContentsClicked();
    void pushButtonResetClicked();

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // MVACTIVEPATTERNWIDGETCONTROLLER_H
