/*
 * Checks the calculator that turns the traces of one gather into one attribute value per trace,
 * with a map position for each and a centre. The fixture builds nine synthetic traces, an offset
 * window, and the words and parameters of the attributes; a test then picks an attribute by name
 * and calls calculate(). The expected values are not written down but come from running the
 * attribute thread over the one or two traces that should count. Other tests cover positions,
 * blanks, names that cannot be run, an empty gather and the label text.
 */
#include "../compute/computefixtures.h"

#include <amplitudeparameters.h>
#include <attributesdata.h>
#include <mvactivepatternattributescalculator.h>
#include <noisetracesparameters.h>
#include <qualitycoefficientparameters.h>
#include <signalnoiseparameters.h>
#include <spectrumparameters.h>
#include <ssgeophysicalattributesthread.h>
#include <sstechnicalattributesthread.h>
#include <testsupport.h>

#include <QLocale>
#include <gtest/gtest.h>

using namespace AttributesNameSpace;
using namespace ComputeFixtures;
using Calculator = MVActivePatternAttributesCalculator;

namespace {

constexpr int Rate = 1000; // 1 ms
// At 1 ms a trace lasts 300 ms; Samples * Rate is that length in the unit of the sample rate and
// serves as the end time of the windows.
constexpr int Samples = 300;
const float Blank = float(AttributesData::blankValue().toDouble());

// Input selects the attribute by name, so the parameters and the request both take their name from
// here.
QString nameOf(AttributeType type)
{
    return AttributesNameSpace::toString(type);
}

// Trace t: offset 100 + 10 t, receiver (1000 + 50 t, 2000 - t), source (7, 9); a sine of
// 20 + 5 t Hz and growing amplitude in a little noise, so every trace has its own values.
DatasetTrace *patternTrace(int t)
{
    // The seed t + 1 makes the noise repeatable yet different for each trace. Trace 4, for
    // example, is a 40 Hz sine of amplitude 5 at offset 140. The 0.001 is the sample interval in
    // seconds and has to agree with Rate.
    QVector<float> x = noise(Samples, unsigned(t + 1), 0.1);
    const QVector<float> s = sine(Samples, 20.0 + 5 * t, 0.001, 1.0 + t);
    for (int i = 0; i < Samples; ++i)
        x[i] += s[i];
    const DatasetHeader header = positionHeader();
    return makeTrace(header, { 100 + 10 * t, 1000 + 50 * t, 2000 - t, 7, 9 }, x.constData(),
                     x.size());
}

TDTraceSet patternTraces(int count)
{
    DatasetTraceList list;
    for (int t = 0; t < count; ++t)
        list.append(patternTrace(t));
    return TDTraceSet(list);
}

class PatternCalculation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDObjectManager::createInstance();
        // Window 100 takes offsets 0 to 10000 over the full length, so the nine traces, at offsets
        // 100 to 180, lie inside it.
        rectangle(100, 0, 10000, 0, Samples * Rate);
        input.traces = patternTraces(9);
        input.sampleRate = Rate;
        input.sampleCount = Samples;
    }
    void TearDown() override
    {
        TDObjectManager::deleteInstance();
        // The lists hold plain pointers to the parameters created in add(), so they have to be
        // freed here.
        input.geophysical.deleteAll();
        input.technical.deleteAll();
    }

    // Adds a word and its parameters under one name, as a word without parameters cannot be run.
    // The returned pointer is for further setup; the object stays in the input's list and is
    // deleted in TearDown().
    template<typename P> P *add(AttributeType type, bool technical = false)
    {
        input.words.append(AttributeWord::fromType(type));
        auto *p = new P;
        p->setName(nameOf(type));
        (technical ? input.technical : input.geophysical).append(p);
        return p;
    }
    void addGeophysicalWords(const QList<int> &windows)
    {
        add<AmplitudeParameters>(AmplitudeAttribute)->setWindowIds(windows);
        for (AttributeType type : { LowCutFrequencyAttribute, HighCutFrequencyAttribute,
                                    SpectrumWidthAttribute, DominantFrequencyAttribute }) {
            auto *p = add<SpectrumParameters>(type);
            p->setWindowIds(windows);
            p->setMeasurementLevel(50);
        }
        add<SignalNoiseParameters>(SignalNoiseAttribute)->setWindowIds(windows);
        // The quality coefficient gets no windows of its own. It refers to three other attributes
        // by name, so those must be added along with it.
        auto *q = add<QualityCoefficientParameters>(QualityCoefficientAttribute);
        q->setSignalNoiseName(nameOf(SignalNoiseAttribute));
        q->setSpectrumWidthName(nameOf(SpectrumWidthAttribute));
        q->setDominantFrequencyName(nameOf(DominantFrequencyAttribute));
    }
    void addTechnicalWords()
    {
        add<AttributeWordParameters>(ZeroTracesAttribute, true);
        // The leading :: picks the global class whatever the two namespaces opened above contain.
        add<::NoiseTracesParameters>(NoiseTracesAttribute, true)->setFirstBreaksVelocity(1000);
        add<AttributeWordParameters>(ZeroNoiseTracesPercentAttribute, true);
    }

    // The value of the attribute thread run over the listed traces alone, every word it
    // computes blank before.
    double referenceValue(const QList<int> &traces)
    {
        bool technical = false;
        // The calculator itself says which parameters are needed and which kind of thread runs
        // them. The comparison therefore tests how traces are grouped and values assigned, not
        // this choice.
        const AttributesParameters parameters = Calculator::runParameters(input, &technical);
        DatasetTraceList list;
        for (int i : traces)
            list.append(input.traces.at(i));
        // A fresh record for each call, so no value of an earlier run can remain in it.
        AttributesData record(input.words);
        SSGeophysicalAttributesThread geophysical;
        SSTechnicalAttributesThread technicalThread;
        // The two threads have different types, so one branch is cast to the common base to give
        // the conditional a single type.
        SSAttributesThread *thread =
            technical ? static_cast<SSAttributesThread *>(&technicalThread) : &geophysical;
        thread->setFormat(&input.words);
        thread->setParameters(&parameters);
        thread->setSampleRate(Rate);
        thread->setSampleCount(Samples);
        thread->setData(&record);
        thread->setTraces(&list);
        thread->start();
        // The thread works on pointers to local objects, so it must have ended before the record
        // is read and before this function returns.
        EXPECT_TRUE(thread->wait(60000));
        return record.value(input.name).toDouble();
    }

    Calculator calculator;
    Calculator::Input input;
};

} // namespace

// Each trace's value is the thread's value over that trace alone, or over the trace and its
// right neighbour for signal/noise and the quality coefficient (the last trace alone).
TEST_F(PatternCalculation, EachTraceAloneOrWithItsRightNeighbour)
{
    addGeophysicalWords({ 100 });
    addTechnicalWords();
    struct Case
    {
        AttributeType type;
        bool neighbour;
    };
    const Case cases[] = {
        { AmplitudeAttribute, false },         { SpectrumWidthAttribute, false },
        { DominantFrequencyAttribute, false }, { SignalNoiseAttribute, true },
        { QualityCoefficientAttribute, true }, { ZeroNoiseTracesPercentAttribute, false },
    };
    for (const Case &c : cases) {
        input.name = nameOf(c.type);
        const Calculator::Result result = calculator.calculate(input);
        ASSERT_TRUE(result.calculated) << qPrintable(input.name);
        ASSERT_EQ(result.points.size(), 9) << qPrintable(input.name);
        for (int i = 0; i < 9; ++i) {
            // Trace 3 of a pair attribute is run as {3, 4}, trace 8 as {8} because nothing follows
            // it.
            QList<int> traces { i };
            if (c.neighbour && i < 8)
                traces.append(i + 1);
            // The record gives a double and the point holds a float, so the reference is narrowed
            // in the same way before the exact comparison.
            EXPECT_EQ(result.points.at(i).value, float(referenceValue(traces)))
                << qPrintable(input.name) << " trace " << i;
        }
        // The values differ from trace to trace, so no trace took another's value.
        if (c.type != ZeroNoiseTracesPercentAttribute)
            EXPECT_NE(result.points.at(0).value, result.points.at(1).value)
                << qPrintable(input.name);
        else
            EXPECT_EQ(result.points.at(0).value, 0.0f);
    }
    input.name = nameOf(SignalNoiseAttribute);
    EXPECT_EQ(calculator.calculate(input).points.last().value, Blank); // no neighbour: no pair
}

TEST_F(PatternCalculation, PositionsByKeyKind)
{
    addGeophysicalWords({ 100 });
    input.name = nameOf(AmplitudeAttribute);
    struct Case
    {
        bool receiverKeys;
        QPointF point4, centre;
    };
    // Without receiver keys the points stand at the receivers and the centre at the source: trace
    // 4 is at (1000 + 50 * 4, 2000 - 4). With receiver keys the roles swap, and the centre is the
    // receiver position of trace 0.
    const Case cases[] = {
        { false, QPointF(1200, 1996), QPointF(7, 9) },
        { true, QPointF(7, 9), QPointF(1000, 2000) },
    };
    for (const Case &c : cases) {
        input.receiverKeys = c.receiverKeys;
        const Calculator::Result result = calculator.calculate(input);
        EXPECT_EQ(QPointF(result.points.at(4).x, result.points.at(4).y), c.point4)
            << c.receiverKeys;
        EXPECT_EQ(result.centre, c.centre) << c.receiverKeys;
    }
}

// A window limited to offsets that leave every other trace outside: those traces get no value
// from the thread, and must show none rather than the value of the trace before them.
TEST_F(PatternCalculation, TraceOutsideEveryWindowIsBlank)
{
    // Windows 200, 202 to 208 reach one unit to either side of an even trace's offset. Window 200
    // takes 99 to 101, so trace 1 at offset 110 falls into none. Window 100 from SetUp() is not
    // passed on and has no effect.
    for (int t = 0; t < 9; t += 2) {
        const double offset = 100 + 10 * t;
        rectangle(200 + t, offset - 1, offset + 1, 0, Samples * Rate);
    }
    QList<int> windows;
    for (int t = 0; t < 9; t += 2)
        windows.append(200 + t);
    addGeophysicalWords(windows);
    for (AttributeType type : { AmplitudeAttribute, DominantFrequencyAttribute }) {
        input.name = nameOf(type);
        const Calculator::Result result = calculator.calculate(input);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(result.points.at(i).value == Blank, i % 2 == 1)
                << qPrintable(input.name) << " trace " << i;
    }
}

TEST_F(PatternCalculation, NameWithoutWordOrParametersRunsNothing)
{
    addGeophysicalWords({ 100 });
    // "Bare" is a known word for which no parameters are added, while "Unknown" has no word at
    // all; both have to end the same way.
    input.words.append(AttributeWord(QStringLiteral("Bare"), 2, QStringLiteral("Bare word")));
    for (const QString &name : { QStringLiteral("Unknown"), QStringLiteral("Bare"), QString() }) {
        input.name = name;
        const Calculator::Result result = calculator.calculate(input);
        EXPECT_FALSE(result.calculated) << qPrintable(name);
        EXPECT_TRUE(result.points.isEmpty()) << qPrintable(name);
    }
}

TEST_F(PatternCalculation, NoTracesGiveNoPoints)
{
    addGeophysicalWords({ 100 });
    input.name = nameOf(AmplitudeAttribute);
    input.traces = TDTraceSet();
    const Calculator::Result result = calculator.calculate(input);
    // An empty gather still counts as calculated, unlike a name that cannot be run; the missing
    // points are what tells it apart.
    EXPECT_TRUE(result.calculated);
    EXPECT_TRUE(result.points.isEmpty());
    EXPECT_EQ(result.centre, QPointF());
}

TEST(PatternLabel, KeyPartsFollowTheHead)
{
    // Group and decimal signs depend on the locale, so it is fixed while the texts are compared.
    const TestSupport::LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    SSKeysFormat keys;
    // The second argument decides how the value is printed: with 1 it is a whole number, with 4 it
    // gets three decimals, as in 1,234.500.
    keys.append(AttributeWord(QStringLiteral("FFID"), 1));
    keys.append(AttributeWord(QStringLiteral("SOU_X"), 4));
    SSKeysData values(keys);
    values.setValue(0, 1201);
    values.setValue(1, 1234.5);
    // Each key part brings its own leading comma, so with an empty head the text begins with one.
    EXPECT_EQ(Calculator::labelText(QStringLiteral("line 'L1'"), keys, values),
              QStringLiteral("line 'L1', FFID: '1,201', SOU_X: '1,234.500'"));
    EXPECT_EQ(Calculator::labelText(QString(), keys, values),
              QStringLiteral(", FFID: '1,201', SOU_X: '1,234.500'"));
}
