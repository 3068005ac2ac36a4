/*
 * Connects the settings page of binning grids with the active grid on the map. Geometry fields go
 * through applyParameters() to the layer, while flags and colours go through applySettings() to
 * the object's settings and on to the apply-to helper. In the other direction, setLayer() and
 * setSettings() fill the form with signals blocked, so that showing a value is not taken for an
 * edit. Handlers look up the active object anew on each call, and the form is the only copy of the
 * values kept here.
 */
#include "mvgeometryattributeswidgetcontroller.h"

#include "mvapplytoobjects.h"
#include "mvcommongeometryattributeswidgetcontroller.h"
#include "mveditmode.h"
#include "mvgeometryattributeslayer.h"
#include "mvgeometryattributesobject.h"
#include "mvgeometryattributessettings.h"
#include "mvmapwindow.h"
#include "mvnamespace.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvobjectview.h"
#include "mvobjectviewwindow.h"
#include "mvroles.h"
#include "ui_mvgeometryattributessettingswidget.h"

#include <rectfunctions.h>

#include <QKeySequence>
#include <QPointer>
#include <QStackedWidget>

#include <cmath>

namespace {

constexpr int EditModeId = 7;
constexpr double DefaultCellSide = 250.0;

// The cast is unchecked: the object must be non-null and a binning grid.
MVGeometryAttributesSettings *gridSettingsOf(const MVObject *object)
{
    return static_cast<MVGeometryAttributesSettings *>(object->settings());
}

// Null for no object as well as for another kind of layer, so callers need a single test.
MVGeometryAttributesLayer *gridLayerOf(const MVObject *object)
{
    return object ? dynamic_cast<MVGeometryAttributesLayer *>(object->layer()) : nullptr;
}

// The value as the field shows it.
double shown(const QDoubleSpinBox *field, double value)
{
    // With 2 decimals, 12.3456 becomes 1235 / 100 = 12.35; a value outside the field's range is
    // shown as the nearest limit.
    const double scale = std::pow(10.0, field->decimals());
    return qBound(field->minimum(), std::round(value * scale) / scale, field->maximum());
}

// Whether the field holds another value than the layer's, as the field would show it: only
// such a field was changed by the user.
bool differs(const QDoubleSpinBox *field, double layerValue)
{
    // Exact comparison works because both sides are rounded to the same decimals: a field at 12.35
    // does not differ from a layer value of 12.3456, one at 12.40 does.
    return field->value() != shown(field, layerValue);
}

// Without the blocker, valueChanged would run applyParameters() and mark the grid as edited just
// for being shown.
void setBlocked(QSpinBox *field, int value)
{
    const QSignalBlocker blocker(field);
    field->setValue(value);
}

void setBlocked(QDoubleSpinBox *field, double value)
{
    const QSignalBlocker blocker(field);
    field->setValue(value);
}

} // namespace

struct MVGeometryAttributesWidgetControllerPrivate
{
    // Becomes null by itself when a parent widget deletes the page.
    QPointer<QWidget> page;
    Ui::MVGeometryAttributesSettingsWidget form;
    MVApplyToObjects *applyTo = nullptr;
};

MVGeometryAttributesWidgetController::MVGeometryAttributesWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new MVGeometryAttributesWidgetControllerPrivate)
{
    d->page = new QWidget;
    d->page->setContextMenuPolicy(Qt::CustomContextMenu);
    d->form.setupUi(d->page);
    Ui::MVGeometryAttributesSettingsWidget &f = d->form;
    f.labelDegree->setText(QString(QChar(0x00B0)));
    // The ranges are set before the signals are connected, so no clamping here reaches
    // applyParameters(). The default range of a spin box is far too small for map coordinates.
    f.doubleSpinBoxBindingPointX->setRange(-1000000000.0, 1000000000.0);
    f.doubleSpinBoxBindingPointY->setRange(-1000000000.0, 1000000000.0);
    for (ComboColorBox *box :
         { f.comboBoxGridColor, f.comboBoxBorderColor, f.comboBoxBindingPointColor })
        box->setCustomColorItemText(tr("Custom Color..."));
    // The helper calls this with a source and a target, and both must be binning grids, as
    // gridSettingsOf() does not check. It copies the whole settings, not just the value last
    // changed.
    d->applyTo = new MVApplyToObjects(
        f.checkBoxApplyToAll, f.pushButtonApplyTo,
        [](const MVObject *from, MVObject *to) {
            gridSettingsOf(to)->copyFrom(*gridSettingsOf(from));
        },
        this);

    // All geometry fields share one slot, which finds out for itself which of them changed.
    for (QSpinBox *field : { f.spinBoxRowCount, f.spinBoxColumnCount })
        connect(field, qOverload<int>(&QSpinBox::valueChanged), this,
                &MVGeometryAttributesWidgetController::applyParameters);
    for (QDoubleSpinBox *field :
         { f.doubleSpinBoxCellWidth, f.doubleSpinBoxCellHeight, f.doubleSpinBoxBindingPointX,
           f.doubleSpinBoxBindingPointY, f.doubleSpinBoxRotationAngle })
        connect(field, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &MVGeometryAttributesWidgetController::applyParameters);
    connect(f.pushButtonResetParameters, &QPushButton::clicked, this,
            &MVGeometryAttributesWidgetController::buttonResetParametersClicked);
    for (QCheckBox *box : { f.checkBoxShowGrid, f.checkBoxShowBorder, f.checkBoxShowBindingPoint })
        connect(box, &QCheckBox::toggled, this,
                &MVGeometryAttributesWidgetController::applySettings);
    for (ComboColorBox *box :
         { f.comboBoxGridColor, f.comboBoxBorderColor, f.comboBoxBindingPointColor })
        connect(box, &ComboColorBox::currentColorChanged, this,
                &MVGeometryAttributesWidgetController::applySettings);
    connect(f.pushButtonResetSettings, &QPushButton::clicked, this,
            &MVGeometryAttributesWidgetController::buttonResetSettingsClicked);
    connect(f.checkBoxApplyToAll, &QCheckBox::toggled, this,
            &MVGeometryAttributesWidgetController::checkBoxApplyToAllToggled);
    connect(f.pushButtonApplyTo, &QPushButton::clicked, this,
            &MVGeometryAttributesWidgetController::buttonApplyToClicked);
    // Creation and removal change which grids can be applied to; an update may have changed the
    // geometry shown in the fields.
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        connect(manager, &MVObjectManager::objectCreated, this,
                &MVGeometryAttributesWidgetController::updateButtonApplyToState);
        connect(manager, &MVObjectManager::objectRemoved, this,
                &MVGeometryAttributesWidgetController::updateButtonApplyToState);
        connect(manager, &MVObjectManager::objectUpdated, this,
                &MVGeometryAttributesWidgetController::objectUpdated);
    }
}

MVGeometryAttributesWidgetController::~MVGeometryAttributesWidgetController()
{
    // Once the page has a parent, that parent deletes it; only a page without one is deleted here.
    if (d->page && !d->page->parent())
        delete d->page;
}

QWidget *MVGeometryAttributesWidgetController::page() const
{
    return d->page;
}

QString MVGeometryAttributesWidgetController::hint()
{
    // The Ctrl text fills both places marked %1.
    return tr("Use MB1 to move binning grid, double MB1 on border to add row/column, double "
              "%1MB1 on border to remove row/column, use %1MB1 on binning grid to rotate")
        .arg(QKeySequence(Qt::CTRL).toString(QKeySequence::PortableText));
}

void MVGeometryAttributesWidgetController::setModeActive(bool active)
{
    if (active)
        appendStatusBarText(hint());
    else
        removeStatusBarText(hint());
}

// The active object must be a binning grid, since its settings are cast unchecked. With no active
// object the fields keep their last values.
void MVGeometryAttributesWidgetController::showSettings(QStackedWidget *stack)
{
    showPage(stack, d->page);
    if (const MVObject *active = MVApplyToObjects::activeObject()) {
        setLayer(gridLayerOf(active));
        setSettings(*gridSettingsOf(active));
    }
    updateButtonApplyToState();
}

// Shows the layer's geometry without changing it; a null layer leaves the fields as they are.
void MVGeometryAttributesWidgetController::setLayer(MVGeometryAttributesLayer *layer)
{
    if (!layer)
        return;
    Ui::MVGeometryAttributesSettingsWidget &f = d->form;
    setBlocked(f.spinBoxRowCount, layer->rowCount());
    setBlocked(f.spinBoxColumnCount, layer->columnCount());
    setBlocked(f.doubleSpinBoxCellWidth, layer->cellSize().width());
    setBlocked(f.doubleSpinBoxCellHeight, layer->cellSize().height());
    setBlocked(f.doubleSpinBoxBindingPointX, layer->bindingPoint().x());
    setBlocked(f.doubleSpinBoxBindingPointY, layer->bindingPoint().y());
    setBlocked(f.doubleSpinBoxRotationAngle, layer->rotationAngle());
}

// Fills the form only, never the object. The label and colour box of a row are enabled only while
// its flag is on.
void MVGeometryAttributesWidgetController::setSettings(const MVGeometryAttributesSettings &settings)
{
    Ui::MVGeometryAttributesSettingsWidget &f = d->form;
    const struct
    {
        QCheckBox *show;
        QLabel *label;
        ComboColorBox *color;
        bool on;
        QColor value;
    } rows[] = {
        { f.checkBoxShowGrid, f.labelGridColor, f.comboBoxGridColor, settings.showGrid(),
          settings.gridColor() },
        { f.checkBoxShowBorder, f.labelBorderColor, f.comboBoxBorderColor, settings.showBorder(),
          settings.borderColor() },
        { f.checkBoxShowBindingPoint, f.labelBindingPointColor, f.comboBoxBindingPointColor,
          settings.showBindingPoint(), settings.bindingPointColor() },
    };
    // applySettings() reads all the rows at once, so a signal after the first row would write the
    // remaining old values into the active grid.
    for (const auto &row : rows) {
        {
            const QSignalBlocker blocker(row.show);
            row.show->setChecked(row.on);
        }
        {
            const QSignalBlocker blocker(row.color);
            row.color->setColor(row.value);
        }
        row.label->setEnabled(row.on);
        row.color->setEnabled(row.on);
    }
}

// The signal carries only an id, so the object is looked up and its type checked here; an unknown
// id is ignored.
void MVGeometryAttributesWidgetController::objectUpdated(int objId)
{
    MVObjectManager *manager = MVObjectManager::instance();
    MVObject *object = manager ? manager->object(objId) : nullptr;
    if (object && object->type() == MVNameSpace::GeometryAttributesObject)
        setLayer(gridLayerOf(object));
}

// Runs for each change in a geometry field and carries it to the active grid's layer; does nothing
// if the active object has no such layer.
void MVGeometryAttributesWidgetController::applyParameters()
{
    const MVObject *active = MVApplyToObjects::activeObject();
    MVGeometryAttributesLayer *layer = gridLayerOf(active);
    if (!layer)
        return;
    // Editing a field switches the window to the grid's edit mode, unless that mode is already on
    // or the parent is another kind of window.
    if (MVEditMode::currentMode() != MVEditMode::mode(EditModeId)) {
        if (auto *window = dynamic_cast<MVObjectViewWindow *>(parent()))
            window->setGeometryAttributesModeChecked(true);
    }
    // Only the field the user changed: the others would round the layer's exact values.
    Ui::MVGeometryAttributesSettingsWidget &f = d->form;
    if (f.spinBoxRowCount->value() != layer->rowCount())
        layer->setRowCount(f.spinBoxRowCount->value());
    if (f.spinBoxColumnCount->value() != layer->columnCount())
        layer->setColumnCount(f.spinBoxColumnCount->value());
    // Starts from the layer's exact size: if the width is 250.004, shown as 250.00, and the user
    // edits the height, the width stays 250.004. The binding point below is treated in the same
    // way.
    QSizeF cell = layer->cellSize();
    if (differs(f.doubleSpinBoxCellWidth, cell.width()))
        cell.setWidth(f.doubleSpinBoxCellWidth->value());
    if (differs(f.doubleSpinBoxCellHeight, cell.height()))
        cell.setHeight(f.doubleSpinBoxCellHeight->value());
    layer->setCellSize(cell);
    QPointF point = layer->bindingPoint();
    if (differs(f.doubleSpinBoxBindingPointX, point.x()))
        point.setX(f.doubleSpinBoxBindingPointX->value());
    if (differs(f.doubleSpinBoxBindingPointY, point.y()))
        point.setY(f.doubleSpinBoxBindingPointY->value());
    layer->setBindingPoint(point);
    if (differs(f.doubleSpinBoxRotationAngle, layer->rotationAngle()))
        layer->setRotationAngle(f.doubleSpinBoxRotationAngle->value());
    geometryEdited(active->id(), layer);
}

// Both ways of editing from the page end here, after the layer has received its new geometry: the
// ranges are recalculated and the layer update is sent as a modification.
void MVGeometryAttributesWidgetController::geometryEdited(int objId,
                                                          MVGeometryAttributesLayer *layer)
{
    layer->setEditing(true);
    calculateRanges();
    updateLayer(objId, MVNameSpace::Modify);
}

// Lays out a new unrotated grid from the current view, so it needs a map window as well as a
// layer.
void MVGeometryAttributesWidgetController::buttonResetParametersClicked()
{
    const MVObject *active = MVApplyToObjects::activeObject();
    MVGeometryAttributesLayer *layer = gridLayerOf(active);
    const MVMapWindow *window = MVMapWindow::ofParent(this);
    if (!layer || !window)
        return;
    const QRectF r = upRect(window->viewRect(), 0.8, 0.8, 100.0, 100.0);
    QSizeF cell(DefaultCellSide, DefaultCellSide);
    // The cast drops the fraction: a height of 1100 gives 4 rows of 250, which cover 1000.
    int rows = int(r.height() / DefaultCellSide);
    int columns = int(r.width() / DefaultCellSide);
    // An area lower than one default cell still gets a row, as high as the area: a height of 180
    // gives one row of 180. Columns are handled likewise, independently of the rows.
    if (rows == 0) {
        rows = 1;
        cell.setHeight(r.height());
    }
    if (columns == 0) {
        columns = 1;
        cell.setWidth(r.width());
    }
    layer->setCellSize(cell);
    layer->setRowCount(rows);
    layer->setColumnCount(columns);
    layer->setBindingPoint(r.topLeft());
    layer->setRotationAngle(0.0);
    // The old bins belong to the old geometry.
    geometryEdited(active->id(), layer);
    // Brings the new values into the form; the blocked signals keep this from starting another
    // edit.
    setLayer(layer);
}

void MVGeometryAttributesWidgetController::applySettings()
{
    const MVObject *active = MVApplyToObjects::activeObject();
    // The type test must precede gridSettingsOf(), which casts without checking.
    if (!active || active->type() != MVNameSpace::GeometryAttributesObject)
        return;
    Ui::MVGeometryAttributesSettingsWidget &f = d->form;
    MVGeometryAttributesSettings *settings = gridSettingsOf(active);
    settings->setShowGrid(f.checkBoxShowGrid->isChecked());
    settings->setGridColor(f.comboBoxGridColor->color());
    settings->setShowBorder(f.checkBoxShowBorder->isChecked());
    settings->setBorderColor(f.comboBoxBorderColor->color());
    settings->setShowBindingPoint(f.checkBoxShowBindingPoint->isChecked());
    settings->setBindingPointColor(f.comboBoxBindingPointColor->color());
    // Called once all six values are set, as the helper's copy function takes the settings as a
    // whole.
    d->applyTo->applied();
}

void MVGeometryAttributesWidgetController::resetSettings()
{
    // A newly constructed settings object holds the defaults. Only the form changes here; the
    // active grid keeps its settings until applySettings() runs.
    setSettings(MVGeometryAttributesSettings());
}

void MVGeometryAttributesWidgetController::buttonResetSettingsClicked()
{
    // The form must be reset first, because applySettings() takes its values from there.
    resetSettings();
    applySettings();
}

void MVGeometryAttributesWidgetController::checkBoxApplyToAllToggled(bool on)
{
    // Switching the box on applies the current form at once; switching it off undoes nothing.
    if (on)
        applySettings();
}

void MVGeometryAttributesWidgetController::buttonApplyToClicked()
{
    d->applyTo->applyToChosen(d->page);
}

void MVGeometryAttributesWidgetController::updateButtonApplyToState()
{
    d->applyTo->updateApplyToState();
}

// Selects the object in the tree found below the parent window; without a parent or a tree nothing
// happens.
void MVGeometryAttributesWidgetController::activateObject(int objId)
{
    QObject *window = parent();
    if (MVObjectView *tree = window ? window->findChild<MVObjectView *>() : nullptr)
        tree->setCurrentObject(objId);
}

// The ranges are the business of the controller common to this object type; the step is skipped if
// there is none.
void MVGeometryAttributesWidgetController::calculateRanges()
{
    if (auto *common = MVRoles::commonController<MVCommonGeometryAttributesWidgetController>(
            MVNameSpace::GeometryAttributesObject))
        common->calculateRanges();
}

// Asks the object class, not one object, so the answer does not depend on which grid is active.
// Saving and reverting below work the same way.
bool MVGeometryAttributesWidgetController::isEdited()
{
    return MVGeometryAttributesObject::isEdited();
}

bool MVGeometryAttributesWidgetController::isModified() const
{
    return isEdited();
}

bool MVGeometryAttributesWidgetController::saveAll()
{
    return MVGeometryAttributesObject::saveAll();
}

void MVGeometryAttributesWidgetController::revertAll()
{
    MVGeometryAttributesObject::revertAll();
}

// Only the state of the apply-to controls is kept with the widget; the grid's flags and colours
// are stored by MVGeometryAttributesSettings.
void MVGeometryAttributesWidgetController::readWidgetSettings(const QDomElement &element)
{
    d->applyTo->readState(element);
}

void MVGeometryAttributesWidgetController::writeWidgetSettings(QDomElement &element)
{
    d->applyTo->writeState(element);
}
