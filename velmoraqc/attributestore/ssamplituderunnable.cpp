/*
 * Reduces the attribute's windows to one amplitude and writes it with its success flag.
 */
#include "ssamplituderunnable.h"

#include "amplitudeparameters.h"
#include "ssgeophysicalattributesthread.h"

void SSAmplitudeRunnable::run()
{
    // Unchecked cast: the parameters must be AmplitudeParameters.
    const auto *amplitude = static_cast<const AmplitudeParameters *>(parameters());
    bool ok = true;
    const float value = SSGeophysicalAttributesThread::windows(amplitude->amplitudeType(),
                                                               windows(), &windowIds(), &ok);
    writeValue(value, ok);
}
