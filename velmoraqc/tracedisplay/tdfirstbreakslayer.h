#ifndef TDFIRSTBREAKSLAYER_H
#define TDFIRSTBREAKSLAYER_H

#include "graphicslayer.h"

class TDFirstBreaksParameters;
class TDFirstBreaksSettings;

// The first-break markers: on every shown trace the swatch at time |offset| / velocity, drawn
// at its natural size whatever the zoom. A child of the traces layer, clipped to it.
class TDFirstBreaksLayer : public GraphicsLayer
{
public:
    TDFirstBreaksLayer();
    ~TDFirstBreaksLayer() override;

    // Not owned; the window binds its records. Without both nothing is drawn.
    void setParameters(const TDFirstBreaksParameters *parameters) { m_parameters = parameters; }
    void setSettings(const TDFirstBreaksSettings *settings) { m_settings = settings; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // The marker time of a trace in microseconds.
    static double markerTime(double offset, double velocity);

private:
    const TDFirstBreaksParameters *m_parameters = nullptr;
    const TDFirstBreaksSettings *m_settings = nullptr;
};

#endif // TDFIRSTBREAKSLAYER_H
