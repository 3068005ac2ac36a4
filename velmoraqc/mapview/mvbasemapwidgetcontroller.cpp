/*
 * Keeps a settings page in step with the active basemap and passes the user's edits back to it.
 * The layer's vertexes and anchor points fill two tables; when a cell editor closes, the tables
 * are read back, checked, and either given to the layer or refilled from it. Colours go from the
 * boxes to the active basemap's settings and from there, on request, to other basemaps. The
 * binding mode and the clearing of selections reach every basemap on the map. Code that changes
 * the page itself holds back the matching signals, so that filling it does not count as an edit.
 */
#include "mvbasemapwidgetcontroller.h"

#include "mvbasemapfit.h"
#include "mvbasemaplayer.h"
#include "mvbasemapobject.h"
#include "mvbasemapsettings.h"
#include "mvdialogrunner.h"
#include "mvobjectmanager.h"
#include "mvobjectview.h"
#include "mvobjectviewwindow.h"
#include "ui_mvbasemapsettingswidget.h"

#include <checkitemsdialog.h>
#include <doublevaluedelegate.h>
#include <graphicsscene.h>
#include <guinamespace.h>
#include <polygonfunctions.h>
#include <prompter.h>

#include <QButtonGroup>
#include <QDomElement>
#include <QHeaderView>
#include <QKeySequence>
#include <QLocale>
#include <QPointer>

namespace {

// Shared by cellText and the cell editors, so a typed value and a value written by the code show
// the same number of digits.
constexpr int Decimals = 3;
constexpr double ValueLimit = 1e9;

QString cellText(double value)
{
    // %L1 formats with the default locale, the one cellValue parses with. In an English locale
    // 1234.5 becomes "1,234.500" and reads back as 1234.5. Digits past the third decimal are lost
    // in the text.
    return QStringLiteral("%L1").arg(value, 0, 'f', Decimals);
}

// A cell that does not parse reads as 0.
double cellValue(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? QLocale().toDouble(item->text()) : 0.0;
}

// The caller gives the number of rows in use. An empty cell reads as 0, so counting unused rows
// would add false points at (0, 0). All the rows are parsed from their text, so editing one cell
// also brings the other values back rounded to three decimals.
QVector<QPointF> readRows(const QTableWidget *table, int rows)
{
    QVector<QPointF> points;
    for (int row = 0; row < rows; ++row)
        points.append(QPointF(cellValue(table, row, 0), cellValue(table, row, 1)));
    return points;
}

// The items must already exist; setupTables creates them. The edit handlers listen to the
// delegates' closeEditor and not to item changes, so writing here does not start them.
void writeRow(QTableWidget *table, int row, const QPointF &point)
{
    table->item(row, 0)->setText(cellText(point.x()));
    table->item(row, 1)->setText(cellText(point.y()));
}

// The cast relies on the manager returning only objects of the type asked for. Without a manager
// the list is empty, and loops over it do nothing.
QList<MVBasemapObject *> basemaps()
{
    QList<MVBasemapObject *> list;
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        for (MVObject *object : manager->objects(MVNameSpace::BasemapObject))
            list.append(static_cast<MVBasemapObject *>(object));
    }
    return list;
}

// Points outside the quadrilateral are pulled onto its outline.
QVector<QPointF> keptInside(const QVector<QPointF> &vertexes, QVector<QPointF> points)
{
    for (QPointF &point : points) {
        if (!polygonContainsPoint(vertexes, point))
            point = adjustPointToPolygon(vertexes, point);
    }
    return points;
}

} // namespace

struct MVBasemapWidgetController::Private
{
    QColor disabledColor;
    // The stack it is shown in takes it as a child and may go first.
    QPointer<QWidget> page;
    Ui::MVBasemapSettingsWidget form;
    // Handles of the two current-row connections, kept so that setCurrentRowQuietly can cut
    // exactly one of them and connectCurrentRow can store its replacement.
    QMetaObject::Connection vertexesRow;
    QMetaObject::Connection anchorPointsRow;
};

MVBasemapWidgetController::MVBasemapWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new Private)
{
    d->page = new QWidget;
    d->disabledColor = d->page->palette().color(QPalette::Disabled, QPalette::Base).darker(150);
    d->form.setupUi(d->page);
    // An exclusive group unchecks one mode button when the other is checked, and a click cannot
    // uncheck the checked one. So once a mode has been chosen, bindingMode does not fall back to
    // 0.
    auto *group = new QButtonGroup(d->page);
    group->setExclusive(true);
    group->addButton(d->form.toolButtonManualBinding);
    group->addButton(d->form.toolButtonFineBinding);
    setupTables();
    for (ComboColorBox *box : { d->form.comboBoxVertexColor, d->form.comboBoxEdgeVertexColor,
                                d->form.comboBoxAnchorPointColor })
        box->setCustomColorItemText(tr("Custom Color..."));
    connectForm();
    // Puts the default colours into the boxes. The signals are already connected here, but
    // setSettings blocks them, so no basemap is touched.
    resetSettings();
}

MVBasemapWidgetController::~MVBasemapWidgetController()
{
    // The pointer is null if the stack has already deleted the page, and deleting null does
    // nothing.
    delete d->page;
    delete d;
}

void MVBasemapWidgetController::setupTables()
{
    const struct
    {
        QTableWidget *table;
        int rows;
        void (MVBasemapWidgetController::*dataChanged)();
    } tables[] = {
        { d->form.tableWidgetVertexes, MVBasemapLayer::VertexCount,
          &MVBasemapWidgetController::tableVertexesDataChanged },
        { d->form.tableWidgetAnchorPoints, MVBasemapLayer::MaximumAnchorPoints,
          &MVBasemapWidgetController::tableAnchorPointsDataChanged },
    };
    for (const auto &t : tables) {
        QTableWidget *table = t.table;
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        GuiNameSpace::fitSectionsToTitles(table->horizontalHeader());
        // Header, all the rows and the frame at top and bottom, so the rows fit without scrolling.
        // With a header of 24, rows totalling 120 and a frame of 1 the height is 24 + 120 + 2 =
        // 146.
        table->setFixedHeight(table->horizontalHeader()->sizeHint().height()
                              + table->verticalHeader()->length() + 2 * table->frameWidth());
        const bool anchors = table == d->form.tableWidgetAnchorPoints;
        for (int row = 0; row < t.rows; ++row) {
            for (int column = 0; column < 2; ++column) {
                auto *item = new QTableWidgetItem;
                if (anchors) {
                    item->setBackground(d->disabledColor);
                    // Anchor rows start greyed out and not editable; fillAnchorPoints opens as
                    // many as the layer has points.
                    item->setFlags(Qt::NoItemFlags);
                }
                table->setItem(row, column, item);
            }
        }
        for (int column = 0; column < 2; ++column) {
            // The table does not take ownership of a column delegate, so the delegate is made its
            // child.
            auto *delegate = new DoubleValueDelegate(table);
            delegate->setEditorType(1);
            delegate->setDecimals(Decimals);
            delegate->setRange(-ValueLimit, ValueLimit);
            table->setItemDelegateForColumn(column, delegate);
            // Qt's delegates send commitData before closeEditor, so the item already holds the
            // typed text when the handler reads the table. An editor closed without a change also
            // runs the handler.
            connect(delegate, &QAbstractItemDelegate::closeEditor, this, t.dataChanged);
        }
        connectCurrentRow(table);
    }
}

// Stores the new handle in the slot that setCurrentRowQuietly will disconnect later. A table other
// than the vertex table is taken to be the anchor point table.
void MVBasemapWidgetController::connectCurrentRow(QTableWidget *table)
{
    if (table == d->form.tableWidgetVertexes)
        d->vertexesRow = connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged,
                                 this, &MVBasemapWidgetController::tableVertexesCurrentRowChanged);
    else
        d->anchorPointsRow =
            connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    &MVBasemapWidgetController::tableAnchorPointsCurrentRowChanged);
}

// Moves the current row without telling the layers; a negative row clears it. Only this
// controller's connection is cut, so the view still follows the change. If it stayed connected,
// filling a table would run the row handler, which clears the selection of every basemap. The
// connection must be made again at the end, or later clicks by the user would go unnoticed.
void MVBasemapWidgetController::setCurrentRowQuietly(QTableWidget *table, int row)
{
    disconnect(table == d->form.tableWidgetVertexes ? d->vertexesRow : d->anchorPointsRow);
    if (row >= 0)
        table->setCurrentCell(row, 0);
    else
        table->setCurrentCell(-1, -1);
    connectCurrentRow(table);
}

void MVBasemapWidgetController::connectForm()
{
    Ui::MVBasemapSettingsWidget &f = d->form;
    connect(f.toolButtonManualBinding, &QToolButton::toggled, this,
            &MVBasemapWidgetController::buttonManualBindingToggled);
    connect(f.toolButtonFineBinding, &QToolButton::toggled, this,
            &MVBasemapWidgetController::buttonFineBindingToggled);
    connect(f.toolButtonInitialSize, &QToolButton::clicked, this,
            &MVBasemapWidgetController::buttonInitialSizeClicked);
    for (ComboColorBox *box :
         { f.comboBoxVertexColor, f.comboBoxEdgeVertexColor, f.comboBoxAnchorPointColor })
        connect(box, &ComboColorBox::currentColorChanged, this,
                &MVBasemapWidgetController::applySettings);
    for (QPushButton *button : { f.pushButtonReset, f.pushButtonReset2 })
        connect(button, &QPushButton::clicked, this,
                &MVBasemapWidgetController::buttonResetClicked);
    for (QCheckBox *box : { f.checkBoxApplyToAll, f.checkBoxApplyToAll2 })
        connect(box, &QCheckBox::toggled, this,
                &MVBasemapWidgetController::checkBoxApplyToAllToggled);
    for (QPushButton *button : { f.pushButtonApplyTo, f.pushButtonApplyTo2 })
        connect(button, &QPushButton::clicked, this,
                &MVBasemapWidgetController::buttonApplyToClicked);
    // The number of basemaps decides whether the Apply To buttons are enabled, so both creation
    // and removal are watched. Qt drops the signal arguments that the slot does not take.
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        connect(manager, &MVObjectManager::objectCreated, this,
                &MVBasemapWidgetController::updateButtonApplyToState);
        connect(manager, &MVObjectManager::objectRemoved, this,
                &MVBasemapWidgetController::updateButtonApplyToState);
    }
}

QWidget *MVBasemapWidgetController::page() const
{
    return d->page;
}

// Built in one place because setModeActive must pass the same text for removal as it did for
// adding. The modifier names are expected to end in a plus sign, which is why none stands between
// %1 and MB1.
QString MVBasemapWidgetController::hintText()
{
    return tr("Manual binding: use MB1 to move/resize basemap. Fine binding: double MB1 to add "
              "anchor point, %1MB1 to remove anchor point, use MB1/%2MB1 on anchor point to drag "
              "point/basemap.")
        .arg(QKeySequence(Qt::CTRL).toString(QKeySequence::PortableText),
             QKeySequence(Qt::SHIFT).toString(QKeySequence::PortableText));
}

// Null when there is no manager, no active object, or the active object is of another type. The
// type check is what makes the cast valid, so it must come first.
MVBasemapObject *MVBasemapWidgetController::activeBasemap() const
{
    MVObjectManager *manager = MVObjectManager::instance();
    MVObject *active = manager ? manager->activeObject() : nullptr;
    return active && active->type() == MVNameSpace::BasemapObject
        ? static_cast<MVBasemapObject *>(active)
        : nullptr;
}

MVBasemapLayer *MVBasemapWidgetController::activeLayer() const
{
    MVBasemapObject *basemap = activeBasemap();
    return basemap ? basemap->basemapLayer() : nullptr;
}

// When the active object is not a basemap, the page is shown with the contents it had before.
void MVBasemapWidgetController::showSettings(QStackedWidget *stack)
{
    showPage(stack, d->page);
    if (MVBasemapObject *basemap = activeBasemap()) {
        setLayer(basemap->basemapLayer());
        setSettings(basemap->basemapSettings());
    }
    updateButtonApplyToState();
}

void MVBasemapWidgetController::setModeActive(bool active)
{
    if (active)
        appendStatusBarText(hintText());
    else
        removeStatusBarText(hintText());
}

void MVBasemapWidgetController::readWidgetSettings(const QDomElement &element)
{
    // A missing attribute converts to 0, which switches binding off in all layers.
    setBindingMode(element.attribute(QStringLiteral("highlightMode")).toInt());
    const struct
    {
        const char *name;
        QCheckBox *box;
        QPushButton *button;
    } boxes[] = {
        { "applyToAllObjects", d->form.checkBoxApplyToAll, d->form.pushButtonApplyTo },
        { "applyToAllObjects2", d->form.checkBoxApplyToAll2, d->form.pushButtonApplyTo2 },
    };
    for (const auto &b : boxes) {
        // Without the blocker, checking a box would run applySettings and spread the active
        // basemap's colours while settings are merely being loaded. The Apply To button is hidden
        // while its box is checked, since the box already covers every basemap.
        const QSignalBlocker blocker(b.box);
        b.box->setChecked(element.attribute(QLatin1String(b.name)).toInt() != 0);
        b.button->setHidden(b.box->isChecked());
    }
}

void MVBasemapWidgetController::writeWidgetSettings(QDomElement &element)
{
    element.setAttribute(QStringLiteral("highlightMode"), bindingMode());
    element.setAttribute(QStringLiteral("applyToAllObjects"),
                         d->form.checkBoxApplyToAll->isChecked() ? 1 : 0);
    element.setAttribute(QStringLiteral("applyToAllObjects2"),
                         d->form.checkBoxApplyToAll2->isChecked() ? 1 : 0);
}

// Changes only the colour boxes. The active basemap gets the defaults when applySettings follows,
// as in buttonResetClicked.
void MVBasemapWidgetController::resetSettings()
{
    const MVBasemapSettings defaults;
    setSettings(&defaults);
}

void MVBasemapWidgetController::setSettings(const MVBasemapSettings *settings)
{
    const struct
    {
        ComboColorBox *box;
        QColor color;
    } boxes[] = {
        { d->form.comboBoxVertexColor, settings->vertexShape().color() },
        { d->form.comboBoxEdgeVertexColor, settings->edgeVertexShape().color() },
        { d->form.comboBoxAnchorPointColor, settings->anchorPointShape().pen().color() },
    };
    for (const auto &b : boxes) {
        // A colour change runs applySettings. Unblocked, the first box would write back the other
        // two boxes while they still showed the previous colours.
        const QSignalBlocker blocker(b.box);
        b.box->setColor(b.color);
    }
}

// 1 is manual binding, 2 is fine binding and 0 means that neither button is checked. The same
// numbers go to the layers and into the stored highlightMode.
int MVBasemapWidgetController::bindingMode() const
{
    if (d->form.toolButtonManualBinding->isChecked())
        return 1;
    if (d->form.toolButtonFineBinding->isChecked())
        return 2;
    return 0;
}

void MVBasemapWidgetController::setBindingMode(int mode)
{
    QToolButton *button = nullptr;
    switch (mode) {
    case 0:
        // Mode 0 reaches the layers only; the buttons and the visible page stay as they are, so
        // bindingMode can still return 1 or 2 afterwards.
        setLayersBindingMode(0);
        return;
    case 1:
        button = d->form.toolButtonManualBinding;
        break;
    case 2:
        button = d->form.toolButtonFineBinding;
        break;
    default:
        // An unknown number, for instance from a stored setting, changes nothing.
        return;
    }
    {
        // setChecked emits nothing if the button is already checked, so the signal is blocked and
        // the handler called below, which makes it run exactly once either way. The other button
        // may still emit toggled(false), which its handler ignores.
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    }
    if (mode == 1)
        buttonManualBindingToggled(true);
    else
        buttonFineBindingToggled(true);
}

bool MVBasemapWidgetController::isModified() const
{
    return MVBasemapObject::isModified();
}

bool MVBasemapWidgetController::saveAll()
{
    return MVBasemapObject::save();
}

void MVBasemapWidgetController::revertAll()
{
    MVBasemapObject::revertAll();
}

// The mode belongs to the whole map: every basemap's layer gets it, not just the active one's.
void MVBasemapWidgetController::setLayersBindingMode(int mode)
{
    for (MVBasemapObject *basemap : basemaps()) {
        basemap->basemapLayer()->setBindingMode(mode);
        basemap->basemapLayer()->modify();
    }
}

// Looks for the view among the parent's descendants; without a parent or a view nothing happens.
void MVBasemapWidgetController::activateObject(int objId)
{
    if (MVObjectView *view = parent() ? parent()->findChild<MVObjectView *>() : nullptr)
        view->setCurrentObject(objId);
}

// Shows a layer's vertex selection in the table. A null layer, a layer that is not the active one,
// or a negative row clears the current row. The row is set quietly, so the selection is not sent
// back to the layers.
void MVBasemapWidgetController::selectVertexesTableRow(int row, MVBasemapLayer *layer)
{
    const bool shown = layer && layer == activeLayer() && row >= 0;
    setCurrentRowQuietly(d->form.tableWidgetVertexes, shown ? row : -1);
}

void MVBasemapWidgetController::selectAnchorPointsTableRow(int row, MVBasemapLayer *layer)
{
    const bool shown = layer && layer == activeLayer() && row >= 0;
    setCurrentRowQuietly(d->form.tableWidgetAnchorPoints, shown ? row : -1);
}

void MVBasemapWidgetController::fillVertexes(const MVBasemapLayer *layer)
{
    const QVector<QPointF> vertexes = layer->vertexes();
    for (int row = 0; row < MVBasemapLayer::VertexCount && row < vertexes.size(); ++row)
        writeRow(d->form.tableWidgetVertexes, row, vertexes.at(row));
    // Takes over the layer's own selection, so the table does not keep the row of the basemap
    // shown before.
    setCurrentRowQuietly(d->form.tableWidgetVertexes, layer->selectedVertex());
}

// Opens one row for each anchor point and closes the rest. With a single point, row 0 is editable
// and the rows from 1 on are grey, empty and without flags.
void MVBasemapWidgetController::fillAnchorPoints(const MVBasemapLayer *layer)
{
    QTableWidget *table = d->form.tableWidgetAnchorPoints;
    const QVector<QPointF> points = layer->anchorPoints();
    for (int row = 0; row < MVBasemapLayer::MaximumAnchorPoints; ++row) {
        const bool used = row < points.size();
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem *item = table->item(row, column);
            item->setBackground(used ? table->palette().color(QPalette::Base) : d->disabledColor);
            item->setFlags(used ? Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled
                                : Qt::NoItemFlags);
            // Removes coordinates left from a basemap that had more points.
            if (!used)
                item->setText(QString());
        }
        if (used)
            writeRow(table, row, points.at(row));
    }
    setCurrentRowQuietly(table, layer->selectedAnchorPoint());
}

void MVBasemapWidgetController::setLayer(MVBasemapLayer *layer)
{
    // The tables show the active basemap only, so calls for other layers are dropped.
    if (!layer || layer != activeLayer())
        return;
    fillVertexes(layer);
    fillAnchorPoints(layer);
}

void MVBasemapWidgetController::buttonManualBindingToggled(bool checked)
{
    // Switching modes sends toggled from both buttons; the one that becomes checked does all the
    // work.
    if (!checked)
        return;
    d->form.stackedWidget->setCurrentWidget(d->form.page);
    setLayersBindingMode(1);
}

void MVBasemapWidgetController::buttonFineBindingToggled(bool checked)
{
    if (!checked)
        return;
    d->form.stackedWidget->setCurrentWidget(d->form.page2);
    setLayersBindingMode(2);
}

// Gives the basemap its initial size back around its present centre. The result is an upright
// rectangle, so rotation and distortion are lost.
void MVBasemapWidgetController::buttonInitialSizeClicked()
{
    MVBasemapObject *basemap = activeBasemap();
    MVBasemapLayer *layer = activeLayer();
    // activeLayer goes through activeBasemap, so a layer here means that basemap is not null
    // either. The check for no vertexes also guards the division by their number below.
    if (!layer || layer->vertexes().isEmpty())
        return;
    QPointF centre;
    const QVector<QPointF> old = layer->vertexes();
    for (const QPointF &vertex : old)
        centre += vertex;
    // The centre is the mean of the corners. For (0, 0), (10, 0), (10, 10) and (0, 10) it is (5,
    // 5); an initial size of 4 by 2 then gives left 3, top 4 and a rectangle reaching to (7, 6).
    centre /= old.size();
    const QSizeF size = basemap->initRect().size();
    const double left = centre.x() - 0.5 * size.width();
    const double top = centre.y() - 0.5 * size.height();
    const QRectF rect(left, top, centre.x() + 0.5 * size.width() - left,
                      centre.y() + 0.5 * size.height() - top);
    // The corners go round the outline from the top left, and the table rows follow this order.
    const QVector<QPointF> vertexes { rect.topLeft(), rect.topRight(), rect.bottomRight(),
                                      rect.bottomLeft() };
    layer->setVertexes(vertexes);
    // A smaller rectangle can leave anchor points outside it, so they are fitted to the new
    // outline.
    layer->setAnchorPoints(keptInside(vertexes, layer->anchorPoints()));
    layer->modify();
    setLayer(layer);
}

// Clears the selected vertex in every layer first, so that no basemap keeps one from before, then
// selects the table's row in the active layer. currentRow is -1 when there is no current cell,
// which leaves the active layer without a selection too.
void MVBasemapWidgetController::tableVertexesCurrentRowChanged()
{
    for (MVBasemapObject *basemap : basemaps()) {
        basemap->basemapLayer()->setSelectedVertex(-1);
        basemap->basemapLayer()->modify();
    }
    if (MVBasemapLayer *layer = activeLayer()) {
        layer->setSelectedVertex(d->form.tableWidgetVertexes->currentRow());
        layer->modify();
    }
}

void MVBasemapWidgetController::tableAnchorPointsCurrentRowChanged()
{
    for (MVBasemapObject *basemap : basemaps()) {
        basemap->basemapLayer()->setSelectedAnchorPoint(-1);
        basemap->basemapLayer()->modify();
    }
    if (MVBasemapLayer *layer = activeLayer()) {
        layer->setSelectedAnchorPoint(d->form.tableWidgetAnchorPoints->currentRow());
        layer->modify();
    }
}

void MVBasemapWidgetController::switchEditModeOn()
{
    // The parent need not be such a window; the cast then gives null and the mode is left alone.
    auto *window = dynamic_cast<MVObjectViewWindow *>(parent());
    if (window && !window->isBasemapModeActivated())
        window->setBasemapModeChecked(true);
}

void MVBasemapWidgetController::warnCannotApply()
{
    // The page may already be gone, in which case the message has no parent widget.
    Prompter::instance()->choose(d->page ? d->page->parentWidget() : nullptr, QMessageBox::Warning,
                                 tr("Warning"), tr("Cannot apply linking"), { tr("OK") });
}

// Applies typed vertexes only if they pass convexQuad. Otherwise the layer stays unchanged, and
// the table is refilled from it before the warning opens.
void MVBasemapWidgetController::tableVertexesDataChanged()
{
    MVBasemapObject *basemap = activeBasemap();
    if (!basemap)
        return;
    switchEditModeOn();
    MVBasemapLayer *layer = basemap->basemapLayer();
    const QVector<QPointF> vertexes =
        readRows(d->form.tableWidgetVertexes, MVBasemapLayer::VertexCount);
    if (!convexQuad(vertexes)) {
        fillVertexes(layer);
        warnCannotApply();
        return;
    }
    layer->setVertexes(vertexes);
    updateLayer(basemap->id(), MVNameSpace::Modify);
}

// Moves the basemap by its anchor points: the layer's anchors are the old positions, the typed
// ones the targets, and the fit supplies the vertexes that go with them. Vertexes and anchor
// points change together or not at all.
void MVBasemapWidgetController::tableAnchorPointsDataChanged()
{
    MVBasemapObject *basemap = activeBasemap();
    if (!basemap)
        return;
    switchEditModeOn();
    MVBasemapLayer *layer = basemap->basemapLayer();
    const QVector<QPointF> anchors = layer->anchorPoints();
    // Only as many rows are read as the layer has anchor points, so old and typed points pair up
    // by index.
    const QVector<QPointF> typed = readRows(d->form.tableWidgetAnchorPoints, anchors.size());
    QVector<QPointF> vertexes;
    // Without a scene the rectangle is empty and contains no point, so the typed values are
    // refused.
    const QRectF sceneRect = scene() ? scene()->sceneRect() : QRectF();
    // The vertexes are tested only after a successful fit, and a single one outside the scene
    // rejects the edit.
    const bool fitted = MVBasemapFit::fitToAnchors(anchors, typed, layer->vertexes(), &vertexes)
        && std::all_of(vertexes.cbegin(), vertexes.cend(),
                       [&](const QPointF &v) { return sceneRect.contains(v); });
    if (!fitted) {
        fillAnchorPoints(layer);
        warnCannotApply();
        return;
    }
    layer->setVertexes(vertexes);
    layer->setAnchorPoints(typed);
    updateLayer(basemap->id(), MVNameSpace::Modify);
}

void MVBasemapWidgetController::applySettings()
{
    MVBasemapObject *basemap = activeBasemap();
    if (!basemap)
        return;
    basemap->basemapSettings()->setColors(d->form.comboBoxVertexColor->color(),
                                          d->form.comboBoxEdgeVertexColor->color(),
                                          d->form.comboBoxAnchorPointColor->color());
    // Each binding page has its own box, and the one of the current mode counts. With neither mode
    // chosen only the active basemap changes.
    QCheckBox *applyToAll = nullptr;
    if (d->form.toolButtonManualBinding->isChecked())
        applyToAll = d->form.checkBoxApplyToAll;
    else if (d->form.toolButtonFineBinding->isChecked())
        applyToAll = d->form.checkBoxApplyToAll2;
    if (applyToAll && applyToAll->isChecked()) {
        QList<int> ids;
        // The active basemap's id is in the list too; giveSettingsTo skips it.
        for (MVBasemapObject *other : basemaps())
            ids.append(other->id());
        giveSettingsTo(ids);
    } else {
        updateLayer(basemap->id(), MVNameSpace::Modify);
    }
}

// Copies the active basemap's markers to the listed basemaps. Callers make sure beforehand that a
// basemap is active. An id that matches no basemap is ignored.
void MVBasemapWidgetController::giveSettingsTo(const QList<int> &ids)
{
    MVBasemapObject *active = activeBasemap();
    for (MVBasemapObject *basemap : basemaps()) {
        if (basemap != active && ids.contains(basemap->id()))
            *basemap->basemapSettings() = *active->basemapSettings();
    }
    // Refreshes all basemaps, including the active one, whose colours applySettings may just have
    // changed.
    updateLayers(MVNameSpace::BasemapObject, MVNameSpace::Modify);
}

void MVBasemapWidgetController::buttonResetClicked()
{
    resetSettings();
    // resetSettings is silent, so the defaults must be applied here; this happens once and not
    // once per colour box.
    applySettings();
}

void MVBasemapWidgetController::checkBoxApplyToAllToggled(bool checked)
{
    // Unchecking takes nothing back: the other basemaps keep the settings they were given.
    if (checked)
        applySettings();
}

void MVBasemapWidgetController::buttonApplyToClicked()
{
    MVBasemapObject *active = activeBasemap();
    if (!active)
        return;
    CheckItemsDialog dialog(d->page);
    dialog.setWindowTitle(tr("Apply Settings to Objects"));
    QList<int> ids;
    for (MVBasemapObject *basemap : basemaps()) {
        if (basemap == active)
            continue;
        // ids runs parallel to the dialog's items, and the active basemap is in neither. With
        // basemaps 5, 8 and 9 and 8 active, ids is {5, 9}, so checked item 1 means basemap 9.
        ids.append(basemap->id());
        dialog.addItem(basemap->name(), basemap->icon(), true);
    }
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    QList<int> chosen;
    for (int index : dialog.checkedItems())
        chosen.append(ids.value(index, -1));
    giveSettingsTo(chosen);
}

void MVBasemapWidgetController::updateButtonApplyToState()
{
    if (!activeBasemap())
        return;
    // The list includes the active basemap, so one entry means there is nobody to give settings
    // to, and two are enough to enable the buttons.
    const bool others = basemaps().size() > 1;
    d->form.pushButtonApplyTo->setEnabled(others);
    d->form.pushButtonApplyTo2->setEnabled(others);
}
