#ifndef WINDOWNAMESPACE_H
#define WINDOWNAMESPACE_H

#include "projstore_global.h"

#include <QString>

namespace WindowNameSpace {

enum Type { UndefinedWindow = 0, Quadrangle = 1, MoveoutCurve = 2 };
// The trace-header word along which a window is laid out.
enum LimitationType { UndefinedLimitation = 0, OffsetLimitation = 1, ChannelLimitation = 2 };

// Display names; empty for any other value.
PROJSTORE_EXPORT QString toString(Type type);
PROJSTORE_EXPORT QString toString(LimitationType type);

} // namespace WindowNameSpace

#endif // WINDOWNAMESPACE_H
