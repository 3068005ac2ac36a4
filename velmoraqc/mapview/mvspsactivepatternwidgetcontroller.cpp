/*
 * Looks up an activated shot in the SPS files, puts it with its receivers on the pattern's layer,
 * and runs the settings page for its colours and centring. An activation passes from
 * activateActivePattern to showPattern, which fills and shows the layer, or to hidePattern when
 * the lookup fails. A pick on the map calls activePatternChanged first, so that the activation
 * which follows leaves the view where it is. Edits on the page go through applySettings into the
 * object's settings, which the layer reads when painting.
 */
#include "mvspsactivepatternwidgetcontroller.h"

#include "mvcentreview.h"
#include "mvobjectmanager.h"
#include "mvspsactivepatternlayer.h"
#include "mvspsactivepatternobject.h"
#include "mvspsactivepatternsettings.h"
#include "mvspslookup.h"
#include "ui_mvspsactivepatternsettingswidget.h"

#include <busycursor.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <hubobjectmanager.h>
#include <hubsps.h>
#include <spsnamespace.h>

#include <QPointer>
#include <QSignalBlocker>

using SpsNameSpace::Easting;
using SpsNameSpace::FromReceiver;
using SpsNameSpace::Northing;
using SpsNameSpace::PointNumber;
using SpsNameSpace::ReceiverLine;
using SpsNameSpace::SourceLine;
using SpsNameSpace::ToReceiver;

namespace {

// Null when there is no manager or no pattern object yet; callers rely on this to do nothing.
MVSpsActivePatternObject *patternObject()
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager ? dynamic_cast<MVSpsActivePatternObject *>(manager->spsActivePatternObject())
                   : nullptr;
}

// Keeps the order of the words, so callers can read the returned columns by position.
QStringList names(const QList<int> &words)
{
    QStringList list;
    for (int word : words)
        list.append(MVSpsLookup::name(word));
    return list;
}

// Whether p lies within [first, last], all three as the single-precision numbers the SPS
// files hold.
bool inside(float first, float p, float last)
{
    // Both ends count: with 101 to 110, points 101 and 110 are inside and 100 is not. If first is
    // greater than last, no point matches.
    const double tolerance = 1e-20;
    return double(p) - double(first) > -tolerance && double(last) - double(p) > -tolerance;
}

// The receivers of the shot's relation records, a receiver again for each record naming it.
QVector<QPointF> patternReceivers(HubSps *sps, const QStringList &shotKeys,
                                  const QVector<QVariant> &shotValues)
{
    QVector<QPointF> points;
    // Each row holds receiver line, first point and last point at positions 0, 1 and 2. A shot
    // without relation records gives no receivers, and the shot is still shown.
    const auto relations = sps->xFile()->values(shotKeys, shotValues,
                                                names({ ReceiverLine, FromReceiver, ToReceiver }));
    const QStringList lineKey = names({ ReceiverLine });
    const QStringList columns = names({ PointNumber, Easting, Northing });
    for (const QVector<QVariant> &relation : relations) {
        const float first = relation.at(1).toFloat();
        const float last = relation.at(2).toFloat();
        for (const QVector<QVariant> &row :
             sps->rFile()->values(lineKey, { relation.at(0) }, columns)) {
            if (inside(first, row.at(0).toFloat(), last))
                points.append(QPointF(row.at(1).toFloat(), row.at(2).toFloat()));
        }
    }
    return points;
}

} // namespace

struct MVSpsActivePatternWidgetControllerPrivate
{
    // Cleared by a pick on the map and set again once an activation has shown its pattern.
    bool centreOnActivation = true;
    // The stack it is shown in takes it as a child and may go first.
    QPointer<QWidget> page;
    Ui::MVSpsActivePatternSettingsWidget *form = nullptr;
};

MVSpsActivePatternWidgetController::MVSpsActivePatternWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new MVSpsActivePatternWidgetControllerPrivate)
{
    d->page = new QWidget;
    d->page->setContextMenuPolicy(Qt::CustomContextMenu);
    d->form = new Ui::MVSpsActivePatternSettingsWidget;
    d->form->setupUi(d->page);
    // Both colour boxes and the check box lead to one slot that copies the whole page, so any code
    // that fills the page must block their signals.
    for (ComboColorBox *box : { d->form->comboBoxShotColor, d->form->comboBoxReceiverColor }) {
        box->setCustomColorItemText(tr("Custom Color..."));
        connect(box, &ComboColorBox::currentColorChanged, this,
                &MVSpsActivePatternWidgetController::applySettings);
    }
    connect(d->form->checkBoxPositionOnCenter, &QCheckBox::toggled, this,
            &MVSpsActivePatternWidgetController::applySettings);
    connect(d->form->pushButtonReset, &QPushButton::clicked, this,
            &MVSpsActivePatternWidgetController::buttonResetClicked);
    connect(HubObjectManager::instance(), &HubObjectManager::objectClosed, this,
            &MVSpsActivePatternWidgetController::hubObjectClosed);
}

MVSpsActivePatternWidgetController::~MVSpsActivePatternWidgetController()
{
    // The form merely points at the page's widgets, so it can go first. If the stack has already
    // deleted the page, the QPointer is null and deleting it does nothing.
    delete d->form;
    delete d->page;
}

bool MVSpsActivePatternWidgetController::hasPatternWords(HubSps *sps)
{
    return MVSpsLookup::hasWords(sps->rFile()->format(), { ReceiverLine, PointNumber })
        && MVSpsLookup::hasWords(sps->sFile()->format(), { SourceLine, PointNumber });
}

void MVSpsActivePatternWidgetController::showSettings(QStackedWidget *stack)
{
    // Without a pattern object the page is still shown and keeps the values it had.
    showPage(stack, d->page);
    if (MVSpsActivePatternObject *object = patternObject())
        setSettings(*object->patternSettings());
}

void MVSpsActivePatternWidgetController::resetSettings()
{
    // Changes the page alone; the object keeps its settings until applySettings runs.
    setSettings(MVSpsActivePatternSettings());
}

void MVSpsActivePatternWidgetController::setSettings(const MVSpsActivePatternSettings &settings)
{
    // Without the blockers, setting the shot colour would run applySettings at once and copy the
    // page's old receiver colour and check box back into the object.
    const QSignalBlocker shot(d->form->comboBoxShotColor);
    const QSignalBlocker receiver(d->form->comboBoxReceiverColor);
    const QSignalBlocker centre(d->form->checkBoxPositionOnCenter);
    d->form->comboBoxShotColor->setColor(settings.shotColor());
    d->form->comboBoxReceiverColor->setColor(settings.receiverColor());
    d->form->checkBoxPositionOnCenter->setChecked(settings.positionOnCenter());
}

bool MVSpsActivePatternWidgetController::centreOnActivation() const
{
    return d->centreOnActivation;
}

void MVSpsActivePatternWidgetController::activateActivePattern(int objId, QStringList words,
                                                               QVector<QVariant> values)
{
    // An unknown SPS set leaves the present pattern as it is, whereas a known set whose shot
    // cannot be found hides it below.
    HubSps *sps = MVSpsLookup::sps(objId);
    if (!sps || !patternObject())
        return;
    const BusyCursor busy;
    if (!showPattern(sps, words, values)) {
        hidePattern();
        return;
    }
    MVSpsActivePatternObject *object = patternObject();
    // Both must agree: the user's setting, and the flag that a pick on the map clears.
    if (d->centreOnActivation && object->patternSettings()->positionOnCenter())
        mvCentreViewOn(object->patternLayer()->shotPoint());
    // The exemption lasts for one shown pattern, so the next activation from elsewhere can centre
    // again.
    d->centreOnActivation = true;
}

bool MVSpsActivePatternWidgetController::showPattern(HubSps *sps, const QStringList &words,
                                                     const QVector<QVariant> &values)
{
    QVector<QVariant> shotValues;
    // The checks and the shot lookup come before the object is touched, so a false return leaves
    // its pattern unchanged and the caller decides to hide it.
    if (words.isEmpty() || values.size() < words.size() || !hasPatternWords(sps)
        || !MVSpsLookup::wordValues(words, values, { SourceLine, PointNumber }, &shotValues))
        return false;
    const QStringList shotKeys = names({ SourceLine, PointNumber });
    // When several rows match the shot's line and point, the first one gives the position.
    const auto shots = sps->sFile()->values(shotKeys, shotValues, names({ Easting, Northing }));
    if (shots.isEmpty())
        return false;
    MVSpsActivePatternObject *object = patternObject();
    // Remembered so that hubObjectClosed can tell whether a closing set is the one on display.
    object->setSpsObjectId(sps->objectId());
    MVSpsActivePatternLayer *layer = object->patternLayer();
    layer->setPattern(QPointF(shots.first().at(0).toFloat(), shots.first().at(1).toFloat()),
                      patternReceivers(sps, shotKeys, shotValues));
    // The flag has to be set before the update, because paint draws nothing without it.
    layer->setShown(true);
    updateLayer(object->id(), MVNameSpace::Modify);
    return true;
}

void MVSpsActivePatternWidgetController::hidePattern()
{
    // Needs an existing pattern object, which activateActivePattern has checked. The layer keeps
    // its points and the object its set id; just the flag changes.
    MVSpsActivePatternObject *object = patternObject();
    object->patternLayer()->setShown(false);
    updateLayer(object->id(), MVNameSpace::Modify);
}

void MVSpsActivePatternWidgetController::activePatternChanged()
{
    // Connected to the handler's activated signal, whose arguments it drops: the fact of the pick
    // is enough.
    d->centreOnActivation = false;
}

void MVSpsActivePatternWidgetController::applySettings()
{
    // Copies the two colours and the centring choice. Image types and sizes are not on this path
    // and stay as they are, and since no point moves, a repaint is requested and not Modify.
    MVSpsActivePatternObject *object = patternObject();
    if (!object)
        return;
    MVSpsActivePatternSettings *settings = object->patternSettings();
    settings->setShotColor(d->form->comboBoxShotColor->color());
    settings->setReceiverColor(d->form->comboBoxReceiverColor->color());
    settings->setPositionOnCenter(d->form->checkBoxPositionOnCenter->isChecked());
    updateLayer(object->id(), MVNameSpace::Repaint);
}

void MVSpsActivePatternWidgetController::buttonResetClicked()
{
    // Filling the page emits no signals, so the defaults have to be applied explicitly, which also
    // gives one update instead of one for each field.
    resetSettings();
    applySettings();
}

void MVSpsActivePatternWidgetController::hubObjectClosed(int objId)
{
    MVSpsActivePatternObject *object = patternObject();
    // Closing any other set leaves the pattern alone.
    if (!object || objId != object->spsObjectId())
        return;
    // With the id back at -1 the object refers to no set, and the pattern stays hidden until
    // showPattern succeeds again.
    object->setSpsObjectId(-1);
    object->patternLayer()->setShown(false);
    updateLayer(object->id(), MVNameSpace::Repaint);
}
