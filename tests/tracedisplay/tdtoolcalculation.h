/*
 * Runs the geophysical attributes thread over one trace set and compares the resulting record with
 * what a tool's fit reports. addAttributes adds a format word and a parameters object for each
 * attribute, calculate makes a record from that format and waits for the thread, and the expect
 * methods then look the results up by name. The calls must come in this order, because the record
 * is made from the words added so far and stays without results until the thread has run.
 */
#ifndef TDTOOLCALCULATION_H
#define TDTOOLCALCULATION_H

#include "amplitudeparameters.h"
#include "attributesdata.h"
#include "attributesformat.h"
#include "attributesparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "ssgeophysicalattributesthread.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsresult.h"
#include "tdtraceset.h"

#include <gtest/gtest.h>

// The geophysical attribute calculation of one seismogram with the tools' parameters: the
// amplitude and the four spectrum attributes over some stored windows (curves averaged), and
// the signal/noise over others; what the tools must show for the same windows.
class TDToolCalculation
{
public:
    // The parameters objects are created with new in add() and held as plain pointers, so they are
    // released here.
    ~TDToolCalculation() { m_attributes.deleteAll(); }

    // Call it once per object: each call appends, so a second one would add the same names again.
    void addAttributes(const QList<int> &storedIds, const QList<int> &signalNoiseIds,
                       const TDInteractiveToolsAttributesParameters &tools)
    {
        // add() returns the concrete parameters type, so a setter that only this type has can be
        // chained to it.
        add<AmplitudeParameters>("amplitude", AttributesNameSpace::AmplitudeAttribute, storedIds)
            ->setAmplitudeType(AttributesNameSpace::AmplitudeType(tools.amplitudeType()));
        for (const auto &[name, type] : spectrumAttributes()) {
            auto *p = add<SpectrumParameters>(name, type, storedIds);
            p->setAlgorithmType(SpectrumParameters::SpectrumsAveraging);
            p->setApplySmoothingWindowLength(tools.applySmoothingWindowLength());
            p->setSmoothingWindowLength(tools.smoothingWindowLength());
            p->setMeasurementLevel(tools.measurementLevel());
        }
        add<SignalNoiseParameters>("s/n", AttributesNameSpace::SignalNoiseAttribute, signalNoiseIds)
            ->setTimeShiftLimit(tools.timeShiftLimit());
    }

    void calculate(const TDTraceSet &traces, int sampleRate, int sampleCount)
    {
        // The thread gets the address of this local list, so it must have finished before the
        // method returns.
        DatasetTraceList list = traces.list();
        // Made here and not earlier because the format is complete only after the attributes are
        // added; each call also starts from a fresh record.
        m_record = AttributesData(m_format);
        m_thread.setFormat(&m_format);
        m_thread.setParameters(&m_attributes);
        m_thread.setTraces(&list);
        m_thread.setSampleRate(sampleRate);
        m_thread.setSampleCount(sampleCount);
        m_thread.setData(&m_record);
        m_thread.start();
        // Waits up to 60 seconds. A failed ASSERT leaves only this method, so callers have to
        // check for a fatal failure themselves.
        ASSERT_TRUE(m_thread.wait(60000));
    }

    // toFloat() gives 0 for a value it cannot convert, so a number alone does not show that a
    // result exists; isBlank() is there for that.
    float value(const QString &name) const { return m_record.value(name).toFloat(); }
    bool isBlank(const QString &name) const
    {
        return AttributesData::isBlank(m_record.value(name));
    }

    // The amplitude and the spectrum attributes of a fit over the amplitude's windows.
    void expectSpectrumOf(const TDInteractiveToolsResult &r) const
    {
        EXPECT_FLOAT_EQ(r.amplitude, value("amplitude"));
        // Fatal, unlike the comparisons around it, because first() must not be called on an empty
        // list.
        ASSERT_EQ(r.spectrumWidths.size(), 1);
        // Without this check, blank results could pass if the fit happened to hold the same
        // number.
        for (const auto &[name, type] : spectrumAttributes())
            EXPECT_FALSE(isBlank(name)) << qPrintable(name);
        EXPECT_FLOAT_EQ(r.lowCutFrequencies.first(), value("low"));
        EXPECT_FLOAT_EQ(r.highCutFrequencies.first(), value("high"));
        EXPECT_FLOAT_EQ(r.spectrumWidths.first(), value("width"));
        EXPECT_FLOAT_EQ(r.dominantFrequencies.first(), value("dominant"));
    }
    // The signal/noise of a fit over the signal/noise windows.
    void expectSignalNoiseOf(const TDInteractiveToolsResult &r) const
    {
        ASSERT_EQ(r.signalNoiseAverages.size(), 1);
        ASSERT_FALSE(isBlank("s/n"));
        EXPECT_FLOAT_EQ(r.signalNoiseAverages.first(), value("s/n"));
    }

private:
    // Shared by addAttributes and expectSpectrumOf; the names must also match the literals that
    // expectSpectrumOf passes to value().
    static QList<QPair<QString, AttributesNameSpace::AttributeType>> spectrumAttributes()
    {
        return { { "low", AttributesNameSpace::LowCutFrequencyAttribute },
                 { "high", AttributesNameSpace::HighCutFrequencyAttribute },
                 { "width", AttributesNameSpace::SpectrumWidthAttribute },
                 { "dominant", AttributesNameSpace::DominantFrequencyAttribute } };
    }

    template<typename P>
    P *add(const QString &name, AttributesNameSpace::AttributeType type, const QList<int> &windows)
    {
        // The word and the parameters object are added together under one name, which keeps both
        // lists in the same order.
        m_format.append(AttributeWord(name, 2, name, QString(), type));
        auto *p = new P;
        p->setName(name);
        p->setWindowIds(windows);
        m_attributes.append(p);
        return p;
    }

    AttributesFormat m_format;
    AttributesParameters m_attributes;
    AttributesData m_record;
    // Declared last so that it is destroyed first, before the members whose addresses it was
    // given.
    SSGeophysicalAttributesThread m_thread;
};

#endif // TDTOOLCALCULATION_H
