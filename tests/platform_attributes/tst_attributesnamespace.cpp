/*
 * Pins down the names, codings and texts that the attribute enumerations map to. Table-driven
 * tests check each conversion forwards and, where a reverse function exists, back again, so
 * changing a name, a number or a coding fails here. The last part covers how values become text
 * for each coding, including rounding and exact reading back.
 */
#include "attributesnamespace.h"
#include "attributeword.h"
#include "datasetnamespace.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace AttributesNameSpace;

TEST(AttributesNameSpace, ColumnNamesAndCodingsOfTheTypes)
{
    const struct
    {
        AttributeType type;
        const char *name;
        int coding;
    } cases[] = {
        { TraceCountAttribute, "TraceCount", 1 },
        { AmplitudeAttribute, "Amplitude", 2 },
        { SpectrumWidthAttribute, "SpectrumWidth", 2 },
        { DominantFrequencyAttribute, "DominantFrequency", 2 },
        { LowCutFrequencyAttribute, "LowCutFrequency", 2 },
        { HighCutFrequencyAttribute, "HighCutFrequency", 2 },
        { SignalNoiseAttribute, "SignalNoise", 2 },
        { QualityCoefficientAttribute, "QualityCoefficient", 2 },
        { UnqualifiedAttribute, "Unqualified", 1 },
        { UserUnqualifiedAttribute, "UserUnqualified", 1 },
        { AmplitudesRatioAttribute, "AmplitudesRatio", 2 },
        { HeaderWordAttribute, "HeaderWord", 4 },
        { ZeroTracesAttribute, "ZeroTraces", 1 },
        { NoiseTracesAttribute, "NoiseTraces", 1 },
        { ZeroNoiseTracesPercentAttribute, "ZeroNoiseTracesPercent", 2 },
        { TechnicalQualityCoefficientAttribute, "TechnicalQualityCoefficient", 1 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toString(c.type), QLatin1String(c.name));
        // The reverse lookup must return the same type, so no two types may share a name.
        EXPECT_EQ(attributeType(QLatin1String(c.name)), c.type);
        EXPECT_EQ(dataCoding(c.type), c.coding) << c.name;
        // An invalid QVariant stands for no parameter; the display name must still not be empty.
        EXPECT_FALSE(realAttributeName(c.type, QVariant()).isEmpty()) << c.name;
        const AttributeWord word = AttributeWord::fromType(c.type);
        EXPECT_EQ(word.type(), int(c.type));
        EXPECT_EQ(word.dataCoding(), c.coding);
    }
    // Numbers that match no type are tolerated: 17 has an empty name and 0 has coding 0.
    EXPECT_TRUE(toString(AttributeType(17)).isEmpty());
    EXPECT_EQ(dataCoding(AttributeType(0)), 0);
}

TEST(AttributesNameSpace, ColumnNamesDifferFromHeaderWordsAndObjectColumns)
{
    QStringList taken = { QStringLiteral("ObjName"), QStringLiteral("TypeId") };
    for (int w = 1; w <= 21; ++w)
        taken << DatasetNameSpace::toString(DatasetNameSpace::HeaderWord(w));
    for (int t = 1; t <= 16; ++t) {
        const QString name = toString(AttributeType(t));
        EXPECT_FALSE(taken.contains(name)) << qPrintable(name);
        // Each name joins the list once checked, so the loop also catches two attribute types with
        // the same name.
        taken << name;
    }
}

TEST(AttributesNameSpace, HeaderWordColumn)
{
    // The column takes its name from the header word, not from the type, whose own name is
    // "HeaderWord"; the type still records what kind of column it is.
    const AttributeWord word = AttributeWord::fromHeaderWord(DatasetNameSpace::SourceElevationWord);
    EXPECT_EQ(word.name(), QStringLiteral("SOU_ELEV"));
    EXPECT_EQ(word.type(), int(HeaderWordAttribute));
    EXPECT_EQ(word.dataCoding(), 4);
    EXPECT_EQ(word.units(), QStringLiteral("m"));
    EXPECT_EQ(word.realName(), QStringLiteral("SOU_ELEV"));
}

TEST(AttributesNameSpace, TableNamesAreDistinct)
{
    // The format type's number is appended to the base name, which keeps the geophysical and
    // technical tables apart.
    EXPECT_EQ(tableName(QStringLiteral("Format"), GeophysicalFormat), QStringLiteral("Format1"));
    EXPECT_EQ(tableName(QStringLiteral("Geometry"), TechnicalFormat), QStringLiteral("Geometry2"));
    EXPECT_EQ(tableName(QStringLiteral("Parameters"), TechnicalFormat),
              QStringLiteral("Parameters2"));
}

TEST(AttributesNameSpace, ValueTexts)
{
    // Codings 1 and 8 print whole numbers, 2 and 4 decimals, and 16 the text as it is. 2.125 is
    // exact in binary, so "2.13" shows that halves go away from zero; rounding to even would give
    // 2.12. With 20 decimals 0.1 stays "0.1" instead of showing the digits of its binary value.
    const struct
    {
        int coding;
        QVariant value;
        int decimals;
        const char *text;
    } cases[] = {
        { 1, QVariant(42.0), 20, "42" },
        { 1, QVariant(-1e6), 20, "-1000000" },
        { 8, QVariant(qlonglong(1) << 40), 20, "1099511627776" },
        { 2, QVariant(0.5f), 20, "0.5" },
        { 2, QVariant(2.125), 2, "2.13" },
        { 4, QVariant(0.1), 20, "0.1" },
        { 4, QVariant(1234567.25), 1, "1234567.3" },
        { 4, QVariant(3.0), -1, "3" },
        { 16, QVariant(QStringLiteral("O'Brien")), 20, "O'Brien" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueToString(c.coding, c.value, c.decimals), QLatin1String(c.text)) << c.text;
}

TEST(AttributesNameSpace, TwentyDecimalsReadBackExactly)
{
    const float f = 0.1f;
    EXPECT_EQ(valueToString(2, f, 20).toFloat(), f);
    const double d = 1.0 / 3.0;
    EXPECT_EQ(valueToString(4, d, 20).toDouble(), d);
    // Twenty digits after the point would turn this value into zero, so 20 has to mean full
    // precision, not a fixed number of places.
    EXPECT_EQ(valueToString(4, 1e-300, 20).toDouble(), 1e-300);
}

// The names the parameter forms show must say what the amplitude attribute computes for each
// type: 1 the root mean square, 2 the median and 3 the mean of the absolute values.
TEST(AttributesNameSpace, AmplitudeTypesAreNamedByTheirMeasure)
{
    const struct
    {
        AmplitudeType type;
        const char *text;
    } cases[] = { { RmsAmplitude, "RMS" },
                  { MedianAbsoluteAmplitude, "Median Absolute" },
                  { MeanAbsoluteAmplitude, "Mean Absolute" } };
    for (const auto &c : cases) {
        // The row's position gives the expected number, so the rows must stay in enumeration
        // order. c has to be a reference: the address of a copy would not lie in the array.
        EXPECT_EQ(int(c.type), int(&c - cases) + 1);
        EXPECT_EQ(toString(c.type), QLatin1String(c.text));
    }
}

TEST(AttributesNameSpace, EnumerationTextsRoundTrip)
{
    // The loop bounds repeat the number of values in each enumeration and must grow with it, or a
    // new value goes untested.
    for (int t = 1; t <= 2; ++t)
        EXPECT_EQ(formatType(toString(FormatType(t))), FormatType(t));
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(amplitudeType(toString(AmplitudeType(t))), AmplitudeType(t));
    for (int t = 1; t <= 2; ++t)
        EXPECT_EQ(amplitudesRatioType(toString(AmplitudesRatioType(t))), AmplitudesRatioType(t));
    // Unknown text falls back to NoneFormat, and a number past the last amplitude type gives an
    // empty text.
    EXPECT_EQ(formatType(QStringLiteral("nonsense")), NoneFormat);
    EXPECT_TRUE(toString(AmplitudeType(4)).isEmpty());
}
