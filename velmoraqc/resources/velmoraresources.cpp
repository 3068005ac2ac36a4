/*
 * Registers two compiled-in resource collections, on the first call only.
 */
#include "velmoraresources.h"

#include <QtGlobal>

void initVelmoraResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(velmoraqc);
        Q_INIT_RESOURCE(mapviewwindow);
        return true;
    }();
    Q_UNUSED(done);
}
