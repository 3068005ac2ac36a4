#ifndef MVDRAGMODE_H
#define MVDRAGMODE_H

#include "mveditmode.h"

// Mode 1: the views drag the map with the mouse while it is active.
class MVDragMode : public MVEditMode
{
    Q_OBJECT

public:
    explicit MVDragMode(GraphicsScene *scene);
    ~MVDragMode() override;

public slots:
    // Also sets every view's drag mode: hand dragging when on, none when off.
    void activate(bool on) override;
};

#endif // MVDRAGMODE_H
