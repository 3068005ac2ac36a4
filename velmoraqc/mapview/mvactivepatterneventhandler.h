#ifndef MVACTIVEPATTERNEVENTHANDLER_H
#define MVACTIVEPATTERNEVENTHANDLER_H

#include "mvsceneeventhandler.h"

#include <sskeysdata.h>

class MVObject;

// Picks the seismogram point of any open dataset nearest to a left press (through the datasets'
// attribute colour maps, hidden ones included) and reports the dataset with the seismogram's
// grouping-key values, read from the dataset's attribute file. Presses do nothing while the
// active pattern (or, in the active pattern attributes mode, that layer) is hidden.
class MVActivePatternEventHandler : public MVSceneEventHandler
{
    Q_OBJECT

public:
    explicit MVActivePatternEventHandler(GraphicsScene *scene);
    ~MVActivePatternEventHandler() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

signals:
    void activated(int objId, SSKeysData keys);

private:
    // The layer whose visibility lets presses through.
    static MVObject *gate();
};

#endif // MVACTIVEPATTERNEVENTHANDLER_H
