/*
 * Copies the symbol of an SPS set's points to the current point marker and to the active pattern.
 * Both hand-overs take the points from followedObject(), so they follow the set whose pattern was
 * activated, and both do nothing when the points or a target with fitting settings cannot be
 * found.
 */
#include "mvspspointswidgetcontroller.h"

#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvpatternsymbols.h"
#include "mvpointmarkersettings.h"
#include "mvpointsymbolsettings.h"
#include "mvspspatternset.h"

namespace {

// The current point marker is drawn this much larger than the points it lies on.
const double MarkerGrowth = 10.0;

// The cast is unchecked: pass only objects whose settings are point symbol settings.
const MVPointSymbolSettings *symbolOf(const MVObject *object)
{
    return static_cast<const MVPointSymbolSettings *>(object->settings());
}

} // namespace

MVSpsPointsWidgetController::MVSpsPointsWidgetController(QObject *parent)
    : MVPointsWidgetController(parent)
{ }

const MVObject *MVSpsPointsWidgetController::followedObject(MVNameSpace::ObjectType type)
{
    MVObjectManager *manager = MVObjectManager::instance();
    const auto *set = dynamic_cast<const MVSpsPatternSet *>(manager->spsActivePatternObject());
    // A missing pattern object fails the cast too, so nothing is followed until a pattern was
    // activated.
    if (!set || set->spsObjectId() < 0)
        return nullptr;
    return manager->object(type, set->spsObjectId());
}

void MVSpsPointsWidgetController::handToCurrentPoint(MVNameSpace::ObjectType type,
                                                     MVObject *currentPoint)
{
    const MVObject *points = followedObject(type);
    auto *marker =
        currentPoint ? dynamic_cast<MVPointMarkerSettings *>(currentPoint->settings()) : nullptr;
    if (!points || !marker)
        return;
    marker->setImageType(symbolOf(points)->imageType());
    // Points of size 15 give a marker of size 25, which shows around the point it covers. The
    // marker's colour and centring option stay as they are.
    marker->setPointSize(symbolOf(points)->pointSize() + MarkerGrowth);
    updateLayer(currentPoint->id(), MVNameSpace::Modify);
}

void MVSpsPointsWidgetController::handToPattern(MVNameSpace::ObjectType type)
{
    const MVObject *points = followedObject(type);
    MVObject *pattern = MVObjectManager::instance()->spsActivePatternObject();
    auto *symbols = pattern ? dynamic_cast<MVPatternSymbols *>(pattern->settings()) : nullptr;
    if (!points || !symbols)
        return;
    const MVPointSymbolSettings *symbol = symbolOf(points);
    // Every type but the receivers counts as shots here, so pass one of those two.
    if (type == MVNameSpace::SpsReceiversObject)
        symbols->setReceiverSymbol(symbol->imageType(), symbol->pointSize());
    else
        symbols->setShotSymbol(symbol->imageType(), symbol->pointSize());
    updateLayer(pattern->id(), MVNameSpace::Modify);
}
