/*
 * Describes the standard geometry-attribute words in one constant table and answers questions
 * about them from it. Names, display texts and codings are found through entry(), while
 * standartFormat() turns the whole table into a format.
 */
#include "geometryattributesnamespace.h"

#include <geonamespace.h>

#include <QCoreApplication>

namespace GeometryAttributesNameSpace {

namespace {

// realName holds the untranslated source text: the table is built without a translator, and
// realWordName() translates at each call.
struct WordEntry
{
    Word word;
    const char *name;
    const char *realName;
    int dataCoding;
};

// Names are stored in users' files: they never change.
const WordEntry words[] = {
    { FoldWord, "Fold", QT_TRANSLATE_NOOP("GeometryAttributesNameSpace", "Fold"),
      GeoNameSpace::Int32Coding },
    { MinimumOffsetWord, "MinOffset",
      QT_TRANSLATE_NOOP("GeometryAttributesNameSpace", "Minimum offset"),
      GeoNameSpace::FloatCoding },
    { MaximumOffsetWord, "MaxOffset",
      QT_TRANSLATE_NOOP("GeometryAttributesNameSpace", "Maximum offset"),
      GeoNameSpace::FloatCoding },
    { OffsetSumWord, "OffsetSum", QT_TRANSLATE_NOOP("GeometryAttributesNameSpace", "Offset sum"),
      GeoNameSpace::DoubleCoding },
    { OffsetRoseWord, "OffsetRose", QT_TRANSLATE_NOOP("GeometryAttributesNameSpace", "Offset rose"),
      GeoNameSpace::Int32Coding },
};

// Null for a value without a row, which the callers turn into an empty string or 0.
const WordEntry *entry(Word word)
{
    for (const WordEntry &e : words) {
        if (e.word == word)
            return &e;
    }
    return nullptr;
}

} // namespace

GeoFormat standartFormat()
{
    GeoFormat format;
    // Row order becomes word order. standartParameters() numbers the words by position plus 1, so
    // rows must follow the enum without gaps: MaxOffset, at index 2, gets type 3.
    for (const WordEntry &e : words)
        format += GeoWord(QString::fromLatin1(e.name), realWordName(e.word), e.dataCoding);
    return format;
}

GeoFormat cacheFormat()
{
    return GeoFormat {
        GeoWord(QStringLiteral("Offset"), QStringLiteral("Offset"), GeoNameSpace::FloatCoding),
        GeoWord(QStringLiteral("Angle"), QStringLiteral("Angle"), GeoNameSpace::Int32Coding)
    };
}

QString toString(Word word)
{
    const WordEntry *e = entry(word);
    return e ? QString::fromLatin1(e->name) : QString();
}

QString realWordName(Word word)
{
    const WordEntry *e = entry(word);
    return e ? QCoreApplication::translate("GeometryAttributesNameSpace", e->realName) : QString();
}

int dataCoding(Word word)
{
    const WordEntry *e = entry(word);
    return e ? e->dataCoding : 0;
}

} // namespace GeometryAttributesNameSpace
