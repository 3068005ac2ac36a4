/*
 * Declares the receiver form of the point pick, which needs only a scene.
 */
#ifndef MVSPSCURRENTRECEIVERPOINTEVENTHANDLER_H
#define MVSPSCURRENTRECEIVERPOINTEVENTHANDLER_H

#include "mvspscurrentpointeventhandler.h"

// Picks among the SPS receivers.
class MVSpsCurrentReceiverPointEventHandler : public MVSpsCurrentPointEventHandler
{
    Q_OBJECT

public:
    // The object type is no parameter, as the constructor supplies it.
    explicit MVSpsCurrentReceiverPointEventHandler(GraphicsScene *scene);
};

#endif // MVSPSCURRENTRECEIVERPOINTEVENTHANDLER_H
