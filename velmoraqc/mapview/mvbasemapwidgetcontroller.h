#ifndef MVBASEMAPWIDGETCONTROLLER_H
#define MVBASEMAPWIDGETCONTROLLER_H

#include "mvbasemapbindingcontroller.h"
#include "mvbasemaplayer.h"
#include "mveditedobjectscontroller.h"
#include "mvobjectwidgetcontroller.h"

class MVBasemapObject;
class MVBasemapSettings;
class QTableWidget;
class QWidget;

// The basemap page (kind 64): the binding buttons, the active basemap's vertexes (manual
// binding) and anchor points (fine binding) in tables, its initial size, and its marker colours
// for one, all or chosen basemaps. Edits change only the layers; the window saves or drops them
// through the edited-objects role.
class MVBasemapWidgetController : public MVObjectWidgetController,
                                  public MVBasemapBindingController,
                                  public MVEditedObjectsController
{
    Q_OBJECT

public:
    explicit MVBasemapWidgetController(QObject *parent);
    ~MVBasemapWidgetController() override;

    void showSettings(QStackedWidget *stack) override;
    // Adds or removes the binding hint in the status bar.
    void setModeActive(bool active) override;
    void readWidgetSettings(const QDomElement &element) override;
    void writeWidgetSettings(QDomElement &element) override;
    // Shows the default colours without applying them.
    void resetSettings() override;

    // 1 manual, 2 fine (from the buttons), 0 when neither is checked.
    int bindingMode() const override;
    void setBindingMode(int mode) override;

    bool isModified() const override;
    bool saveAll() override;
    void revertAll() override;

    QWidget *page() const;
    // The status-bar hint of the binding gestures.
    static QString hintText();

public slots:
    void activateObject(int objId);
    void selectVertexesTableRow(int row, MVBasemapLayer *layer);
    void selectAnchorPointsTableRow(int row, MVBasemapLayer *layer);
    void setLayer(MVBasemapLayer *layer);
    void buttonManualBindingToggled(bool checked);
    void buttonFineBindingToggled(bool checked);
    void buttonInitialSizeClicked();
    void tableVertexesCurrentRowChanged();
    void tableVertexesDataChanged();
    void tableAnchorPointsCurrentRowChanged();
    void tableAnchorPointsDataChanged();
    void applySettings();
    void buttonResetClicked();
    void checkBoxApplyToAllToggled(bool checked);
    void buttonApplyToClicked();
    void updateButtonApplyToState();

private:
    void setupTables();
    void connectForm();
    void setSettings(const MVBasemapSettings *settings);
    MVBasemapObject *activeBasemap() const;
    MVBasemapLayer *activeLayer() const;
    // Every basemap layer takes the binding mode and places its markers.
    void setLayersBindingMode(int mode);
    void switchEditModeOn();
    void warnCannotApply();
    void fillVertexes(const MVBasemapLayer *layer);
    void fillAnchorPoints(const MVBasemapLayer *layer);
    // The table's current row without running the page's own row slot.
    void setCurrentRowQuietly(QTableWidget *table, int row);
    void connectCurrentRow(QTableWidget *table);
    void giveSettingsTo(const QList<int> &ids);

    struct Private;
    Private *d;
};

#endif // MVBASEMAPWIDGETCONTROLLER_H
