/*
 * Starts with method 0, which draws nothing, unit gain, the options off and no moveout settings.
 */
#include "tdtraceslayerparameters.h"

TDTracesLayerParameters::TDTracesLayerParameters()
    : m_visualizationMethod(0)
    , m_amplitudesControlType(0)
    , m_gain(1.0)
    , m_applyTrimming(false)
    , m_applyAntialiasing(false)
    , m_applyLmo(false)
    , m_lmoSettings(nullptr)
    , m_palette(Palette::defaultInterpolatedPalette())
{ }
