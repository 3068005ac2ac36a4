/*
 * Checks toTraceHeaderMap() by turning one DatasetHeader, built from a table of cases, into a
 * TraceHeaderMap and comparing the two word by word. The match is by position: word i of the map
 * is held against case i, so the conversion must keep the order.
 */
#include <datasetheader.h>
#include <datasetnamespace.h>
#include <traceheadermapconversion_p.h>

#include <gtest/gtest.h>

namespace {

// The comment is derived from the name, so a title taken from the wrong word shows up.
DatasetHeaderWord word(const QString &name, DatasetNameSpace::DataCoding coding,
                       const QString &scalarName = QString())
{
    DatasetHeaderWord w;
    w.setName(name);
    w.setPosition(40);
    w.setDataCoding(coding);
    w.setScalarName(scalarName);
    w.setComment(QStringLiteral("comment of ") + name);
    return w;
}

} // namespace

TEST(TraceHeaderMapConversion, TypeNameAndCategoryOfEveryCoding)
{
    using namespace DatasetNameSpace;
    const QString coordinateScalar = toString(CoordinateScalarWord);
    const QString elevationScalar = toString(ElevationScalarWord);
    struct Case
    {
        DatasetHeaderWord word;
        int type;
        QString category;
    };
    // The category follows the scalar's name, not the coding: X and OTHER are both Integer4Coding,
    // yet X with the coordinate scalar gives Coord while OTHER, scaled by FFID, gives an empty
    // category. Both float codings end up as the same type, 516.
    const Case cases[] = {
        { word(QStringLiteral("IBM"), IbmFloatCoding), 516, QString() },
        { word(QStringLiteral("IEEE"), IeeeFloatCoding), 516, QString() },
        { word(QStringLiteral("BYTE"), Integer1Coding), 1, QString() },
        { word(QStringLiteral("SHORT"), Integer2Coding, elevationScalar), 2,
          QStringLiteral("Depth") },
        { word(QStringLiteral("X"), Integer4Coding, coordinateScalar), 4, QStringLiteral("Coord") },
        { word(QStringLiteral("NONE"), NoneCoding), 0, QString() },
        { word(QStringLiteral("OTHER"), Integer4Coding, QStringLiteral("FFID")), 4, QString() },
    };
    DatasetHeader header;
    for (const Case &c : cases)
        header.append(c.word);

    const TraceHeaderMap map = toTraceHeaderMap(header);
    // Stops here on a differing count, since the loop below indexes the cases by the map's count.
    ASSERT_EQ(map.count(), header.count());
    for (int i = 0; i < map.count(); ++i) {
        const TraceHeaderWord &converted = map.word(i);
        SCOPED_TRACE(qPrintable(cases[i].word.name()));
        EXPECT_EQ(converted.type, cases[i].type);
        EXPECT_EQ(converted.name, cases[i].word.name());
        EXPECT_EQ(converted.category, cases[i].category);
        EXPECT_EQ(converted.title, cases[i].word.comment());
        EXPECT_EQ(converted.position, 40);
        EXPECT_EQ(converted.multiplier, 1);
        EXPECT_EQ(converted.divisor, 1);
        EXPECT_FALSE(converted.custom);
        EXPECT_TRUE(converted.visible);
        EXPECT_EQ(map.indexOf(cases[i].word.name()), i);
    }
}
