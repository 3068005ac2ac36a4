/*
 * Pins down the text form that holds points: records parted by semicolons, each with x, y and then
 * the word values in format order, parted by commas. encode and encodeValue are checked against
 * literal text and against Qt's own number text, and decode turns that text back into points.
 * decode then serves as the reference for the two faster readers, decodeCoordinates and
 * decodeCoordinatesAndValues, which must agree with it even on malformed records. The tests share
 * no state, and their random inputs use fixed seeds, so a failing case comes back on the next run.
 */
#include "geobindata.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRandomGenerator>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using namespace GeoNameSpace;

// The literal text is the contract here. A point at (10.5, 20.25) with the words 1000, 2000 and
// 480 becomes "10.5,20.25,1000,2000,480", so code that edits the last field of a record reaches
// the last word of the format.
TEST(GeoBinData, RecordsAreCoordinatesThenWordsWithTheOffsetLast)
{
    const GeoFormat format { GeoWord("XCoordinate", "XCoordinate", Int32Coding),
                             GeoWord("YCoordinate", "YCoordinate", Int32Coding),
                             GeoWord("FileOffset", "FileOffset", Int32Coding) };
    GeoPoint first(QPointF(10.5, 20.25));
    first.setWordValues({ 1000, 2000, 480 });
    GeoPoint second(QPointF(-3, 4));
    second.setWordValues({ 7, 8, 960 });
    EXPECT_EQ(GeoBinData::encode({ first, second }, format),
              QStringLiteral("10.5,20.25,1000,2000,480;-3,4,7,8,960"));
    EXPECT_TRUE(GeoBinData::encode({}, format).isEmpty());
    // A semicolon inside a text value is written as %3B, since a bare one would end the record. A
    // null value still gets its comma, which keeps later words in their places: the blank point
    // gives "3,4,". The coded point is repeated after it to show that a blank field does not
    // disturb the record that follows.
    const GeoFormat named { GeoWord("Code", "Code", TextCoding) };
    GeoPoint coded(QPointF(1, 2));
    coded.setWordValues({ QStringLiteral("a;b") });
    GeoPoint blank(QPointF(3, 4));
    blank.setWordValues({ QVariant() });
    EXPECT_EQ(GeoBinData::encode({ coded, blank, coded }, named),
              QStringLiteral("1,2,a%3Bb;3,4,;1,2,a%3Bb"));
}

// One value and its text under a given coding. An invalid value stands for a field that must read
// as missing.
struct ValueCase
{
    int coding;
    QVariant value;
    QString text;
};

TEST(GeoBinData, ValuesRoundTripExactly)
{
    // The doubles use the fewest digits that read back to the same number. 9007199254740993 is
    // 2^53 + 1, which no double can hold, so Int64 values must not pass through one. The percent
    // sign is escaped as well: "%2C" is written "%252C", or decoding would turn the user's own
    // text into a comma.
    const ValueCase cases[] = {
        { DoubleCoding, 0.1, "0.1" },
        { DoubleCoding, 1.0 / 3.0, "0.3333333333333333" },
        { DoubleCoding, 6543210.57, "6543210.57" },
        { DoubleCoding, std::numeric_limits<double>::max(), "1.7976931348623157e+308" },
        { DoubleCoding, -1e6, "-1e+06" },
        { FloatCoding, QVariant(6543210.5f), "6543210.5" },
        { Int32Coding, -2147483647 - 1, "-2147483648" },
        { Int64Coding, Q_INT64_C(9007199254740993), "9007199254740993" },
        { TextCoding, QStringLiteral("a,b;c"), "a%2Cb%3Bc" },
        { TextCoding, QStringLiteral("100% %2C"), "100%25 %252C" },
        { TextCoding, QStringLiteral("Линия 1"), "Линия 1" },
        { TextCoding, QString(""), "" },
    };
    for (const ValueCase &c : cases) {
        const QString text = GeoBinData::encodeValue(c.value, c.coding);
        EXPECT_EQ(text, c.text) << qPrintable(c.value.toString());
        // Comparing with the original variant checks the way back too, so a lossy text fails here
        // even if it looks plausible.
        EXPECT_EQ(GeoBinData::decodeValue(text, c.coding), c.value) << qPrintable(c.text);
    }
}

TEST(GeoBinData, FixedNotationOffsetsReadAsWholeNumbers)
{
    // Tools that rewrite the rows write numbers in fixed notation.
    EXPECT_EQ(GeoBinData::decodeValue("1440.000000", Int32Coding), QVariant(1440));
    // An empty or unreadable number gives an invalid variant rather than 0, so callers can tell a
    // missing value from a real zero.
    EXPECT_FALSE(GeoBinData::decodeValue("", Int32Coding).isValid());
    EXPECT_FALSE(GeoBinData::decodeValue("x", DoubleCoding).isValid());
}

// A whole-number word whose text holds a number its type cannot hold is a damaged record: the
// value reads as missing, as an empty field does, and the record's other fields stay.
TEST(GeoBinData, IntegersOutsideTheirTypeReadAsMissing)
{
    // 9223372036854775808.0 is 2^63, one more than the largest Int64. 9223372036854774784 is 2^63
    // - 1024, the largest double below that limit, hence the largest value of fixed notation that
    // still fits. 2147483647.4 is accepted because its fraction is dropped and what remains fits
    // Int32.
    const ValueCase cases[] = {
        { Int64Coding, QVariant(), "1e200" },
        { Int64Coding, QVariant(), "-1e200" },
        { Int64Coding, QVariant(), "9223372036854775808.0" },
        { Int64Coding, QVariant(), "inf" },
        { Int64Coding, QVariant(), "nan" },
        { Int32Coding, QVariant(), "1e200" },
        { Int32Coding, QVariant(), "2147483648" },
        { Int32Coding, QVariant(), "-2147483649.0" },
        // The largest values each type holds still read.
        { Int64Coding, QVariant(Q_INT64_C(9223372036854774784)), "9223372036854774784.0" },
        { Int64Coding, QVariant(std::numeric_limits<qint64>::min()), "-9223372036854775808" },
        { Int32Coding, QVariant(std::numeric_limits<qint32>::max()), "2147483647.4" },
    };
    for (const ValueCase &c : cases)
        EXPECT_EQ(GeoBinData::decodeValue(c.text, c.coding), c.value) << qPrintable(c.text);

    const GeoFormat format { GeoWord("Offset", "Offset", Int64Coding),
                             GeoWord("Count", "Count", Int32Coding) };
    QList<GeoPoint> points;
    // The first word overflows and reads as invalid, yet the 7 after it must still land in the
    // second word. A bad field neither shifts its neighbours nor drops the record.
    GeoBinData::decode("0,0,1e200,7", format, &points);
    ASSERT_EQ(points.size(), 1);
    EXPECT_FALSE(points.at(0).wordValue(0).isValid());
    EXPECT_EQ(points.at(0).wordValue(1), QVariant(7));
}

TEST(GeoBinData, DecodeReadsEveryRecordAndToleratesShortOnes)
{
    const GeoFormat format { GeoWord("Name", "Name", TextCoding),
                             GeoWord("Offset", "Offset", Int32Coding) };
    QList<GeoPoint> points;
    // The commas and semicolons that part fields are found before the escapes are undone, so
    // "a%2Cb%3Bc" stays one field. The record "3,4" has no words at all but still yields a point
    // with both word slots, each of them invalid.
    GeoBinData::decode("1,2,a%2Cb%3Bc,10;3,4", format, &points);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points.at(0).coordinate(), QPointF(1, 2));
    EXPECT_EQ(points.at(0).wordValue(0), QVariant(QStringLiteral("a,b;c")));
    EXPECT_EQ(points.at(0).wordValue(1), QVariant(10));
    EXPECT_EQ(points.at(1).wordCount(), 2);
    EXPECT_FALSE(points.at(1).wordValue(1).isValid());

    points.clear();
    GeoBinData::decode(QString(), format, &points);
    EXPECT_TRUE(points.isEmpty());
}

TEST(GeoBinData, CoordinatesAreReadAsDecodeReadsThem)
{
    // Besides ordinary rows, the texts hold exponents, fixed notation, more digits than a double
    // keeps, bare dots, negative zero, empty records and coordinates that are not numbers. No
    // result is spelled out: whatever decode makes of such a record is what the fast reader must
    // give.
    const char *const texts[] = {
        "10.5,20.25,1000,2000,480;-3,4,7,8,960",
        "1,2,a%3Bb;3,4,;1,2,a%3Bb",
        "-1e+06,7.5e+06,1;0.1,1.7976931348623157e+308,2",
        "6543210.57,-0.3333333333333333",
        "1440.000000,25.500000,1",
        "1.5;;x,5;7,y,1;3",
        "123456789012345.5,1234567890123456;.5,1.;-0,-.25;.,-",
        ";",
        "",
    };
    const GeoFormat format { GeoWord("Code", "Code", TextCoding),
                             GeoWord("Offset", "Offset", Int32Coding) };
    for (const char *text : texts) {
        QList<GeoPoint> points;
        GeoBinData::decode(QString::fromUtf8(text), format, &points);
        QVector<QPointF> expected;
        for (const GeoPoint &p : points)
            expected << p.coordinate();
        QVector<QPointF> coordinates;
        // The reader takes UTF-8 bytes and a length in bytes, hence qstrlen rather than a count of
        // characters.
        GeoBinData::decodeCoordinates(text, int(qstrlen(text)), &coordinates);
        EXPECT_EQ(coordinates, expected) << text;
    }
}

// A word's value read beside the coordinates is the number decode gives it, 0 for text, empty
// fields and words a record lacks.
TEST(GeoBinData, WordValuesReadWithCoordinatesAreThoseOfTheDecodedPoints)
{
    const char *const texts[] = {
        "10.5,20.25,1000,-2000.75,480;-3,4,7,8,960",
        "1,2,a%3Bb,5;3,4,,;1,2,,6",
        "1.5;;x,5,1.25;7,y,-0.5,1;3",
        "6543210.57,-0.3333333333333333,12.5",
        "",
    };
    // All three words are numeric, so "a%3Bb" under A cannot be read and has to come out as 0 in
    // the values list.
    const GeoFormat format { GeoWord("A", "A", DoubleCoding), GeoWord("B", "B", DoubleCoding),
                             GeoWord("C", "C", Int32Coding) };
    for (const char *text : texts) {
        QList<GeoPoint> points;
        GeoBinData::decode(QString::fromUtf8(text), format, &points);
        // Word 3 is one past the format. The sizes must still match, with a 0 for each point, so
        // that values.at(i) stays paired with coordinates.at(i).
        for (int word = 0; word < 4; ++word) {
            QVector<QPointF> coordinates;
            QVector<double> values;
            GeoBinData::decodeCoordinatesAndValues(text, int(qstrlen(text)), word, &coordinates,
                                                   &values);
            ASSERT_EQ(values.size(), points.size()) << text;
            for (int i = 0; i < points.size(); ++i) {
                EXPECT_EQ(coordinates.at(i), points.at(i).coordinate()) << text;
                EXPECT_EQ(values.at(i), points.at(i).wordValue(word).toDouble())
                    << text << " word " << word << " point " << i;
            }
        }
    }
}

TEST(GeoBinData, WrittenCoordinatesReadBackBitForBit)
{
    // Survey coordinates with up to six decimals, and whole numbers, of many magnitudes.
    QRandomGenerator random(7);
    QList<GeoPoint> points;
    for (int i = 0; i < 2000; ++i) {
        const double scale = std::pow(10.0, random.bounded(8));
        const double decimals = std::pow(10.0, random.bounded(7));
        // Rounding at a power of ten gives numbers with a known count of decimals: with decimals
        // at 100, 12.3456 becomes 1235 / 100 = 12.35.
        const double x = std::round(random.generateDouble() * scale * decimals) / decimals;
        const double y = -std::round(random.generateDouble() * 1e7 * decimals) / decimals;
        points << GeoPoint(QPointF(x, y));
    }
    // An empty format writes the two coordinates and no words.
    const QByteArray text = GeoBinData::encode(points, GeoFormat()).toUtf8();
    QVector<QPointF> coordinates;
    GeoBinData::decodeCoordinates(text.constData(), text.size(), &coordinates);
    ASSERT_EQ(coordinates.size(), points.size());
    // x and y are compared as plain doubles because QPointF's own comparison allows a small
    // tolerance and would hide an error in the last digit.
    for (int i = 0; i < points.size(); ++i) {
        // Exact: no neighbouring double.
        EXPECT_TRUE(coordinates.at(i).x() == points.at(i).coordinate().x()) << i;
        EXPECT_TRUE(coordinates.at(i).y() == points.at(i).coordinate().y()) << i;
    }
}

} // namespace

// The fast number text must be the one Qt's shortest form gives, for every kind of value.
TEST(GeoBinData, NumbersAreWrittenAsQtWritesThem)
{
    std::mt19937_64 random(20261212);
    auto qtText = [](double value) {
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    };
    // Texts are compared, not numbers, so NaN can match itself and -0.0 differs from 0.0. The
    // assertion leaves just this lambda, so the loops go on after a failure; the message gives 17
    // digits, enough to identify the double.
    auto check = [&](double value) {
        ASSERT_EQ(GeoBinData::encodeValue(value, DoubleCoding), qtText(value))
            << QByteArray::number(value, 'g', 17).constData();
    };
    for (double value :
         { 0.0, -0.0, 1e-4, 9.999e-5, 1e16, 1e17, 123456789012345678.0, 5e-324, 7.0, -25.0,
           500000.0, -500000.0, 1e5, 1e6, -3e6, 1200000.0, 12300000.0, 100000100.0,
           9007199254740991.0, 9007199254740992.0, -9007199254740991.0, 4503599627370497.0,
           -1.7976931348623157e308, std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() })
        check(value);
    for (int i = 0; i < 200000; ++i) {
        // Any bit pattern: every exponent, subnormals and the odd NaN.
        const quint64 bits = random();
        double any;
        // memcpy takes the 64 bits over as they are; a cast would convert the integer's value
        // instead.
        std::memcpy(&any, &bits, sizeof any);
        check(any);
        // Survey-like decimals over every magnitude the plain form covers and beyond it.
        const double scale = std::pow(10.0, int(random() % 40) - 20);
        // The scale runs from 1e-20 to 1e19, which takes in both sides of the switch from plain to
        // exponent form.
        check(double(qint64(random() % 100000000) - 50000000) * scale);
        check(double(qint64(random() % 100000)) / 1000.0 + 500000.0);
        // Whole numbers up to and past 2^53.
        check(double(qint64(random() % (qint64(1) << 55)) - (qint64(1) << 54)));
        // Floats as their words store them.
        const float single = float(double(random() % 1000000) / double(1 + random() % 1000));
        // A float is expected to be written with the digits of the double it widens to, so the
        // reference text is made from double(single).
        ASSERT_EQ(GeoBinData::encodeValue(single, FloatCoding), qtText(double(single)));
    }
    for (int i = 0; i < 10000; ++i) {
        const auto whole = qint64(random());
        // Narrowing to int keeps the low 32 bits, which gives values of both signs over the whole
        // Int32 range.
        ASSERT_EQ(GeoBinData::encodeValue(int(whole), Int32Coding), QString::number(int(whole)));
        ASSERT_EQ(GeoBinData::encodeValue(qlonglong(whole), Int64Coding), QString::number(whole));
    }
}

TEST(GeoBinData, Utf8TextIsTheTextEncoded)
{
    const GeoFormat format { GeoWord("Code", "Code", TextCoding),
                             GeoWord("Depth", "Depth", DoubleCoding) };
    // The Cyrillic text takes more bytes than characters and also holds a semicolon to escape, so
    // a mix-up of the two lengths would show. -1e-7 is written "-1e-07", with two exponent digits.
    GeoPoint point(QPointF(500000.25, -1e-7));
    point.setWordValues({ QStringLiteral("Линия;1"), 2.5 });
    EXPECT_EQ(GeoBinData::encodeUtf8({ point, point }, format),
              GeoBinData::encode({ point, point }, format).toUtf8());
    EXPECT_EQ(GeoBinData::encode({ point }, format),
              QStringLiteral("500000.25,-1e-07,Линия%3B1,2.5"));
}
