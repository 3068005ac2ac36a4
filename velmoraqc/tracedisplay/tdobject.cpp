/*
 * Stores an object's ids; the destructor does not touch the layer.
 */
#include "tdobject.h"

TDObject::TDObject(int id, int parentId)
    : m_id(id)
    , m_parentId(parentId)
{ }

TDObject::~TDObject() = default;
