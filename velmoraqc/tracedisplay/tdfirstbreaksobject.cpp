/*
 * Wraps the marker layer in a display object that starts hidden.
 */
#include "tdfirstbreaksobject.h"

#include "tdfirstbreakslayer.h"

TDFirstBreaksObject::TDFirstBreaksObject(int id)
    : TDObject(id)
{
    setVisible(false);
    setLayer(new TDFirstBreaksLayer);
}

TDFirstBreaksObject::~TDFirstBreaksObject() = default;

TDFirstBreaksLayer *TDFirstBreaksObject::firstBreaksLayer() const
{
    // The constructor sets this layer type.
    return static_cast<TDFirstBreaksLayer *>(layer());
}
