#ifndef MVSPSCURRENTRECEIVERPOINTMODE_H
#define MVSPSCURRENTRECEIVERPOINTMODE_H

#include "mvspscurrentpointmode.h"

// Edit mode 5: choosing the current SPS receiver point on the map.
class MVSpsCurrentReceiverPointMode : public MVSpsCurrentPointMode
{
    Q_OBJECT

public:
    explicit MVSpsCurrentReceiverPointMode(GraphicsScene *scene);
};

#endif // MVSPSCURRENTRECEIVERPOINTMODE_H
