#include "ssamplitudesratiorunnable.h"

#include "amplitudesratioparameters.h"
#include "fuzzycompare.h"
#include "ssgeophysicalattributesthread.h"

#include <cmath>

void SSAmplitudesRatioRunnable::run()
{
    const auto *ratio = static_cast<const AmplitudesRatioParameters *>(parameters());
    // The denominator's amplitude, then the numerator's, which counts only behind a usable
    // denominator.
    const QList<int> *const lists[2] = { &m_windowIds2, &windowIds() };
    float amplitudes[2];
    bool ok[2];
    SSGeophysicalAttributesThread::windows(ratio->amplitudeType(), windows(), lists, amplitudes,
                                           ok);
    const double denominator = amplitudes[0];
    if (!ok[0] || fuzzyIsNull(denominator)) {
        writeValue(QVariant(), false);
        return;
    }
    const double numerator = amplitudes[1];
    double value = numerator / denominator;
    // A zero numerator in decibels is minus infinity: the writer blanks it.
    if (ratio->amplitudesRatioType() == AttributesNameSpace::DecibelRatio)
        value = 10.0 * std::log10(value);
    writeValue(value, ok[1]);
}
