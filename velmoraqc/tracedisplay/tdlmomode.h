#ifndef TDLMOMODE_H
#define TDLMOMODE_H

#include "tdeditmode.h"

// Linear moveout (mode 8): while it is on, the traces are drawn flattened along the chosen
// velocity and its tool bar and hint are shown. It takes no mouse.
class TDLmoMode : public TDEditMode
{
    Q_OBJECT

public:
    explicit TDLmoMode(GraphicsScene *scene);
    ~TDLmoMode() override;

public slots:
    void activate(bool on) override;
};

#endif // TDLMOMODE_H
