/*
 * Turns a header word's number into its name through a table indexed by position.
 */
#include "datasetheaderwords.h"

namespace DatasetNameSpace {

QString toString(HeaderWord word)
{
    // Order matters: entry i names the word numbered i + 1, so 1 gives CHANNEL and 21 gives SOU_Y.
    static const char *const names[] = {
        "CHANNEL",   "DT",        "FFID",     "NS",          "OFFSET",   "REC_LINE",  "REC_POINT",
        "CDP",       "CDP_TRACE", "REC_X",    "REC_Y",       "SOU_LINE", "SOU_POINT", "COORD_SCAL",
        "ELEV_SCAL", "SOU_DEPTH", "SOU_ELEV", "WATER_DEPTH", "UPHOLE",   "SOU_X",     "SOU_Y"
    };
    const int i = int(word) - 1;
    if (i < 0 || i >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QLatin1String(names[i]);
}

} // namespace DatasetNameSpace
