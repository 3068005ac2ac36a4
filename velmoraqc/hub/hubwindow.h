#ifndef HUBWINDOW_H
#define HUBWINDOW_H

#include "hubobject.h"

// A window of a module, kept in the store; it has no files.
class HubWindow : public HubObject
{
public:
    HubWindow(HubObjectManager *manager, int id);
};

#endif // HUBWINDOW_H
