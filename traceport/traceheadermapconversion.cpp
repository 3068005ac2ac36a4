/*
 * Translates a dataset's header layout into a TraceHeaderMap, word by word and in order, so entry
 * i of the map describes word i of the header. An empty header gives an empty map.
 */
#include "traceheadermapconversion_p.h"

#include <datasetheader.h>
#include <datasetnamespace.h>

namespace {

qint16 typeCode(DatasetNameSpace::DataCoding coding)
{
    switch (coding) {
    case DatasetNameSpace::IbmFloatCoding:
    case DatasetNameSpace::IeeeFloatCoding:
        // Both float codings share this code, so the map alone cannot tell IBM from IEEE samples;
        // the integer codes equal their sizes in bytes.
        return 516;
    case DatasetNameSpace::Integer1Coding:
        return 1;
    case DatasetNameSpace::Integer2Coding:
        return 2;
    case DatasetNameSpace::Integer4Coding:
        return 4;
    case DatasetNameSpace::NoneCoding:
        break;
    }
    // NoneCoding, or a value outside the enum, ends here.
    return 0;
}

// "Coord" and "Depth" mark the words scaled by the coordinate and the elevation scalars.
QString category(const DatasetHeaderWord &word)
{
    const QString scalar = word.scalarName();
    if (scalar.isEmpty())
        return QString();
    if (scalar == DatasetNameSpace::toString(DatasetNameSpace::CoordinateScalarWord))
        return QStringLiteral("Coord");
    if (scalar == DatasetNameSpace::toString(DatasetNameSpace::ElevationScalarWord))
        return QStringLiteral("Depth");
    // A scalar other than these two is treated like none: the category stays empty.
    return QString();
}

} // namespace

TraceHeaderMap toTraceHeaderMap(const DatasetHeader &header)
{
    TraceHeaderMap map;
    for (int i = 0; i < header.count(); ++i) {
        const DatasetHeaderWord &word = header.at(i);
        TraceHeaderWord converted;
        converted.position = word.position();
        converted.type = typeCode(word.dataCoding());
        // The title is taken from the word's comment, not from its name.
        converted.title = word.comment();
        converted.name = word.name();
        converted.category = category(word);
        map.append(converted);
    }
    return map;
}
