/*
 * Fixes the base handler's object type to the SPS shots.
 */
#include "mvspscurrentshotpointeventhandler.h"

#include "mvnamespace.h"

MVSpsCurrentShotPointEventHandler::MVSpsCurrentShotPointEventHandler(GraphicsScene *scene)
    : MVSpsCurrentPointEventHandler(scene, MVNameSpace::SpsShotsObject)
{ }
