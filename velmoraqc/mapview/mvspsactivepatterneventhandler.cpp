/*
 * Turns a left press on the map into the key of a shot and emits it with the id of its SPS set.
 * The set is found through the parent id of the picked shots object; a press that fails a check on
 * the way emits nothing.
 */
#include "mvspsactivepatterneventhandler.h"

#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvpointpick.h"
#include "mvspsactivepatternwidgetcontroller.h"
#include "mvspslookup.h"

#include <geopointfile.h>
#include <graphicslayer.h>
#include <hubsps.h>
#include <spsnamespace.h>

#include <QGraphicsSceneMouseEvent>

MVSpsActivePatternEventHandler::MVSpsActivePatternEventHandler(GraphicsScene *scene)
    : MVSceneEventHandler(scene)
{ }

MVSpsActivePatternEventHandler::~MVSpsActivePatternEventHandler() = default;

void MVSpsActivePatternEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    MVObject *pattern = MVObjectManager::instance()->spsActivePatternObject();
    if (event->button() != Qt::LeftButton || !pattern || !pattern->layer()->isVisible())
        return;
    const MVPointPick::Hit hit =
        MVPointPick::fromEvent(event).nearestPoint(MVNameSpace::SpsShotsObject);
    HubSps *sps = hit.isValid() ? MVSpsLookup::sps(hit.object->parentId()) : nullptr;
    // Checked before the shot is read, so that source line and point number both exist in the
    // format looked up below.
    if (!sps || !MVSpsActivePatternWidgetController::hasPatternWords(sps))
        return;
    const GeoFormat format = sps->sFile()->format();
    QStringList words;
    QVector<QVariant> values;
    // Each value sits at the same index as its word, which is how listeners pair them.
    for (int word : { SpsNameSpace::SourceLine, SpsNameSpace::PointNumber }) {
        words.append(MVSpsLookup::name(word));
        values.append(hit.point.wordValue(format.index(words.last())));
    }
    emit activated(sps->objectId(), words, values);
}
