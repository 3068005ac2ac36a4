#ifndef TDINTERACTIVETOOLSDATAFITTER_H
#define TDINTERACTIVETOOLSDATAFITTER_H

#include "sswindowamplitudecurves.h"
#include "tdinteractivetoolsresult.h"
#include "tdinteractivetoolstracedata.h"
#include "tdtraceset.h"

#include <QList>

class SSTraceWindowTable;
class TDInteractiveToolsAttributesParameters;

// Turns a region of the seismogram in view into the tools' result. The measures are those of
// the attribute calculation, called rather than repeated, so the tools show what the
// attributes table will hold. Runs in the GUI thread; the traces are held for as long as the
// fitter keeps them, so a new seismogram never frees traces under a fit.
class TDInteractiveToolsDataFitter
{
public:
    TDInteractiveToolsDataFitter();
    virtual ~TDInteractiveToolsDataFitter();

    virtual TDInteractiveToolsResult fit() = 0;
    // The header and samples of the region's trace; none here.
    virtual TDInteractiveToolsTraceData traceData();

    // Not owned; shared by every fitter of the display.
    void setParameters(TDInteractiveToolsAttributesParameters *parameters);
    TDInteractiveToolsAttributesParameters *parameters() const { return m_parameters; }
    void setTraces(const TDTraceSet &traces);
    TDTraceSet traces() const { return m_traces; }
    // Microseconds.
    void setSampleRate(int rate) { m_sampleRate = rate; }
    int sampleRate() const { return m_sampleRate; }
    void setSampleCount(int count) { m_sampleCount = count; }
    int sampleCount() const { return m_sampleCount; }

    // One spectrum fit over the spectra: their mean, its cut-off, width and dominant
    // frequencies and the curves to draw, one entry in each of the result's lists 2 to 8. No
    // spectra or no sample interval give the blank value and empty curves.
    void appendSpectrumAttributes(const SSWindowAmplitudeCurves::List &spectra,
                                  TDInteractiveToolsResult *result) const;
    // The amplitude of every sample of the listed windows of the table, by the parameters'
    // amplitude type; left at 0 when they hold no sample.
    void computeAmplitude(const SSTraceWindowTable &table, const QList<int> &windowIds,
                          TDInteractiveToolsResult *result) const;

    // Seconds, as the calculation takes them.
    float sampleInterval() const { return m_sampleRate / 1000000.0f; }
    float timeShiftLimit() const;
    static float blankValue();

private:
    static void appendMissingSpectrum(TDInteractiveToolsResult *result);

    TDInteractiveToolsAttributesParameters *m_parameters = nullptr;
    TDTraceSet m_traces;
    int m_sampleRate = 0;
    int m_sampleCount = 0;
};

#endif // TDINTERACTIVETOOLSDATAFITTER_H
