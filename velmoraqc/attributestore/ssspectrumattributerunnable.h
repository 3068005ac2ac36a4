#ifndef SSSPECTRUMATTRIBUTERUNNABLE_H
#define SSSPECTRUMATTRIBUTERUNNABLE_H

#include "ssgeophysicalattributerunnable.h"
#include "sswindowamplitudecurves.h"

// A value read from the amplitude-frequency curves of the attribute's windows. Averaging the
// curves reads it from their mean, each curve stretched onto the longest one's points; averaging
// the values reads it from every window's own curve and writes the mean of the values that could
// be formed.
class SSSpectrumAttributeRunnable : public SSGeophysicalAttributeRunnable
{
public:
    // Seconds.
    void setSampleInterval(float interval) { m_sampleInterval = interval; }
    // Curves shared with the other runnables of the seismogram; without them the runnable makes
    // its own. Set after the parameters: averaging the values asks the shared set to keep every
    // window's curve, not only their mean.
    void setCurves(SSWindowAmplitudeCurves *curves);
    void run() override;

    // The smoothing window of lengthHz hertz in points of a curve of count points made from
    // samples sampleInterval seconds apart: the points cover 0 .. Nyquist.
    static int smoothingPoints(float lengthHz, float sampleInterval, int count);

protected:
    float sampleInterval() const { return m_sampleInterval; }
    float level() const;
    // The attribute read from a curve of count points; the blank value when it has none.
    virtual float value(const float *curve, int count, bool *ok) = 0;

private:
    std::shared_ptr<const SSWindowAmplitudeCurves::Set> curves() const;
    // Smoothing when the parameters ask for it, then value().
    float readValue(const SSWindowAmplitudeCurves::Curve &curve, bool *ok);
    void curvesAveraging();
    void valuesAveraging();

    float m_sampleInterval = 0.0f;
    SSWindowAmplitudeCurves *m_curves = nullptr;
};

#endif // SSSPECTRUMATTRIBUTERUNNABLE_H
