/*
 * Answers questions about data codings and header words from two constant tables, one row per
 * enumerator. Lookups by enumerator go through the two find() overloads, while lookups by text
 * walk the tables directly. A miss is no error: it yields 0, an empty string, NoneCoding or
 * NoneWord, so callers test for those. Nothing here changes after start, apart from the
 * translations that the display functions ask of the application on each call.
 */
#include "datasetnamespace.h"

#include <QCoreApplication>

namespace {

struct CodingInfo
{
    DatasetNameSpace::DataCoding coding;
    int size;
    // Untranslated text, both the stored name and the key for translation; changing it breaks the
    // lookup of names already stored as well as existing translations.
    const char *text;
};

// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for the translation tools. Its
// context must equal the one displayName() passes to translate(), or the translation is not found.
const CodingInfo codings[] = {
    { DatasetNameSpace::NoneCoding, 0, QT_TRANSLATE_NOOP("DatasetNameSpace", "Undefined") },
    { DatasetNameSpace::IbmFloatCoding, 4, QT_TRANSLATE_NOOP("DatasetNameSpace", "4-byte IBM float") },
    { DatasetNameSpace::IeeeFloatCoding, 4, QT_TRANSLATE_NOOP("DatasetNameSpace", "4-byte IEEE float") },
    { DatasetNameSpace::Integer1Coding, 1, QT_TRANSLATE_NOOP("DatasetNameSpace", "1-byte integer") },
    { DatasetNameSpace::Integer2Coding, 2, QT_TRANSLATE_NOOP("DatasetNameSpace", "2-byte integer") },
    { DatasetNameSpace::Integer4Coding, 4, QT_TRANSLATE_NOOP("DatasetNameSpace", "4-byte integer") },
};

// Returns a pointer into the static table, or null for a number cast to the enum that has no row;
// callers check before reading it.
const CodingInfo *find(DatasetNameSpace::DataCoding coding)
{
    for (const CodingInfo &info : codings) {
        if (info.coding == coding)
            return &info;
    }
    return nullptr;
}

struct HeaderWordInfo
{
    DatasetNameSpace::HeaderWord word;
    const char *name;
    DatasetNameSpace::DataCoding coding;
    const char *units;
};

// Rows are found by their word, not by position, so their order is free. An enumerator without a
// row, such as NoneWord, is treated as unknown.
const HeaderWordInfo headerWords[] = {
    { DatasetNameSpace::ChannelWord, "CHAN", DatasetNameSpace::Integer4Coding, "" },
    { DatasetNameSpace::SampleIntervalWord, "DT", DatasetNameSpace::Integer2Coding, "us" },
    { DatasetNameSpace::FieldRecordWord, "FFID", DatasetNameSpace::Integer4Coding, "" },
    { DatasetNameSpace::SampleCountWord, "NSAMP", DatasetNameSpace::Integer2Coding, "" },
    { DatasetNameSpace::OffsetWord, "OFFSET", DatasetNameSpace::Integer4Coding, "m" },
    { DatasetNameSpace::ReceiverLineWord, "R_LINE", DatasetNameSpace::Integer4Coding, "" },
    { DatasetNameSpace::ReceiverPointWord, "R_LOC", DatasetNameSpace::Integer4Coding, "" },
    { DatasetNameSpace::CdpWord, "CDP", DatasetNameSpace::Integer4Coding, "" },
    { DatasetNameSpace::CdpXWord, "CDP_X", DatasetNameSpace::Integer4Coding, "m" },
    { DatasetNameSpace::ReceiverXWord, "REC_X", DatasetNameSpace::Integer4Coding, "m" },
    { DatasetNameSpace::ReceiverYWord, "REC_Y", DatasetNameSpace::Integer4Coding, "m" },
    { DatasetNameSpace::SourceLineWord, "S_LINE", DatasetNameSpace::Integer4Coding, "" },
    { DatasetNameSpace::SourcePointWord, "S_LOC", DatasetNameSpace::Integer4Coding, "" },
    { DatasetNameSpace::CoordinateScalarWord, "SCALCO", DatasetNameSpace::Integer2Coding, "" },
    { DatasetNameSpace::ElevationScalarWord, "SCALEL", DatasetNameSpace::Integer2Coding, "" },
    { DatasetNameSpace::SourceDepthWord, "SOU_DEPTH", DatasetNameSpace::Integer4Coding, "m" },
    { DatasetNameSpace::SourceElevationWord, "SOU_ELEV", DatasetNameSpace::Integer4Coding, "m" },
    { DatasetNameSpace::CdpYWord, "CDP_Y", DatasetNameSpace::Integer4Coding, "m" },
    { DatasetNameSpace::UpholeTimeWord, "UPHOLE", DatasetNameSpace::Integer2Coding, "ms" },
    { DatasetNameSpace::SourceXWord, "SOU_X", DatasetNameSpace::Integer4Coding, "m" },
    { DatasetNameSpace::SourceYWord, "SOU_Y", DatasetNameSpace::Integer4Coding, "m" },
};

const HeaderWordInfo *find(DatasetNameSpace::HeaderWord word)
{
    for (const HeaderWordInfo &info : headerWords) {
        if (info.word == word)
            return &info;
    }
    return nullptr;
}

} // namespace

namespace DatasetNameSpace {

// For example, dataCoding(SampleIntervalWord) is Integer2Coding, for which this gives 2.
// NoneCoding has a row of size 0, so it can't be told from an unknown coding here.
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

QString displayName(DataCoding coding)
{
    const CodingInfo *info = find(coding);
    return info ? QCoreApplication::translate("DatasetNameSpace", info->text) : QString();
}

// The comparison is exact and case-sensitive. NoneCoding is also the proper answer for
// "Undefined", so the result alone doesn't show whether the text was recognised.
DataCoding dataCoding(const QString &text)
{
    for (const CodingInfo &info : codings) {
        if (text == QLatin1String(info.text))
            return info.coding;
    }
    return NoneCoding;
}

// Translates every candidate afresh, so the text must come from the language now installed; one
// shown before a language switch may no longer match. Should two codings share a translation, the
// earlier row wins.
DataCoding displayedDataCoding(const QString &text)
{
    for (const CodingInfo &info : codings) {
        if (text == displayName(info.coding))
            return info.coding;
    }
    return NoneCoding;
}

QString toString(HeaderWord word)
{
    const HeaderWordInfo *info = find(word);
    return info ? QString::fromLatin1(info->name) : QString();
}

// Case counts: "CDP" gives CdpWord, "cdp" gives NoneWord.
HeaderWord headerWord(const QString &text)
{
    for (const HeaderWordInfo &info : headerWords) {
        if (text == QLatin1String(info.name))
            return info.word;
    }
    return NoneWord;
}

DataCoding dataCoding(HeaderWord word)
{
    const HeaderWordInfo *info = find(word);
    return info ? info->coding : NoneCoding;
}

// Empty both for an unknown word and for a known one without units, such as CdpWord.
QString units(HeaderWord word)
{
    const HeaderWordInfo *info = find(word);
    return info ? QString::fromLatin1(info->units) : QString();
}

} // namespace DatasetNameSpace
