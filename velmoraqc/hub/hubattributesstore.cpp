/*
 * Keeps one unowned store pointer for the whole process; a store clears it on destruction only if
 * still registered.
 */
#include "hubattributesstore.h"

namespace {

HubAttributesStore *registered = nullptr;

} // namespace

HubAttributesStore::~HubAttributesStore()
{
    if (registered == this)
        registered = nullptr;
}

HubAttributesStore *HubAttributesStore::instance()
{
    return registered;
}

void HubAttributesStore::setInstance(HubAttributesStore *store)
{
    registered = store;
}
