#ifndef TDWINDOWSLAYER_H
#define TDWINDOWSLAYER_H

#include "graphicslayer.h"

// The scene layer of one attribute time window; it holds the window's geometry.
class TDWindowsLayer : public GraphicsLayer
{
public:
    TDWindowsLayer();
    ~TDWindowsLayer() override;
};

#endif // TDWINDOWSLAYER_H
