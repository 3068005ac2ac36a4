#ifndef MVGEOMETRYATTRIBUTESWIDGETCONTROLLER_H
#define MVGEOMETRYATTRIBUTESWIDGETCONTROLLER_H

#include "mveditedobjectscontroller.h"
#include "mvobjectwidgetcontroller.h"

#include <QScopedPointer>

class MVGeometryAttributesLayer;
class MVGeometryAttributesSettings;
class QWidget;
struct MVGeometryAttributesWidgetControllerPrivate;

// The settings page of the active binning grid. "Parameters": its geometry; a change goes at
// once into the grid's layer (only the field changed: the others keep the layer's exact values),
// marks the grid edited and switches the binning-grid edit mode on. "Settings": grid lines,
// border and binding-point marker, with "Reset", "Apply to all objects" and "Apply to...".
// The window settles the geometry edits of all grids through the edited-objects role.
class MVGeometryAttributesWidgetController : public MVObjectWidgetController,
                                             public MVEditedObjectsController
{
    Q_OBJECT

public:
    explicit MVGeometryAttributesWidgetController(QObject *parent);
    ~MVGeometryAttributesWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    void setModeActive(bool active) override;
    void readWidgetSettings(const QDomElement &element) override;
    void writeWidgetSettings(QDomElement &element) override;
    // Loads the defaults into the "Settings" tab without applying them.
    void resetSettings() override;

    // Whether the map's grids differ from the stored ones.
    static bool isEdited();
    bool isModified() const override;
    bool saveAll() override;
    void revertAll() override;

    // Loads the record into the "Settings" tab without applying it.
    void setSettings(const MVGeometryAttributesSettings &settings);
    // The status-bar hint while the edit mode is on.
    static QString hint();
    // The page, made without parent; the settings stack takes it the first time it shows it.
    QWidget *page() const;

public slots:
    void activateObject(int objId);
    // Shows the layer's geometry without applying it.
    void setLayer(MVGeometryAttributesLayer *layer);
    void calculateRanges();

private slots:
    void applyParameters();
    void buttonResetParametersClicked();
    void applySettings();
    void buttonResetSettingsClicked();
    void checkBoxApplyToAllToggled(bool on);
    void buttonApplyToClicked();
    void updateButtonApplyToState();
    void objectUpdated(int objId);

private:
    // The geometry changed: the grid is edited, the ranges leave it out, and it repaints.
    void geometryEdited(int objId, MVGeometryAttributesLayer *layer);

    QScopedPointer<MVGeometryAttributesWidgetControllerPrivate> d;
};

#endif // MVGEOMETRYATTRIBUTESWIDGETCONTROLLER_H
