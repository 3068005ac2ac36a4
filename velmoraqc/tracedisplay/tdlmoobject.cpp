/*
 * Passes the id on to TDObject and sets no layer.
 */
#include "tdlmoobject.h"

TDLmoObject::TDLmoObject(int id)
    : TDObject(id)
{ }

TDLmoObject::~TDLmoObject() = default;
