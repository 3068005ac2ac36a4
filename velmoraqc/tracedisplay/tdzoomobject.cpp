/*
 * Sets up a hidden object whose layer TDZoomMode casts to ZoomLayer unchecked.
 */
#include "tdzoomobject.h"

#include "zoomlayer.h"

TDZoomObject::TDZoomObject(int id)
    : TDObject(id)
{
    setVisible(false);
    setLayer(new ZoomLayer);
}

TDZoomObject::~TDZoomObject() = default;
