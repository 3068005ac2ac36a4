#ifndef TDINTERACTIVETOOLSRESULT_H
#define TDINTERACTIVETOOLSRESULT_H

#include <QList>
#include <QPolygonF>

// What a tool data fitter measured, as the tool contents show it. Every spectrum fit adds one
// entry to each of the lists 2 to 8, every region or window one to 9 to 11; a value that could
// not be formed is the attributes' blank value (as float), a curve that could not, an empty
// polygon.
struct TDInteractiveToolsResult
{
    float amplitude = 0.0f;
    QList<float> lowCutFrequencies;
    QList<float> highCutFrequencies;
    QList<float> spectrumWidths;
    QList<float> dominantFrequencies;
    QList<QPolygonF> spectra; // (Hz, amplitude) over the frequency range
    QList<QPolygonF> spectrumWidthMarkers; // (low cut, level), (high cut, level)
    QList<QPolygonF> dominantFrequencyMarkers; // (dominant, 0), (dominant, amplitude there)
    QList<QList<QPolygonF>> signalNoiseCurves; // (trace number from 1, ratio)
    QList<QList<QPolygonF>> signalNoiseAverageLines; // one two-point line per curve
    QList<float> signalNoiseAverages;
};

#endif // TDINTERACTIVETOOLSRESULT_H
