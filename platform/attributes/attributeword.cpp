/*
 * Builds attribute columns from a type or a header word, picks the name to show and compares
 * columns. Both factories store the texts as they read at creation, so title has to recognise an
 * untranslated display name later.
 */
#include "attributeword.h"

#include "datasetnamespace.h"

AttributeWord::AttributeWord() = default;

AttributeWord::AttributeWord(const QString &name, int dataCoding, const QString &realName,
                             const QString &units, int type, const QString &comment)
    : GeoWord(name, realName, dataCoding)
    , m_units(units)
    , m_type(type)
    , m_comment(comment)
{ }

AttributeWord AttributeWord::fromType(AttributesNameSpace::AttributeType type)
{
    return AttributeWord(AttributesNameSpace::toString(type), AttributesNameSpace::dataCoding(type),
                         AttributesNameSpace::realAttributeName(type, QVariant()),
                         AttributesNameSpace::units(type, QVariant()), type);
}

AttributeWord AttributeWord::fromHeaderWord(int headerWord)
{
    // Header values are stored scaled, so the column takes the header-word type's coding
    // (double) rather than the word's integer coding in the trace header.
    const auto type = AttributesNameSpace::HeaderWordAttribute;
    // The column is named after the header word itself, while coding and units come from the
    // header-word type, with the word number as argument.
    return AttributeWord(DatasetNameSpace::toString(DatasetNameSpace::HeaderWord(headerWord)),
                         AttributesNameSpace::dataCoding(type),
                         AttributesNameSpace::realAttributeName(type, headerWord),
                         AttributesNameSpace::units(type, headerWord), type);
}

QString AttributeWord::title() const
{
    const auto type = AttributesNameSpace::AttributeType(m_type);
    const QString english = AttributesNameSpace::untranslatedAttributeName(type);
    // An empty English name (header-word column or unknown type) must not count as a match, or an
    // empty real name would be replaced.
    return !english.isEmpty() && realName() == english
        ? AttributesNameSpace::realAttributeName(type, QVariant())
        : realName();
}

bool AttributeWord::operator==(const AttributeWord &other) const
{
    // Columns that differ only in comment are unequal too.
    return GeoWord::operator==(other) && m_units == other.m_units && m_type == other.m_type
        && m_comment == other.m_comment;
}
