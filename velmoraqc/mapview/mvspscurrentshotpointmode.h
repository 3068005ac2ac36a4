#ifndef MVSPSCURRENTSHOTPOINTMODE_H
#define MVSPSCURRENTSHOTPOINTMODE_H

#include "mvspscurrentpointmode.h"

// Edit mode 6: choosing the current SPS shot point on the map.
class MVSpsCurrentShotPointMode : public MVSpsCurrentPointMode
{
    Q_OBJECT

public:
    explicit MVSpsCurrentShotPointMode(GraphicsScene *scene);
};

#endif // MVSPSCURRENTSHOTPOINTMODE_H
