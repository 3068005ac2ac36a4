/*
 * Declares the shot form of the point pick, which needs only a scene.
 */
#ifndef MVSPSCURRENTSHOTPOINTEVENTHANDLER_H
#define MVSPSCURRENTSHOTPOINTEVENTHANDLER_H

#include "mvspscurrentpointeventhandler.h"

// Picks among the SPS shots.
class MVSpsCurrentShotPointEventHandler : public MVSpsCurrentPointEventHandler
{
    Q_OBJECT

public:
    // The object type is fixed in the constructor, not passed in.
    explicit MVSpsCurrentShotPointEventHandler(GraphicsScene *scene);
};

#endif // MVSPSCURRENTSHOTPOINTEVENTHANDLER_H
