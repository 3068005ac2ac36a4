/*
 * Pairs the current receiver marker's kind with a handler that picks among the SPS receivers.
 */
#include "mvspscurrentreceiverpointmode.h"

#include "mvnamespace.h"
#include "mvspscurrentreceiverpointeventhandler.h"

MVSpsCurrentReceiverPointMode::MVSpsCurrentReceiverPointMode(GraphicsScene *scene)
    : MVSpsCurrentPointMode(scene, MVNameSpace::SpsCurrentReceiverPointObject,
                            new MVSpsCurrentReceiverPointEventHandler(scene))
{ }
