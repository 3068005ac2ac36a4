/*
 * Connects the settings page, the settings record and the map layer of the active pattern. Edits
 * on the page go through applySettings() into the record, and setSettings() carries a record back
 * to the page with signals blocked. When the trace manager reports new traces, tracesChanged()
 * reads the positions from their headers, hands them to the layer and may centre the view. A pick
 * on the map has to call activePatternChanged() before its traces arrive, so that this one change
 * does not move the view. Changes of the attribute format or of the loaded settings adjust the
 * label names.
 */
#include "mvactivepatternwidgetcontroller.h"

#include "mvactivepatternlabelcontentsdialog.h"
#include "mvactivepatternlayer.h"
#include "mvactivepatternobject.h"
#include "mvactivepatternsettings.h"
#include "mvcentreview.h"
#include "mvobjectmanager.h"
#include "mvview.h"
#include "ui_mvactivepatternsettingswidget.h"

#include <datasettrace.h>
#include <ssattributesmanager.h>
#include <tdtracemanager.h>

#include <QPointer>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace {

MVActivePatternObject *patternObject()
{
    MVObjectManager *manager = MVObjectManager::instance();
    // Null without a manager or when the object has another type; callers have to check.
    return manager ? dynamic_cast<MVActivePatternObject *>(manager->activePatternObject())
                   : nullptr;
}

SSAttributesManager *attributesManager()
{
    return SSAttributesManager::instance(QString());
}

// The words come as X, then Y, the order in which positionWords() returns them.
QPointF position(const DatasetTrace *trace, const QStringList &words)
{
    return QPointF(trace->scaleHeaderValue(words.at(0)), trace->scaleHeaderValue(words.at(1)));
}

} // namespace

struct MVActivePatternWidgetController::Private
{
    // Holds for one change of traces: activePatternChanged() clears it, and tracesChanged() reads
    // it and sets it again.
    bool centreOnActivation = true;
    // The page is created without a parent, and a stack that adopts it may destroy it first. The
    // QPointer is then null and the delete in the destructor does nothing.
    QPointer<QWidget> page;
    Ui::MVActivePatternSettingsWidget form;
};

MVActivePatternWidgetController::MVActivePatternWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new Private)
{
    d->page = new QWidget;
    d->page->setContextMenuPolicy(Qt::CustomContextMenu);
    d->form.setupUi(d->page);
    for (ComboColorBox *box : { d->form.pComboBoxShotColor, d->form.pComboBoxReceiverColor,
                                d->form.pComboBoxLabelColor })
        box->setCustomColorItemText(tr("Custom Color..."));
    using Controller = MVActivePatternWidgetController;
    connect(d->form.pComboBoxShotColor, &ComboColorBox::currentColorChanged, this,
            &Controller::applySettings);
    connect(d->form.pComboBoxReceiverColor, &ComboColorBox::currentColorChanged, this,
            &Controller::applySettings);
    connect(d->form.pCheckBoxShowLabel, &QCheckBox::toggled, this, &Controller::applySettings);
    connect(d->form.pComboBoxLabelColor, &ComboColorBox::currentColorChanged, this,
            &Controller::applySettings);
    connect(d->form.pPushButtonEditContents, &QPushButton::clicked, this,
            &Controller::pushButtonEditContentsClicked);
    connect(d->form.pCheckBoxPositionOnCenter, &QCheckBox::toggled, this,
            &Controller::applySettings);
    connect(d->form.pPushButtonReset, &QPushButton::clicked, this,
            &Controller::pushButtonResetClicked);
    // These two links cover clicks by the user; setSettings() blocks the box's signals and sets
    // the enabled states itself.
    connect(d->form.pCheckBoxShowLabel, &QCheckBox::toggled, d->form.labelColor,
            &QWidget::setEnabled);
    connect(d->form.pCheckBoxShowLabel, &QCheckBox::toggled, d->form.pComboBoxLabelColor,
            &QWidget::setEnabled);

    connect(TDTraceManager::instance(), &TDTraceManager::changed, this, &Controller::tracesChanged);
    if (MVObjectManager *manager = MVObjectManager::instance())
        connect(manager, &MVObjectManager::objectCreated, this, &Controller::objectCreated);
    if (auto *view = qobject_cast<MVView *>(parent))
        connect(view, &MVView::dbSettingsLoaded, this, &Controller::settingsLoaded);
    connect(attributesManager(), &SSAttributesManager::formatChanged, this,
            &Controller::attributesFormatChanged);
}

MVActivePatternWidgetController::~MVActivePatternWidgetController()
{
    delete d->page.data();
}

bool MVActivePatternWidgetController::centreOnActivation() const
{
    return d->centreOnActivation;
}

QWidget *MVActivePatternWidgetController::page() const
{
    return d->page;
}

void MVActivePatternWidgetController::showSettings(QStackedWidget *stack)
{
    if (!stack)
        return;
    showPage(stack, d->page);
    // Without an object the page keeps what it showed before.
    if (MVActivePatternObject *object = patternObject())
        setSettings(*object->patternSettings());
}

void MVActivePatternWidgetController::setSettings(const MVActivePatternSettings &settings)
{
    // The colours are copied out of the record before a widget changes.
    const struct
    {
        ComboColorBox *box;
        QColor color;
    } colors[] = { { d->form.pComboBoxShotColor, settings.shotColor() },
                   { d->form.pComboBoxReceiverColor, settings.receiverColor() },
                   { d->form.pComboBoxLabelColor, settings.labelColor() } };
    for (const auto &row : colors) {
        // An unblocked change would run applySettings(), which stores the whole page. When the
        // argument is the stored record itself, the first colour box would then overwrite its
        // label and centring flags with the old state of the check boxes before they are read
        // below.
        const QSignalBlocker blocker(row.box);
        row.box->setColor(row.color);
    }
    {
        const QSignalBlocker blocker(d->form.pCheckBoxShowLabel);
        d->form.pCheckBoxShowLabel->setChecked(settings.showLabel());
    }
    {
        const QSignalBlocker blocker(d->form.pCheckBoxPositionOnCenter);
        d->form.pCheckBoxPositionOnCenter->setChecked(settings.positionOnCenter());
    }
    // The blocked toggled signal cannot do this, so the label colour row would otherwise keep the
    // state of the previous record.
    d->form.labelColor->setEnabled(settings.showLabel());
    d->form.pComboBoxLabelColor->setEnabled(settings.showLabel());
}

void MVActivePatternWidgetController::setModeActive(bool active)
{
    // Both branches use one text, so that what is removed is what was appended.
    const QString hint = tr("Use left mouse button to choose active pattern");
    if (active)
        appendStatusBarText(hint);
    else
        removeStatusBarText(hint);
}

void MVActivePatternWidgetController::resetSettings()
{
    // Changes the page only, as signals are blocked. The constructed record has no label names,
    // which does not matter here because the page does not show them.
    setSettings(MVActivePatternSettings());
}

void MVActivePatternWidgetController::tracesChanged()
{
    MVActivePatternObject *object = patternObject();
    if (!object)
        return;
    QPointF centre;
    QVector<QPointF> pattern;
    // A negative id means that no record is activated; the pattern then stays empty and the layer
    // is switched off below.
    const bool activated = attributesManager()->activatedObjectId() >= 0;
    if (activated) {
        const QStringList centreWords = MVActivePatternLayer::positionWords(true);
        const QStringList patternWords = MVActivePatternLayer::positionWords(false);
        const TDTraceSet traces = TDTraceManager::instance()->rawTraces();
        for (const DatasetTrace *trace : traces.list())
            pattern << position(trace, patternWords);
        // The centre is read from the first trace alone, while the pattern takes one position from
        // each trace.
        if (!traces.isEmpty())
            centre = position(traces.at(0), centreWords);
    }
    MVActivePatternLayer *layer = object->patternLayer();
    // Points and shown flag go in before the update, because the layer's modify() places the label
    // at the centre and shows it only when the flag is set.
    layer->setCentrePoint(centre);
    layer->setPatternPoints(pattern);
    layer->setShown(activated && !pattern.isEmpty());
    updateLayer(object->id(), MVNameSpace::Modify);
    // A hidden pattern has no centre to show.
    if (d->centreOnActivation && layer->isShown() && object->patternSettings()->positionOnCenter())
        mvCentreViewOn(centre);
    // After a pick the flag is false, so the view stays put for this change; set again here, it
    // lets the next one, say from another window, centre the view if the setting asks for it.
    d->centreOnActivation = true;
}

void MVActivePatternWidgetController::activePatternChanged()
{
    d->centreOnActivation = false;
}

void MVActivePatternWidgetController::objectCreated(int objId)
{
    MVObjectManager *manager = MVObjectManager::instance();
    MVObject *created = manager ? manager->object(objId) : nullptr;
    MVActivePatternObject *object = patternObject();
    // Only the shots object of the dataset whose seismogram is activated matters. The update
    // rebuilds the label, while the points stay as tracesChanged() left them.
    if (created && object && created->type() == MVNameSpace::DatasetShotsObject
        && created->parentId() == attributesManager()->activatedObjectId())
        updateLayer(object->id(), MVNameSpace::Modify);
}

void MVActivePatternWidgetController::settingsLoaded()
{
    const bool receiverKeys = attributesManager()->keysFormat().isReceiverKeys();
    // The shot colour belongs to the centre symbol, which marks the receiver when the keys are
    // receiver keys. The captions swap with the keys kind, while the boxes keep their fields.
    d->form.labelShot->setText(receiverKeys ? tr("Receiver color:") : tr("Shot color:"));
    d->form.labelReceiver->setText(receiverKeys ? tr("Shot color:") : tr("Receiver color:"));
    MVActivePatternObject *object = patternObject();
    // A record that was read holds at least one name, even if an empty one, so the defaults go
    // only to a record whose list is really empty.
    if (!object || !object->patternSettings()->labelAttributeNames().isEmpty())
        return;
    object->patternSettings()->setLabelAttributeNames(
        MVActivePatternSettings::labelAttributeNameList());
    updateLayer(object->id(), MVNameSpace::Modify);
}

void MVActivePatternWidgetController::attributesFormatChanged()
{
    MVActivePatternObject *object = patternObject();
    if (!object)
        return;
    QStringList realNames;
    for (const AttributeWord &word :
         attributesManager()->tableFormat(AttributesNameSpace::GeophysicalFormat))
        realNames << word.realName();
    QStringList kept;
    for (const QString &name : object->patternSettings()->labelAttributeNames()) {
        // Names that are left keep their order: A, B, C becomes A, C when B is gone from the
        // table. A list emptied this way takes the default names if it is still empty when
        // settingsLoaded() next runs.
        if (realNames.contains(name))
            kept << name;
    }
    object->patternSettings()->setLabelAttributeNames(kept);
    updateLayer(object->id(), MVNameSpace::Modify);
}

void MVActivePatternWidgetController::applySettings()
{
    MVActivePatternObject *object = patternObject();
    if (!object)
        return;
    MVActivePatternSettings *settings = object->patternSettings();
    // Each signal stores all five fields, whichever widget sent it, so the page has to show the
    // record beforehand. Symbol types, sizes and label names are not edited here and keep their
    // values.
    settings->setShotColor(d->form.pComboBoxShotColor->color());
    settings->setReceiverColor(d->form.pComboBoxReceiverColor->color());
    settings->setShowLabel(d->form.pCheckBoxShowLabel->isChecked());
    settings->setLabelColor(d->form.pComboBoxLabelColor->color());
    settings->setPositionOnCenter(d->form.pCheckBoxPositionOnCenter->isChecked());
    updateLayer(object->id(), MVNameSpace::Modify);
}

void MVActivePatternWidgetController::pushButtonEditContentsClicked()
{
    MVActivePatternObject *object = patternObject();
    if (!object)
        return;
    MVActivePatternLabelContentsDialog dialog(qobject_cast<QWidget *>(parent()));
    dialog.setAttributeNames(object->patternSettings()->labelAttributeNames());
    dialog.setWindowTitle(tr("Edit Label Contents"));
    // The dialog works on its own copy of the names, so cancelling leaves the record and the label
    // as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    object->patternSettings()->setLabelAttributeNames(dialog.attributeNames());
    updateLayer(object->id(), MVNameSpace::Modify);
}

void MVActivePatternWidgetController::pushButtonResetClicked()
{
    // The page takes the defaults even without an object. The record needs its own reset() because
    // the blocked signals store nothing; that also restores the symbols and the label names, which
    // the page does not show.
    resetSettings();
    MVActivePatternObject *object = patternObject();
    if (!object)
        return;
    object->patternSettings()->reset();
    updateLayer(object->id(), MVNameSpace::Modify);
}
