/*
 * Divides the amplitude in one set of windows by that in a second set, converts the ratio to
 * decibels if asked, and hands it to the writer with a success flag.
 */
#include "ssamplitudesratiorunnable.h"

#include "amplitudesratioparameters.h"
#include "fuzzycompare.h"
#include "ssgeophysicalattributesthread.h"

#include <cmath>

void SSAmplitudesRatioRunnable::run()
{
    const auto *ratio = static_cast<const AmplitudesRatioParameters *>(parameters());
    bool ok = true;
    const double denominator = SSGeophysicalAttributesThread::windows(
        ratio->amplitudeType(), windows(), &m_windowIds2, &ok);
    // Tested before the division: a failed denominator, or one close to zero, gives an empty
    // value, and the numerator is not computed.
    if (!ok || fuzzyIsNull(denominator)) {
        writeValue(QVariant(), false);
        return;
    }
    const double numerator = SSGeophysicalAttributesThread::windows(ratio->amplitudeType(),
                                                                    windows(), &windowIds(), &ok);
    double value = numerator / denominator;
    // A zero numerator in decibels is minus infinity: the writer blanks it.
    if (ratio->amplitudesRatioType() == AttributesNameSpace::DecibelRatio)
        value = 10.0 * std::log10(value);
    writeValue(value, ok);
}
