/*
 * Holds one shared NoxConfigFile that instance() creates on first use and deleteInstance()
 * releases. Lookups are passed straight to it.
 */
#include "noxconfigfilesingleton.h"

#include "noxconfigfile.h"

namespace {
NoxConfigFileSingleton *singleton = nullptr;
}

NoxConfigFileSingleton::NoxConfigFileSingleton()
    : file(new NoxConfigFile(QStringLiteral("./ser_a.conf")))
{ }

NoxConfigFileSingleton *NoxConfigFileSingleton::instance()
{
    if (!singleton)
        singleton = new NoxConfigFileSingleton;
    return singleton;
}

void NoxConfigFileSingleton::deleteInstance()
{
    if (!singleton)
        return;
    // The class has no destructor that frees the file, so it goes first.
    delete singleton->file;
    delete singleton;
    // Lets a later instance() call build a new object and read the file again.
    singleton = nullptr;
}

bool NoxConfigFileSingleton::isChecked(const QString &name) const
{
    return file->isChecked(name);
}

QString NoxConfigFileSingleton::param(const QString &name, const QString &defaultValue) const
{
    return file->param(name, defaultValue);
}
