/*
 * Checks the settings objects for ten kinds of attribute words, and the list class that holds
 * pointers to them. The makers table turns a kind number into a new object, randomize fills its
 * fields, and sameValues judges whether a text round trip or a clone kept them. Other tests pin
 * the defaults, the reading of partial text, the validity rules with their reasons, and the split
 * between computation and limit comparisons. Objects are created as raw pointers, so single ones
 * go into a unique_ptr, while the lists are released with deleteAll, once per set of objects even
 * when several lists share it.
 */
#include "amplitudeparameters.h"
#include "amplitudesratioparameters.h"
#include "attributesparameters.h"
#include "headerwordparameters.h"
#include "noisetracesparameters.h"
#include "qualitycoefficientparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "technicalqualitycoefficientparameters.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<AttributeWordParameters *()>;

// The order is a contract: the entry at index kind - 1 must create the object whose type() equals
// kind. The tests index the table by number, so kind 7 takes makers[6], the amplitudes ratio.
// Moving an entry breaks the type test and makes the static_casts in ValidityRules act on the
// wrong class.
const Maker makers[] = {
    [] { return new AttributeWordParameters; },
    [] { return new WindowsParameters; },
    [] { return new AmplitudeParameters; },
    [] { return new SpectrumParameters; },
    [] { return new SignalNoiseParameters; },
    [] { return new QualityCoefficientParameters; },
    [] { return new AmplitudesRatioParameters; },
    [] { return new HeaderWordParameters; },
    [] { return new NoiseTracesParameters; },
    [] { return new TechnicalQualityCoefficientParameters; },
};

// The fixed seed gives the same sequence of values on each run, so a failing round can be
// repeated.
struct Random
{
    QRandomGenerator generator { 20261212u };
    // Values lie between about -1.67e6 and 1.67e6. Dividing by 3 leaves long binary fractions,
    // which survive a text round trip only if enough digits are written.
    double real() { return (generator.generateDouble() - 0.5) * 1e7 / 3.0; }
    float single() { return float(real()); }
    int whole(int n) { return int(generator.bounded(n)); }
    QList<int> ids() { return { whole(1000), whole(1000), whole(1000) }; }
    // The apostrophe, quote, less-than sign and ampersand all have a meaning in XML, so a name
    // like this comes back intact only if the writer escapes it.
    QString text() { return QStringLiteral("Word'\"<&%1").arg(whole(100)); }
};

// Every field of every kind set to a value other than its default.
void randomize(AttributeWordParameters *p, Random &r)
{
    // The casts below are separate ifs, not an else chain, because one object can match several of
    // them: a spectrum object is also a WindowsParameters and needs its window ids set along with
    // its own fields.
    p->setApplyLimitations(true);
    p->setMinimum(r.real());
    p->setMaximum(r.real());
    // Gives 3 to 12, which keeps clear of the default of 2.
    p->setDecimals(r.whole(10) + 3);
    if (auto *w = dynamic_cast<WindowsParameters *>(p))
        w->setWindowIds(r.ids());
    if (auto *a = dynamic_cast<AmplitudeParameters *>(p))
        a->setAmplitudeType(AttributesNameSpace::MeanAbsoluteAmplitude);
    if (auto *s = dynamic_cast<SpectrumParameters *>(p)) {
        s->setAlgorithmType(SpectrumParameters::ValuesAveraging);
        // This flag is on by default, so here false is the value that shows whether it was stored.
        s->setApplySmoothingWindowLength(false);
        s->setSmoothingWindowLength(r.single());
        s->setMeasurementLevel(r.whole(100));
    }
    // The shift runs from 11 to 510, just above the default of 10.
    if (auto *s = dynamic_cast<SignalNoiseParameters *>(p))
        s->setTimeShiftLimit(r.whole(500) + 11);
    if (auto *q = dynamic_cast<QualityCoefficientParameters *>(p)) {
        q->setSignalNoiseName(r.text());
        q->setSpectrumWidthName(r.text());
        q->setDominantFrequencyName(r.text());
        q->setSignalNoiseDivider(r.single());
        q->setSpectrumWidthDivider(r.single());
        q->setDominantFrequencyDivider(r.single());
        q->setApplyNormalization(true);
        q->setNormalizationCoefficient(r.single());
    }
    if (auto *a = dynamic_cast<AmplitudesRatioParameters *>(p)) {
        a->setWindowIds1(r.ids());
        a->setWindowIds2(r.ids());
        a->setAmplitudeType(AttributesNameSpace::MedianAbsoluteAmplitude);
        a->setAmplitudesRatioType(AttributesNameSpace::DecibelRatio);
    }
    if (auto *h = dynamic_cast<HeaderWordParameters *>(p))
        h->setWordName(r.text());
    if (auto *n = dynamic_cast<NoiseTracesParameters *>(p)) {
        n->setFirstBreaksVelocity(r.single());
        n->setAmplitudesRatio(r.single());
    }
    if (auto *t = dynamic_cast<TechnicalQualityCoefficientParameters *>(p)) {
        t->setSequentialNoiseTracesAcceptablePercent(r.single());
        t->setZeroAndNoiseTracesAcceptablePercent(r.single());
    }
}

// The two comparisons cover computation and limit settings. Decimals and the full text are checked
// on top, so a field that neither comparison looks at still counts if it is written to the text.
bool sameValues(AttributeWordParameters *a, AttributeWordParameters *b)
{
    return a->compareBaseParameters(b) && a->compareLimitParameters(b)
        && a->decimals() == b->decimals() && a->toString() == b->toString();
}

} // namespace

TEST(AttributeWordParameters, EachKindAnswersItsType)
{
    for (int kind = 1; kind <= 10; ++kind) {
        std::unique_ptr<AttributeWordParameters> p(makers[kind - 1]());
        EXPECT_EQ(int(p->type()), kind);
        // The clone is a separate object owned by the caller, and it must keep the concrete kind
        // even though it is made through a base pointer.
        std::unique_ptr<AttributeWordParameters> copy(p->clone());
        EXPECT_EQ(int(copy->type()), kind);
    }
}

// These values matter beyond construction: fromString leaves a field at its default when the text
// lacks it, so changing a default changes how shorter texts are read. The floats are compared
// exactly because 5, 1, 1500, 3 and 10 have exact binary forms.
TEST(AttributeWordParameters, DefaultsAreStated)
{
    AttributeWordParameters base;
    EXPECT_FALSE(base.isApplyLimitations());
    EXPECT_EQ(base.minimum(), 0.0);
    EXPECT_EQ(base.maximum(), 0.0);
    EXPECT_EQ(base.decimals(), 2);
    EXPECT_TRUE(base.isEnabled());
    EXPECT_EQ(AmplitudeParameters().amplitudeType(), AttributesNameSpace::RmsAmplitude);
    SpectrumParameters spectrum;
    EXPECT_EQ(spectrum.algorithmType(), SpectrumParameters::SpectrumsAveraging);
    EXPECT_TRUE(spectrum.isApplySmoothingWindowLength());
    EXPECT_EQ(spectrum.smoothingWindowLength(), 5.0f);
    EXPECT_EQ(spectrum.measurementLevel(), 50);
    EXPECT_EQ(SignalNoiseParameters().timeShiftLimit(), 10);
    QualityCoefficientParameters quality;
    EXPECT_TRUE(quality.signalNoiseName().isEmpty());
    EXPECT_EQ(quality.spectrumWidthDivider(), 1.0f);
    EXPECT_FALSE(quality.isApplyNormalization());
    EXPECT_EQ(quality.normalizationCoefficient(), 1.0f);
    AmplitudesRatioParameters ratio;
    EXPECT_EQ(ratio.amplitudesRatioType(), AttributesNameSpace::PlainRatio);
    EXPECT_EQ(ratio.amplitudeType(), AttributesNameSpace::RmsAmplitude);
    NoiseTracesParameters noise;
    EXPECT_EQ(noise.firstBreakVelocity(), 1500.0f);
    EXPECT_EQ(noise.amplitudesRatio(), 3.0f);
    TechnicalQualityCoefficientParameters technical;
    EXPECT_EQ(technical.zeroAndNoiseTracesAcceptablePercent(), 10.0f);
    EXPECT_EQ(technical.sequentialNoiseTracesAcceptablePercent(), 10.0f);
}

TEST(AttributeWordParameters, TextRoundTripIsBitExactForEveryKind)
{
    // One generator serves all 200 passes, so each round tries new numbers instead of repeating
    // the first set.
    Random random;
    for (int round = 0; round < 20; ++round) {
        for (int kind = 1; kind <= 10; ++kind) {
            std::unique_ptr<AttributeWordParameters> written(makers[kind - 1]());
            randomize(written.get(), random);
            // Reading starts from a new object of the same kind, so a field missing from the text
            // would stay at its default and show up as a difference.
            std::unique_ptr<AttributeWordParameters> read(makers[kind - 1]());
            ASSERT_TRUE(read->fromString(written->toString())) << kind;
            EXPECT_TRUE(sameValues(written.get(), read.get())) << kind;
            // Compared directly as doubles, so a limit rounded on its way through the text fails
            // here even if both objects print alike.
            EXPECT_EQ(read->minimum(), written->minimum());
            EXPECT_EQ(read->maximum(), written->maximum());
            std::unique_ptr<AttributeWordParameters> clone(written->clone());
            EXPECT_TRUE(sameValues(written.get(), clone.get())) << kind;
        }
    }
}

// The text carries settings only. Whoever stores it has to keep the name and the enabled flag
// elsewhere, since a reader gets an empty name and an enabled word.
TEST(AttributeWordParameters, NameAndEnabledStayOutOfTheText)
{
    HeaderWordParameters p;
    p.setName(QStringLiteral("S_LINE"));
    p.setEnabled(false);
    HeaderWordParameters read;
    read.fromString(p.toString());
    EXPECT_TRUE(read.name().isEmpty());
    EXPECT_TRUE(read.isEnabled());
    EXPECT_FALSE(p.toString().contains(QStringLiteral("S_LINE")));
}

TEST(AttributeWordParameters, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored)
{
    SpectrumParameters p;
    // Only Minimum and WindowIds are known here. Future stands for an attribute this reader does
    // not know, which must not make the read fail, and the ids are a comma-separated list.
    ASSERT_TRUE(p.fromString(
        QStringLiteral("<WordParameters Minimum=\"3\" Future=\"x\" WindowIds=\"4,5\"/>")));
    EXPECT_EQ(p.minimum(), 3.0);
    EXPECT_EQ(p.windowIds(), QList<int>({ 4, 5 }));
    EXPECT_EQ(p.measurementLevel(), 50);
    EXPECT_EQ(p.smoothingWindowLength(), 5.0f);
    EXPECT_EQ(p.decimals(), 2);

    // Text that is not XML and XML with another root element are both refused. A refused read must
    // leave the object as it was, hence the minimum is still 3 from the earlier read.
    EXPECT_FALSE(p.fromString(QStringLiteral("not xml")));
    EXPECT_FALSE(p.fromString(QStringLiteral("<Other/>")));
    EXPECT_EQ(p.minimum(), 3.0);
}

TEST(AttributeWordParameters, ValidityRules)
{
    const struct
    {
        // Position in the makers table counted from 1. The setters cast to the matching class
        // without a check, so kind and cast must be changed together.
        int kind;
        std::function<void(AttributeWordParameters *)> set;
        bool valid;
    } cases[] = {
        { 1, [](AttributeWordParameters *) {}, true },
        { 1,
          [](AttributeWordParameters *p) {
              p->setApplyLimitations(true);
              p->setMinimum(2);
              p->setMaximum(1);
          },
          false },
        { 1,
          [](AttributeWordParameters *p) {
              // The same reversed range as in the case before, but with limitations off: minimum
              // and maximum are then not checked against each other.
              p->setMinimum(2);
              p->setMaximum(1);
          },
          true },
        { 2, [](AttributeWordParameters *) {}, false },
        { 3,
          [](AttributeWordParameters *p) {
              static_cast<WindowsParameters *>(p)->setWindowIds({ 1 });
          },
          true },
        { 7,
          [](AttributeWordParameters *p) {
              // One filled set is not enough for a ratio, which needs windows on both sides.
              static_cast<AmplitudesRatioParameters *>(p)->setWindowIds1({ 1 });
          },
          false },
        { 7,
          [](AttributeWordParameters *p) {
              auto *a = static_cast<AmplitudesRatioParameters *>(p);
              a->setWindowIds1({ 1 });
              a->setWindowIds2({ 2 });
          },
          true },
        { 8, [](AttributeWordParameters *) {}, false },
        { 8,
          [](AttributeWordParameters *p) {
              static_cast<HeaderWordParameters *>(p)->setWordName(QStringLiteral("FFID"));
          },
          true },
        { 9, [](AttributeWordParameters *) {}, true },
    };
    for (const auto &c : cases) {
        std::unique_ptr<AttributeWordParameters> p(makers[c.kind - 1]());
        c.set(p.get());
        QStringList reasons;
        // The reasons list must be filled exactly when the object is invalid. Passing nullptr asks
        // for the verdict alone and must give the same answer.
        EXPECT_EQ(p->isValid(&reasons), c.valid) << c.kind;
        EXPECT_EQ(reasons.isEmpty(), c.valid) << c.kind;
        EXPECT_EQ(p->isValid(nullptr), c.valid) << c.kind;
    }
}

TEST(AttributeWordParameters, AMissingWindowSaysWhereWindowsAreMadeAndChosen)
{
    WindowsParameters windows;
    AmplitudesRatioParameters ratio;
    // Only the first set is filled, so the ratio fails because of its second one.
    ratio.setWindowIds1({ 1 });
    const struct
    {
        const AttributeWordParameters *parameters;
        const char *reason;
    } cases[] = { { &windows, "No time window is chosen." },
                  { &ratio, "Both sets of time windows need a window." } };
    for (const auto &c : cases) {
        QStringList reasons;
        EXPECT_FALSE(c.parameters->isValid(&reasons));
        // An assertion that stops the test, because the lines below read entries 0 and 1. The
        // first entry says what is missing, the second names the menu paths where the user can put
        // it right.
        ASSERT_EQ(reasons.size(), 2) << c.reason;
        EXPECT_EQ(reasons.at(0), QLatin1String(c.reason));
        EXPECT_TRUE(reasons.at(1).contains(QStringLiteral("Edit > Edit Windows"))) << c.reason;
        EXPECT_TRUE(reasons.at(1).contains(QStringLiteral("Attributes > Parameters...")))
            << c.reason;
    }
}

// Base comparison answers whether two words compute the same thing, limit comparison whether they
// restrict it alike. A change on one side must not show on the other.
TEST(AttributeWordParameters, ComparisonsSeparateComputationFromLimits)
{
    SpectrumParameters a;
    SpectrumParameters b;
    AmplitudeParameters other;
    EXPECT_TRUE(a.compareBaseParameters(&b));
    // Objects of different kinds never match here, although both are still at their defaults, and
    // a null pointer counts as different instead of being dereferenced.
    EXPECT_FALSE(a.compareBaseParameters(&other));
    EXPECT_FALSE(a.compareBaseParameters(nullptr));
    b.setApplyLimitations(true);
    EXPECT_TRUE(a.compareBaseParameters(&b));
    EXPECT_FALSE(a.compareLimitParameters(&b));
    // Put back first, so that the measurement level is the only difference left and the limit
    // comparison can be true again.
    b.setApplyLimitations(false);
    b.setMeasurementLevel(60);
    EXPECT_FALSE(a.compareBaseParameters(&b));
    EXPECT_TRUE(a.compareLimitParameters(&b));
}

TEST(AttributesParameters, LookupSharingAndClone)
{
    auto *a = new AttributeWordParameters;
    a->setName(QStringLiteral("A"));
    auto *b = new NoiseTracesParameters;
    b->setName(QStringLiteral("B"));
    AttributesParameters list;
    list << a;
    // Adding yields a new list with b at index 1. The list holds the pointers themselves, so
    // lookup by name or by position returns the very objects a and b.
    const AttributesParameters both = list + b;
    EXPECT_EQ(both.index(QStringLiteral("B")), 1);
    EXPECT_EQ(both[QStringLiteral("A")], a);
    EXPECT_EQ(both[1], b);
    EXPECT_EQ(both.value(QStringLiteral("C")), nullptr);
    EXPECT_TRUE(both.contains(QStringLiteral("A")));

    const AttributesParameters copy = both;
    EXPECT_EQ(copy[QStringLiteral("B")], b);
    // Unlike the copy above, which shares its pointers with both, a clone has its own objects. It
    // can therefore be deleted while a and b stay usable.
    AttributesParameters clone = both.clone();
    ASSERT_EQ(clone.size(), 2);
    EXPECT_NE(clone[1], b);
    EXPECT_EQ(clone[1]->type(), AttributesNameSpace::NoiseTracesKind);
    EXPECT_EQ(clone[1]->name(), QStringLiteral("B"));
    clone.deleteAll();
    EXPECT_TRUE(clone.isEmpty());
    // both is const, so a copy of it does the deleting. The lists share a and b, so this may
    // happen only once, and none of them may be used for lookups afterwards.
    AttributesParameters owner = both;
    owner.deleteAll();
}

TEST(AttributesParameters, CompareLimitParametersPairsByName)
{
    // Allocates a new object per call, so no two lists here share a pointer and equality can come
    // only from names and limits.
    const auto record = [](const char *name, double maximum) {
        auto *p = new AmplitudeParameters;
        p->setName(QString::fromLatin1(name));
        p->setApplyLimitations(true);
        p->setMaximum(maximum);
        return p;
    };
    AttributesParameters base;
    base << record("A", 1) << record("B", 2);
    const struct
    {
        const char *label;
        AttributesParameters other;
        bool same;
    } cases[] = {
        { "equal", AttributesParameters() << record("A", 1) << record("B", 2), true },
        { "other order", AttributesParameters() << record("B", 2) << record("A", 1), true },
        { "limit changed", AttributesParameters() << record("A", 1) << record("B", 3), false },
        { "renamed", AttributesParameters() << record("A", 1) << record("C", 2), false },
        { "one missing", AttributesParameters() << record("A", 1), false },
    };
    for (const auto &c : cases) {
        // Tested in both directions: when one list is shorter, the extra record may sit on either
        // side, and a check that walks only its own records would miss it one way round.
        EXPECT_EQ(base.compareLimitParameters(c.other), c.same) << c.label;
        EXPECT_EQ(c.other.compareLimitParameters(base), c.same) << c.label;
        // The case is const, so a temporary copy of the list releases its records. The base list
        // is needed by each case and goes last.
        AttributesParameters(c.other).deleteAll();
    }
    base.deleteAll();
}
