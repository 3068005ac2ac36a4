/*
 * Pairs the current shot marker's kind with a handler that picks among the SPS shots.
 */
#include "mvspscurrentshotpointmode.h"

#include "mvnamespace.h"
#include "mvspscurrentshotpointeventhandler.h"

MVSpsCurrentShotPointMode::MVSpsCurrentShotPointMode(GraphicsScene *scene)
    : MVSpsCurrentPointMode(scene, MVNameSpace::SpsCurrentShotPointObject,
                            new MVSpsCurrentShotPointEventHandler(scene))
{ }
