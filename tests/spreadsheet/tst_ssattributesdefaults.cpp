/*
 * Checks the defaults that SSAttributesManager derives from a set of key words and a format type.
 * For one input it yields a format, a geometry and a list of calculation parameters, and the tests
 * compare these with fixed lists and with one another. Format and geometry must name the same
 * words in the same order. The parameter list is shorter, as it skips words such as the keys and
 * the flags. It holds raw pointers that the receiver must delete.
 */
#include "datasetnamespace.h"
#include "headerwordparameters.h"
#include "qualitycoefficientparameters.h"
#include "ssattributesmanager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace AttributesNameSpace;

namespace {

// Appends the words in the order given, which matters because FormatOfSourceGathers expects FFID
// before CHAN, right after ObjName and TypeId.
SSKeysFormat keysOf(std::initializer_list<DatasetNameSpace::HeaderWord> words)
{
    SSKeysFormat keys;
    for (auto w : words)
        keys << AttributeWord(DatasetNameSpace::toString(w), 1);
    return keys;
}

QString header(DatasetNameSpace::HeaderWord w)
{
    return DatasetNameSpace::toString(w);
}

// Reads the names in list order without taking the objects over, so a caller can cut off a leading
// part with mid() and compare it.
QStringList parameterNames(const AttributesParameters &parameters)
{
    QStringList names;
    for (AttributeWordParameters *p : parameters)
        names << p->name();
    return names;
}

// Deletes the listed objects at the end of the scope, which also covers a failed ASSERT, since
// that returns from the test early. Do not copy it: both copies would delete the same pointers.
struct Owned
{
    AttributesParameters list;
    ~Owned() { list.deleteAll(); }
};

} // namespace

// Kinds 1 to 10 must each give an object that reports the same number through type(). The loop
// runs from 0 to 11 to include the neighbours on both sides, which must give null.
TEST(SSAttributesDefaults, CreateParametersByKind)
{
    for (int kind = 0; kind <= 11; ++kind) {
        std::unique_ptr<AttributeWordParameters> p(SSAttributesManager::createParameters(kind));
        if (kind < 1 || kind > 10) {
            EXPECT_EQ(p, nullptr) << kind;
            continue;
        }
        // Has to be an ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(p, nullptr) << kind;
        EXPECT_EQ(int(p->type()), kind);
    }
}

TEST(SSAttributesDefaults, FormatOfSourceGathers)
{
    // Neither key is a source line or point, so both position words have to be added by the
    // manager.
    const SSKeysFormat keys =
        keysOf({ DatasetNameSpace::FieldRecordWord, DatasetNameSpace::ChannelWord });
    const AttributesFormat format = SSAttributesManager::defaultFormat(keys, GeophysicalFormat);
    // The order counts: fixed words, keys, trace count, position words, measured attributes,
    // source headers, the quality coefficient and last the two flags, 19 names in all.
    const QStringList expected = { "ObjName",
                                   "TypeId",
                                   "FFID",
                                   "CHAN",
                                   toString(TraceCountAttribute),
                                   header(DatasetNameSpace::SourceLineWord),
                                   header(DatasetNameSpace::SourcePointWord),
                                   toString(AmplitudeAttribute),
                                   toString(SpectrumWidthAttribute),
                                   toString(DominantFrequencyAttribute),
                                   toString(LowCutFrequencyAttribute),
                                   toString(HighCutFrequencyAttribute),
                                   toString(SignalNoiseAttribute),
                                   header(DatasetNameSpace::SourceElevationWord),
                                   header(DatasetNameSpace::SourceDepthWord),
                                   header(DatasetNameSpace::UpholeTimeWord),
                                   toString(QualityCoefficientAttribute),
                                   toString(UnqualifiedAttribute),
                                   toString(UserUnqualifiedAttribute) };
    EXPECT_EQ(format.names(), expected);
    EXPECT_EQ(format[QStringLiteral("ObjName")].dataCoding(), 16);
    EXPECT_EQ(format[QStringLiteral("TypeId")].dataCoding(), 1);
    EXPECT_EQ(format[header(DatasetNameSpace::SourceLineWord)].type(), int(HeaderWordAttribute));
    EXPECT_EQ(format[toString(SignalNoiseAttribute)].type(), int(SignalNoiseAttribute));

    Owned owned { SSAttributesManager::defaultParameters(keys, GeophysicalFormat) };
    EXPECT_EQ(parameterNames(owned.list).mid(0, 2),
              QStringList({ header(DatasetNameSpace::SourceLineWord),
                            header(DatasetNameSpace::SourcePointWord) }));
    // The cast gives null if the first entry is of another class, and the ASSERT then stops before
    // wordName() is called.
    auto *line = dynamic_cast<HeaderWordParameters *>(owned.list.at(0));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->wordName(), header(DatasetNameSpace::SourceLineWord));
    // Twelve entries for 19 words: ObjName, TypeId, the two keys, the trace count and the two
    // flags have no parameters. The size is asserted first so that the loop cannot index past the
    // end.
    const QList<int> kinds = { 8, 8, 3, 4, 4, 4, 4, 5, 8, 8, 8, 6 };
    ASSERT_EQ(owned.list.size(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(int(owned.list.at(i)->type()), kinds.at(i)) << i;
    auto *quality = dynamic_cast<QualityCoefficientParameters *>(owned.list.last());
    ASSERT_TRUE(quality);
    // The coefficient refers to its inputs by name, so these names must match words of the same
    // format, which the loop below confirms.
    EXPECT_EQ(quality->signalNoiseName(), toString(SignalNoiseAttribute));
    EXPECT_EQ(quality->spectrumWidthName(), toString(SpectrumWidthAttribute));
    EXPECT_EQ(quality->dominantFrequencyName(), toString(DominantFrequencyAttribute));
    for (const QString &name : { quality->signalNoiseName(), quality->spectrumWidthName(),
                                 quality->dominantFrequencyName() })
        EXPECT_TRUE(format.contains(name));
}

// Position words already among the keys are not added again. Receiver X brings in the receiver
// line and point, a source line key leaves just the source point to add, and with both source
// words as keys nothing is added.
TEST(SSAttributesDefaults, PositionWordsFollowTheKeys)
{
    const struct
    {
        SSKeysFormat keys;
        QStringList position;
    } cases[] = {
        { keysOf({ DatasetNameSpace::ReceiverXWord }),
          { header(DatasetNameSpace::ReceiverLineWord),
            header(DatasetNameSpace::ReceiverPointWord) } },
        { keysOf({ DatasetNameSpace::FieldRecordWord, DatasetNameSpace::SourceLineWord }),
          { header(DatasetNameSpace::SourcePointWord) } },
        { keysOf({ DatasetNameSpace::SourceLineWord, DatasetNameSpace::SourcePointWord }), {} },
    };
    for (const auto &c : cases) {
        const AttributesFormat format =
            SSAttributesManager::defaultFormat(c.keys, GeophysicalFormat);
        // With field record and source line as keys, the trace count is at index 4, so the source
        // point is expected at 5 and the amplitude at 6. With no position words mid() returns an
        // empty list, and the amplitude check alone shows that nothing was put in between.
        const int first = format.index(toString(TraceCountAttribute)) + 1;
        EXPECT_EQ(format.names().mid(first, c.position.size()), c.position);
        EXPECT_EQ(format.names().at(first + c.position.size()), toString(AmplitudeAttribute));
        const AttributesGeometry geometry =
            SSAttributesManager::defaultGeometry(c.keys, GeophysicalFormat);
        ASSERT_EQ(geometry.size(), format.size());
        for (int i = 0; i < geometry.size(); ++i)
            EXPECT_EQ(geometry.at(i).name(), format.at(i).name());
        Owned owned { SSAttributesManager::defaultParameters(c.keys, GeophysicalFormat) };
        EXPECT_EQ(parameterNames(owned.list).mid(0, c.position.size()), c.position);
    }
}

// The technical format has neither flag word, so there every entry must be visible.
TEST(SSAttributesDefaults, GeometryHidesOnlyTheFlags)
{
    const SSKeysFormat keys = keysOf({ DatasetNameSpace::FieldRecordWord });
    for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        const AttributesGeometry geometry = SSAttributesManager::defaultGeometry(keys, type);
        for (const AttributeWordGeometry &g : geometry) {
            const bool flag = g.name() == toString(UnqualifiedAttribute)
                || g.name() == toString(UserUnqualifiedAttribute);
            EXPECT_EQ(g.isVisible(), !flag) << qPrintable(g.name());
            EXPECT_EQ(g.width(), int(AttributeWordGeometry::DefaultWidth));
        }
    }
    // A value that is neither of the two formats still gives three entries, as many as ObjName,
    // TypeId and the single key.
    EXPECT_EQ(SSAttributesManager::defaultGeometry(keys, FormatType(3)).size(), 3);
}

TEST(SSAttributesDefaults, TechnicalType)
{
    const SSKeysFormat keys = keysOf({ DatasetNameSpace::FieldRecordWord });
    EXPECT_EQ(
        SSAttributesManager::defaultFormat(keys, TechnicalFormat).names(),
        QStringList({ "ObjName", "TypeId", "FFID", toString(ZeroTracesAttribute),
                      toString(NoiseTracesAttribute), toString(ZeroNoiseTracesPercentAttribute),
                      toString(TechnicalQualityCoefficientAttribute) }));
    Owned owned { SSAttributesManager::defaultParameters(keys, TechnicalFormat) };
    QList<int> kinds;
    for (AttributeWordParameters *p : owned.list)
        kinds << int(p->type());
    // One parameter object for each of the four words after the key, in which kind 1 serves twice.
    EXPECT_EQ(kinds, QList<int>({ 1, 9, 1, 10 }));
    // The list must be empty for this type, so there is nothing to delete and no Owned is needed.
    EXPECT_TRUE(SSAttributesManager::defaultParameters(keys, FormatType(0)).isEmpty());
}
