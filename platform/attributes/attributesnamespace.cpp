/*
 * Maps attribute types and small enumerations to names, units, codings and display texts, and
 * formats values as text. One table describes the attribute types, and the lookups search it by
 * type or by name. Header words are the exception: given an argument, their name and units come
 * from DatasetNameSpace. Display texts are kept in English and translated when asked for, so they
 * follow the translators installed at that moment. Unknown input gives an empty text,
 * NoneAttribute or 0 rather than an error.
 */
#include "attributesnamespace.h"

#include "datasetnamespace.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// One row of the attribute table; a type without a row has no name, units or coding.
struct TypeInfo
{
    AttributesNameSpace::AttributeType type;
    // The untranslated key that toString() returns and attributeType() turns back into the type,
    // so it must be unique in the table.
    const char *name;
    // English source text, marked for translation in the table and translated on lookup.
    const char *realName;
    const char *units;
    int coding;
};

// Codings: 1 whole numbers (counts, flags), 2 single-precision measures, 4 scaled header values.
const TypeInfo types[] = {
    { AttributesNameSpace::TraceCountAttribute, "TraceCount",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Trace Count"), "", 1 },
    { AttributesNameSpace::AmplitudeAttribute, "Amplitude",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Amplitude"), "", 2 },
    { AttributesNameSpace::SpectrumWidthAttribute, "SpectrumWidth",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Spectrum Width"), "Hz", 2 },
    { AttributesNameSpace::DominantFrequencyAttribute, "DominantFrequency",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Dominant Frequency"), "Hz", 2 },
    { AttributesNameSpace::LowCutFrequencyAttribute, "LowCutFrequency",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Low-Cut Frequency"), "Hz", 2 },
    { AttributesNameSpace::HighCutFrequencyAttribute, "HighCutFrequency",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "High-Cut Frequency"), "Hz", 2 },
    { AttributesNameSpace::SignalNoiseAttribute, "SignalNoise",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Signal/Noise"), "", 2 },
    { AttributesNameSpace::QualityCoefficientAttribute, "QualityCoefficient",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Quality Coefficient"), "", 2 },
    { AttributesNameSpace::UnqualifiedAttribute, "Unqualified",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Unqualified"), "", 1 },
    { AttributesNameSpace::UserUnqualifiedAttribute, "UserUnqualified",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "User Unqualified"), "", 1 },
    { AttributesNameSpace::AmplitudesRatioAttribute, "AmplitudesRatio",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Amplitudes Ratio"), "", 2 },
    { AttributesNameSpace::HeaderWordAttribute, "HeaderWord",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Header Word"), "", 4 },
    { AttributesNameSpace::ZeroTracesAttribute, "ZeroTraces",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Zero Traces"), "", 1 },
    { AttributesNameSpace::NoiseTracesAttribute, "NoiseTraces",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Noise Traces"), "", 1 },
    { AttributesNameSpace::ZeroNoiseTracesPercentAttribute, "ZeroNoiseTracesPercent",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Zero and Noise Traces"), "%", 2 },
    { AttributesNameSpace::TechnicalQualityCoefficientAttribute, "TechnicalQualityCoefficient",
      QT_TRANSLATE_NOOP("AttributesNameSpace", "Technical Quality Coefficient"), "", 1 },
};

// Null for a type that has no row, which callers must test before using the result.
const TypeInfo *find(AttributesNameSpace::AttributeType type)
{
    for (const TypeInfo &info : types) {
        if (info.type == type)
            return &info;
    }
    return nullptr;
}

// The context must be the one given to QT_TRANSLATE_NOOP in the tables, otherwise no translation
// is found and the English text comes back.
QString translated(const char *text)
{
    return QCoreApplication::translate("AttributesNameSpace", text);
}

// The argument carries the header word as a number; one that cannot be converted becomes 0.
DatasetNameSpace::HeaderWord headerWordOf(const QVariant &argument)
{
    return DatasetNameSpace::HeaderWord(argument.toInt());
}

// Display texts of the small enumerations, index = value.
const char *const formatTexts[] = { "", QT_TRANSLATE_NOOP("AttributesNameSpace", "Geophysical"),
                                    QT_TRANSLATE_NOOP("AttributesNameSpace", "Technical") };
// Position is meaning here: reordering the texts, or inserting one in the middle, would change
// what the enum values display and what a text is read as.
const char *const amplitudeTexts[] = { "", QT_TRANSLATE_NOOP("AttributesNameSpace", "RMS"),
                                       QT_TRANSLATE_NOOP("AttributesNameSpace", "Median Absolute"),
                                       QT_TRANSLATE_NOOP("AttributesNameSpace", "Mean Absolute") };
const char *const ratioTexts[] = { "", QT_TRANSLATE_NOOP("AttributesNameSpace", "Ratio"),
                                   QT_TRANSLATE_NOOP("AttributesNameSpace", "10*log10(Ratio)") };

// N comes from the array itself, so the range check follows the table. With the three format
// texts, 1 and 2 give a text, while 0, 3 and negative values give an empty string.
template<int N> QString enumText(const char *const (&texts)[N], int value)
{
    return value > 0 && value < N ? translated(texts[value]) : QString();
}

// Accepts the translated text or the English one, so "Median Absolute" gives 2 under a translated
// interface too. The search starts at 1, as 0 is the answer for no match.
template<int N> int enumValue(const char *const (&texts)[N], const QString &text)
{
    for (int i = 1; i < N; ++i) {
        if (text == translated(texts[i]) || text == QLatin1String(texts[i]))
            return i;
    }
    return 0;
}

// The coding decides which type the variant is converted to before formatting. A value that cannot
// be converted to a number prints as zero under the numeric codings.
QString numberText(int coding, const QVariant &value, int decimals, const QLocale &locale)
{
    switch (coding) {
    case 1:
        return locale.toString(value.toInt());
    // Needs 64 bits: 3000000000 would not fit the int used for coding 1.
    case 8:
        return locale.toString(value.toLongLong());
    case 2:
        // A count outside 0 to 19 asks for general notation. Nine significant digits are enough to
        // tell any two floats apart, though 0.1 then shows as 0.100000001.
        if (decimals < 0 || decimals >= 20)
            return locale.toString(double(value.toFloat()), 'g', 9);
        return locale.toString(double(value.toFloat()), 'f', decimals);
    case 4:
        // The shortest form uses as few digits as still read back to the same double, so 0.1 stays
        // 0.1.
        if (decimals < 0 || decimals >= 20)
            return locale.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return locale.toString(value.toDouble(), 'f', decimals);
    // Any other coding, text included, is passed through without regard to the locale or decimals.
    default:
        return value.toString();
    }
}

} // namespace

namespace AttributesNameSpace {

QString toString(AttributeType type)
{
    const TypeInfo *info = find(type);
    return info ? QString::fromLatin1(info->name) : QString();
}

AttributeType attributeType(const QString &name)
{
    // The match is exact and case-sensitive, against the key and not the display text.
    for (const TypeInfo &info : types) {
        if (name == QLatin1String(info.name))
            return info.type;
    }
    return NoneAttribute;
}

QString realAttributeName(AttributeType type, const QVariant &argument)
{
    // Without an argument a header word falls through to the table and gets its general name.
    if (type == HeaderWordAttribute && argument.isValid())
        return DatasetNameSpace::toString(headerWordOf(argument));
    const TypeInfo *info = find(type);
    return info ? translated(info->realName) : QString();
}

QString untranslatedAttributeName(AttributeType type)
{
    // Header words are left out on purpose of the lookup, so they give an empty string here,
    // unlike in realAttributeName().
    const TypeInfo *info = type == HeaderWordAttribute ? nullptr : find(type);
    return info ? QString::fromLatin1(info->realName) : QString();
}

QString units(AttributeType type, const QVariant &argument)
{
    // Takes the same route as realAttributeName(), so a header word's name and units come from the
    // same argument.
    if (type == HeaderWordAttribute && argument.isValid())
        return DatasetNameSpace::units(headerWordOf(argument));
    const TypeInfo *info = find(type);
    return info ? QString::fromLatin1(info->units) : QString();
}

int dataCoding(AttributeType type)
{
    const TypeInfo *info = find(type);
    // A coding of 0 matches no mask bit, so such a word adds nothing to
    // AttributesFormat::dataSize().
    return info ? info->coding : 0;
}

QString tableName(const QString &base, FormatType type)
{
    // The enum's number becomes part of the name: base "T" with value 2 gives "T2". Renumbering
    // FormatType would therefore change the table names.
    return base + QString::number(int(type));
}

QString valueToString(int coding, const QVariant &value, int decimals)
{
    // The C locale without group separators gives the same text on every system: 1234567 stays
    // unbroken and the decimal sign is a point.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    return numberText(coding, value, decimals, c);
}

QString valueToStringL(int coding, const QVariant &value, int decimals)
{
    // Uses the application's default locale, so separators and the decimal sign can vary;
    // valueToString() is the form that does not.
    return numberText(coding, value, decimals, QLocale());
}

QString toString(FormatType type)
{
    return enumText(formatTexts, type);
}

QString toString(AmplitudeType type)
{
    return enumText(amplitudeTexts, type);
}

QString toString(AmplitudesRatioType type)
{
    return enumText(ratioTexts, type);
}

FormatType formatType(const QString &text)
{
    // Text that matches nothing becomes the enum value 0, for which toString() returns an empty
    // string; the two functions below behave alike.
    return FormatType(enumValue(formatTexts, text));
}

AmplitudeType amplitudeType(const QString &text)
{
    return AmplitudeType(enumValue(amplitudeTexts, text));
}

AmplitudesRatioType amplitudesRatioType(const QString &text)
{
    return AmplitudesRatioType(enumValue(ratioTexts, text));
}

} // namespace AttributesNameSpace
