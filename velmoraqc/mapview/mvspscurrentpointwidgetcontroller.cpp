/*
 * Places the marker from a spreadsheet row and decides whether the view follows. The row's easting
 * and northing are found by name, the layer is moved or hidden, and a one-shot flag then tells a
 * row started in the spreadsheet from the echo of a map pick.
 */
#include "mvspscurrentpointwidgetcontroller.h"

#include "mvcentreview.h"
#include "mvobjectmanager.h"
#include "mvspscurrentpointlayer.h"
#include "mvspscurrentpointobject.h"
#include "mvspscurrentpointsettings.h"
#include "mvspslookup.h"

#include <spsnamespace.h>

MVSpsCurrentPointWidgetController::MVSpsCurrentPointWidgetController(QObject *parent, int kind,
                                                                     const QString &hint)
    : MVObjectWidgetController(parent)
    , m_kind(kind)
    , m_hint(hint)
{ }

MVSpsCurrentPointWidgetController::~MVSpsCurrentPointWidgetController() = default;

void MVSpsCurrentPointWidgetController::setModeActive(bool active)
{
    if (active)
        appendStatusBarText(m_hint);
    else
        removeStatusBarText(m_hint);
}

void MVSpsCurrentPointWidgetController::activateCurrentPoint(int objId, QStringList words,
                                                             QVector<QVariant> values)
{
    Q_UNUSED(objId);
    MVSpsCurrentPointObject *marker = object();
    if (!marker)
        return;
    MVSpsCurrentPointLayer *layer = marker->pointLayer();
    QVector<QVariant> position;
    // The values come back in the order asked for, so position 0 is the easting and 1 the
    // northing. The emptiness test makes empty lists hide the marker.
    const bool shown = !words.isEmpty() && values.size() >= words.size()
        && MVSpsLookup::wordValues(words, values, { SpsNameSpace::Easting, SpsNameSpace::Northing },
                                   &position);
    // The spreadsheet's values are single-precision numbers.
    if (shown)
        layer->setPoint(QPointF(position.at(0).toFloat(), position.at(1).toFloat()));
    // When hiding, the layer keeps its last point, as only a complete row moves it.
    layer->setShown(shown);
    layer->modify();
    if (m_centreOnActivation && marker->pointSettings()->positionOnCenter() && shown)
        mvCentreViewOn(layer->point());
    // Set again after a row is handled, shown or not, so one pick holds back the centring of one
    // row.
    m_centreOnActivation = true;
}

void MVSpsCurrentPointWidgetController::currentPointChanged()
{
    // Must run before the spreadsheet's echo reaches activateCurrentPoint(), which sets the flag
    // again.
    m_centreOnActivation = false;
}

MVSpsCurrentPointObject *MVSpsCurrentPointWidgetController::object() const
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager ? dynamic_cast<MVSpsCurrentPointObject *>(
               manager->firstObject(MVNameSpace::ObjectType(m_kind)))
                   : nullptr;
}
