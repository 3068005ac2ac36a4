#ifndef MVACTIVEPATTERNMODE_H
#define MVACTIVEPATTERNMODE_H

#include "mveditmode.h"

#include <sskeysdata.h>

// Edit mode 2: choosing the seismogram on display by its point on the map. A pick first tells
// the active pattern's controller, so that the seismogram coming back from the main window does
// not move the view, then it is reported on.
class MVActivePatternMode : public MVEditMode
{
    Q_OBJECT

public:
    enum { Id = 2 };

    explicit MVActivePatternMode(GraphicsScene *scene);
    ~MVActivePatternMode() override;

public slots:
    // Also shows or hides the active pattern's hint.
    void activate(bool on) override;

signals:
    void activated(int objId, SSKeysData keys);
};

#endif // MVACTIVEPATTERNMODE_H
