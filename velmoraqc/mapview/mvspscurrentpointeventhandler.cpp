/*
 * Turns a mouse press into a spreadsheet row. The hit gives the point's values, while the word
 * names come from the file of the set that owns the point.
 */
#include "mvspscurrentpointeventhandler.h"

#include "mvnamespace.h"
#include "mvobject.h"
#include "mvpointpick.h"
#include "mvspslookup.h"

#include <geopointfile.h>
#include <hubsps.h>

MVSpsCurrentPointEventHandler::MVSpsCurrentPointEventHandler(GraphicsScene *scene, int objectType)
    : MVSceneEventHandler(scene)
    , m_objectType(objectType)
{ }

MVSpsCurrentPointEventHandler::~MVSpsCurrentPointEventHandler() = default;

void MVSpsCurrentPointEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const MVPointPick::Hit hit = MVPointPick::fromEvent(event).nearestPoint(m_objectType);
    // The hit object's parent id is used as the SPS set's id; a miss or a parent that is no SPS
    // set reports nothing.
    HubSps *sps = hit.isValid() ? MVSpsLookup::sps(hit.object->parentId()) : nullptr;
    if (!sps)
        return;
    GeoPointFile *file =
        m_objectType == MVNameSpace::SpsReceiversObject ? sps->rFile() : sps->sFile();
    emit activated(sps->objectId(), file->format().names(), hit.point.wordValues());
}
