#ifndef TDTRACESLAYERPARAMETERS_H
#define TDTRACESLAYERPARAMETERS_H

#include "palette.h"

class TDLmoSettings;

// Drawing parameters of the trace display's traces layer, filled by the window from its
// display settings.
class TDTracesLayerParameters
{
public:
    TDTracesLayerParameters();

    // 1 wiggle with variable area, 2 colour image; anything else draws nothing.
    int visualizationMethod() const { return m_visualizationMethod; }
    void setVisualizationMethod(int method) { m_visualizationMethod = method; }
    int amplitudesControlType() const { return m_amplitudesControlType; }
    void setAmplitudesControlType(int type) { m_amplitudesControlType = type; }
    double gain() const { return m_gain; }
    void setGain(double gain) { m_gain = gain; }
    bool applyTrimming() const { return m_applyTrimming; }
    void setApplyTrimming(bool apply) { m_applyTrimming = apply; }
    bool applyAntialiasing() const { return m_applyAntialiasing; }
    void setApplyAntialiasing(bool apply) { m_applyAntialiasing = apply; }
    bool applyLmo() const { return m_applyLmo; }
    void setApplyLmo(bool apply) { m_applyLmo = apply; }
    // Not owned; null when none.
    TDLmoSettings *lmoSettings() const { return m_lmoSettings; }
    void setLmoSettings(TDLmoSettings *settings) { m_lmoSettings = settings; }
    // Colours of the colour image.
    Palette palette() const { return m_palette; }
    void setPalette(const Palette &palette) { m_palette = palette; }

private:
    int m_visualizationMethod;
    int m_amplitudesControlType;
    double m_gain;
    bool m_applyTrimming;
    bool m_applyAntialiasing;
    bool m_applyLmo;
    TDLmoSettings *m_lmoSettings;
    Palette m_palette;
};

#endif // TDTRACESLAYERPARAMETERS_H
