#ifndef NOXVERSIONINFO_H
#define NOXVERSIONINFO_H

#include "noxbase_global.h"

#include <QDateTime>
#include <QString>

// The library's build identity.
namespace NoxVersionInfo {

NOXBASE_EXPORT QString getBuildType();
NOXBASE_EXPORT QString getBuildMainVersion();
NOXBASE_EXPORT QString getProductName();
// "major.minor" of the main version, "999999" when it cannot be read.
NOXBASE_EXPORT QString majorVersion();
NOXBASE_EXPORT double majorVersionDouble();
NOXBASE_EXPORT QDateTime getBuildDate();
NOXBASE_EXPORT QString getBuildDateStr();
// The main version followed by the build number, as in 2.3.0.8690.
NOXBASE_EXPORT QString getBuildVersion();

} // namespace NoxVersionInfo

#endif // NOXVERSIONINFO_H
