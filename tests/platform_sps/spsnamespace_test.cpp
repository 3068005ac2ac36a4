/*
 * Checks the table of SPS words, where each number between FirstWord and LastWord has a column
 * name, a display name, a data coding and a default value. The loops run over the whole range, so
 * a newly added word is tested for names and coding without further changes. Looking up either
 * name has to lead back to the same number, which works only while no name belongs to two words.
 */
#include "spsnamespace.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace SpsNameSpace;

TEST(SpsNameSpace, WordIsFoundByColumnNameAndByDisplayName)
{
    for (int w = FirstWord; w <= LastWord; ++w) {
        EXPECT_EQ(word(toString(w)), w) << qPrintable(toString(w));
        EXPECT_EQ(word(realWordName(w)), w) << qPrintable(realWordName(w));
    }
    EXPECT_EQ(word(QStringLiteral("ReceiverLine")), ReceiverLine);
    EXPECT_EQ(word(QStringLiteral("Easting")), Easting);
    EXPECT_EQ(word(QStringLiteral("FromChannel")), FromChannel);
    EXPECT_EQ(word(QStringLiteral("LineIndex")), LineIndex);
    EXPECT_EQ(word(QString()), NoWord);
    // The lookup respects case, so a lower case spelling finds nothing.
    EXPECT_EQ(word(QStringLiteral("receiverline")), NoWord);
    EXPECT_EQ(word(QStringLiteral("PointXCoordinate")), NoWord);
}

TEST(SpsNameSpace, NamesAreUniqueAndColumnNamesFitGeoFiles)
{
    QSet<QString> names;
    for (int w = FirstWord; w <= LastWord; ++w) {
        const QString column = toString(w);
        const QString display = realWordName(w);
        EXPECT_FALSE(column.isEmpty());
        EXPECT_FALSE(column.contains(' ')) << qPrintable(column);
        // These two names are barred in any letter case, and the lookup test expects the first of
        // them to be no word.
        EXPECT_NE(column.toLower(), QStringLiteral("pointxcoordinate"));
        EXPECT_NE(column.toLower(), QStringLiteral("pointycoordinate"));
        EXPECT_FALSE(display.isEmpty());
        // Names are collected in lower case, so two that differ only in case collide and make the
        // set smaller than expected.
        names.insert(column.toLower());
        if (display != column)
            names.insert(display.toLower());
    }
    // Every name, either kind, leads to one word only.
    int expected = 0;
    for (int w = FirstWord; w <= LastWord; ++w)
        expected += realWordName(w) == toString(w) ? 1 : 2;
    EXPECT_EQ(names.size(), expected);
    EXPECT_TRUE(toString(0).isEmpty());
    EXPECT_TRUE(realWordName(28).isEmpty());
}

TEST(SpsNameSpace, CodingsAndDefaults)
{
    // Word numbers are written out here, so renumbering the words makes this test fail. Whatever
    // is in neither set has to be Int32.
    const QSet<int> text { 1, 6, 17 };
    const QSet<int> real { 2, 3, 4, 8, 11, 12, 13, 14, 24, 25 };
    for (int w = FirstWord; w <= LastWord; ++w) {
        const int expected = text.contains(w) ? GeoNameSpace::TextCoding
            : real.contains(w)                ? GeoNameSpace::DoubleCoding
                                              : GeoNameSpace::Int32Coding;
        EXPECT_EQ(dataCoding(w), expected) << w;
        const QVariant value = defaultValue(w);
        if (text.contains(w))
            EXPECT_EQ(value, QVariant(QString())) << w;
        else
            EXPECT_EQ(value.toInt(), 0) << w;
    }
    EXPECT_EQ(dataCoding(LineIndex), GeoNameSpace::Int32Coding);
    EXPECT_EQ(dataCoding(NoWord), 0);
    // NoWord gives an invalid variant, unlike a text word, whose default is an empty string.
    EXPECT_FALSE(defaultValue(NoWord).isValid());
}

TEST(SpsNameSpace, TranslatedNamesFallBackToTheDisplayNames)
{
    // Without an installed translator the shown name is the stored one.
    EXPECT_EQ(translatedWordName(Easting), realWordName(Easting));
    // A number that stands for no word gives an empty text.
    EXPECT_TRUE(translatedWordName(99).isEmpty());
}

} // namespace
