#include "datasetnamespace.h"

namespace {

struct CodingInfo
{
    DatasetNameSpace::DataCoding coding;
    int size;
    const char *text;
};

const CodingInfo codings[] = {
    { DatasetNameSpace::NoneCoding, 0, "Undefined" },
    { DatasetNameSpace::IbmFloatCoding, 4, "4-byte IBM float" },
    { DatasetNameSpace::IeeeFloatCoding, 4, "4-byte IEEE float" },
    { DatasetNameSpace::Integer1Coding, 1, "1-byte integer" },
    { DatasetNameSpace::Integer2Coding, 2, "2-byte integer" },
    { DatasetNameSpace::Integer4Coding, 4, "4-byte integer" },
};

const CodingInfo *find(DatasetNameSpace::DataCoding coding)
{
    for (const CodingInfo &info : codings) {
        if (info.coding == coding)
            return &info;
    }
    return nullptr;
}

} // namespace

namespace DatasetNameSpace {

int size(DataCoding coding)
{
    const CodingInfo *info = find(coding);
    return info ? info->size : 0;
}

QString toString(DataCoding coding)
{
    const CodingInfo *info = find(coding);
    return info ? QString::fromLatin1(info->text) : QString();
}

DataCoding dataCoding(const QString &text)
{
    for (const CodingInfo &info : codings) {
        if (text == QLatin1String(info.text))
            return info.coding;
    }
    return NoneCoding;
}

} // namespace DatasetNameSpace
