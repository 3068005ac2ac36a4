#ifndef TDEDITWINDOWSMODE_H
#define TDEDITWINDOWSMODE_H

#include "tdeditmode.h"

class TDEditWindowsEventHandler;

// Window editing (mode 2): the mouse and keys edit the attribute time windows on the
// seismogram; while on, the windows controller shows its dock, its hint and the vertex nodes.
class TDEditWindowsMode : public TDEditMode
{
    Q_OBJECT

public:
    explicit TDEditWindowsMode(GraphicsScene *scene);
    ~TDEditWindowsMode() override;

    TDEditWindowsEventHandler *windowsEventHandler() const;

public slots:
    void activate(bool on) override;
    // New traces: every window is laid onto them again.
    void update() override;
};

#endif // TDEDITWINDOWSMODE_H
