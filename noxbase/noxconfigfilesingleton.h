#ifndef NOXCONFIGFILESINGLETON_H
#define NOXCONFIGFILESINGLETON_H

#include "noxbase_global.h"

#include <QString>

class NoxConfigFile;

// The process-wide reader of "./ser_a.conf", read once on the first instance() call.
class NOXBASE_EXPORT NoxConfigFileSingleton
{
public:
    static NoxConfigFileSingleton *instance();
    static void deleteInstance();

    bool isChecked(const QString &name) const;
    QString param(const QString &name, const QString &defaultValue) const;

private:
    NoxConfigFileSingleton();

    NoxConfigFile *file;
};

#endif // NOXCONFIGFILESINGLETON_H
