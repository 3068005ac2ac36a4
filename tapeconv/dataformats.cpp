/*
 * Translates between format codes and SEG-Y sample format codes and gives the value sizes, all by
 * searching one table, so a format is described in a single row.
 */
#include "dataformats.h"

namespace tapeconv {

namespace {

struct FormatRow
{
    DataFormats format;
    int segyCode;
    // False bars the row from dataFormatFromSegY alone: FormatFixedGain32 gives code 4, but code 4
    // gives FormatUnknown.
    bool fromSegY;
    int size;
};

const FormatRow formatRows[] = {
    { FormatInteger32, 2, true, 4 },  { FormatInteger16, 3, true, 2 },
    { FormatInteger8, 8, true, 1 },   { FormatFixedGain32, 4, false, 0 },
    { FormatIbmFloat32, 1, true, 4 }, { FormatIeeeFloat32, 5, true, 4 },
};

const FormatRow *rowOf(int format)
{
    for (const FormatRow &row : formatRows) {
        if (row.format == format)
            return &row;
    }
    return nullptr;
}

} // namespace

int dataFormatToSegY(int format)
{
    const FormatRow *row = rowOf(format);
    return row ? row->segyCode : -1;
}

DataFormats dataFormatFromSegY(int segyCode)
{
    for (const FormatRow &row : formatRows) {
        if (row.fromSegY && row.segyCode == segyCode)
            return row.format;
    }
    return FormatUnknown;
}

int dataFormatSize(int format)
{
    const FormatRow *row = rowOf(format);
    return row ? row->size : 0;
}

} // namespace tapeconv
