#ifndef HUBPROJECT_H
#define HUBPROJECT_H

#include "hubobject.h"

// A project: its files are its attributes and geometry-attributes databases.
class HubProject : public HubObject
{
public:
    HubProject(HubObjectManager *manager, int id);

    QString missingFile() override;
};

#endif // HUBPROJECT_H
