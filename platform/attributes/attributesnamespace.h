#ifndef ATTRIBUTESNAMESPACE_H
#define ATTRIBUTESNAMESPACE_H

#include "attributes_global.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace AttributesNameSpace {

enum FormatType { NoneFormat = 0, GeophysicalFormat = 1, TechnicalFormat = 2 };

// The role of an attribute column. The names of the types (toString) are column names in users'
// attribute databases and never change.
enum AttributeType {
    NoneAttribute = 0,
    TraceCountAttribute = 1,
    AmplitudeAttribute = 2,
    SpectrumWidthAttribute = 3,
    DominantFrequencyAttribute = 4,
    LowCutFrequencyAttribute = 5,
    HighCutFrequencyAttribute = 6,
    SignalNoiseAttribute = 7,
    QualityCoefficientAttribute = 8,
    UnqualifiedAttribute = 9,
    UserUnqualifiedAttribute = 10,
    AmplitudesRatioAttribute = 11,
    HeaderWordAttribute = 12,
    ZeroTracesAttribute = 13,
    NoiseTracesAttribute = 14,
    ZeroNoiseTracesPercentAttribute = 15,
    TechnicalQualityCoefficientAttribute = 16
};

// The kind of an attribute word's parameters record.
enum ParametersType {
    NoneKind = 0,
    WordKind = 1,
    WindowsKind = 2,
    AmplitudeKind = 3,
    SpectrumKind = 4,
    SignalNoiseKind = 5,
    QualityCoefficientKind = 6,
    AmplitudesRatioKind = 7,
    HeaderWordKind = 8,
    NoiseTracesKind = 9,
    TechnicalQualityCoefficientKind = 10
};

// The amplitude measures of a set of samples: root mean square, the median of the absolute
// values (the upper middle one for an even count) and the mean of the absolute values.
enum AmplitudeType {
    NoneAmplitude = 0,
    RmsAmplitude = 1,
    MedianAbsoluteAmplitude = 2,
    MeanAbsoluteAmplitude = 3
};

// How two amplitudes are set against each other: their quotient, or 10 * log10 of it.
enum AmplitudesRatioType { NoneRatio = 0, PlainRatio = 1, DecibelRatio = 2 };

// Column name of an attribute type; empty for an unknown type.
ATTRIBUTES_EXPORT QString toString(AttributeType type);
ATTRIBUTES_EXPORT AttributeType attributeType(const QString &name);
// Display name; for a header-word column the argument is the header word number.
ATTRIBUTES_EXPORT QString realAttributeName(AttributeType type, const QVariant &argument);
// The display name of the type as the sources spell it, before translation; empty for header-word
// columns (named after their header word) and for an unknown type.
ATTRIBUTES_EXPORT QString untranslatedAttributeName(AttributeType type);
// Units of the values; for a header-word column those of the header word.
ATTRIBUTES_EXPORT QString units(AttributeType type, const QVariant &argument);
// Storage coding (GeoNameSpace::DataCoding) of the type's values; 0 for an unknown type.
ATTRIBUTES_EXPORT int dataCoding(AttributeType type);

// Name of a per-type table: "Format1", "Geometry2", ...
ATTRIBUTES_EXPORT QString tableName(const QString &base, FormatType type);

// Text of a value by its coding: integers as such, numbers with the given decimals, where 20 (or
// any negative count) gives every digit needed to read the value back; text as it stands.
ATTRIBUTES_EXPORT QString valueToString(int coding, const QVariant &value, int decimals);
// The same in the user's locale.
ATTRIBUTES_EXPORT QString valueToStringL(int coding, const QVariant &value, int decimals);

ATTRIBUTES_EXPORT QString toString(FormatType type);
ATTRIBUTES_EXPORT QString toString(AmplitudeType type);
ATTRIBUTES_EXPORT QString toString(AmplitudesRatioType type);
// Inverses of the display texts; unknown text gives the None value.
ATTRIBUTES_EXPORT FormatType formatType(const QString &text);
ATTRIBUTES_EXPORT AmplitudeType amplitudeType(const QString &text);
ATTRIBUTES_EXPORT AmplitudesRatioType amplitudesRatioType(const QString &text);

} // namespace AttributesNameSpace

Q_DECLARE_METATYPE(AttributesNameSpace::FormatType)

#endif // ATTRIBUTESNAMESPACE_H
