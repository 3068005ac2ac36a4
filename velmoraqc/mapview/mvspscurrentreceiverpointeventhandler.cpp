/*
 * Fixes the base handler's object type to the SPS receivers.
 */
#include "mvspscurrentreceiverpointeventhandler.h"

#include "mvnamespace.h"

MVSpsCurrentReceiverPointEventHandler::MVSpsCurrentReceiverPointEventHandler(GraphicsScene *scene)
    : MVSpsCurrentPointEventHandler(scene, MVNameSpace::SpsReceiversObject)
{ }
