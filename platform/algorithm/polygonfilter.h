#ifndef POLYGONFILTER_H
#define POLYGONFILTER_H

#include "algorithm_global.h"

// The amplitude of a frequency polygon (vertices given as parallel arrays of frequency and
// amplitude) at one frequency: linear between neighbouring vertices in frequency order, 0 below
// the first and above the last vertex; two vertices of one frequency make a step, the later one
// holding from that frequency on. The filter below and the editor's curve both use it.
ALGORITHM_EXPORT double polygonResponse(const float *freqs, const float *amps, int npts,
                                        double frequency);

// Zero-phase band-pass filter of n samples with the polygon as amplitude response; dt is the
// sample interval in seconds. in and out may be the same array. With n <= 0, dt <= 0 or fewer
// than two vertices the input is copied unchanged.
ALGORITHM_EXPORT void bpf(const float *in, int n, const float *freqs, const float *amps, int npts,
                          float *out, float dt);

// The response of that filter at m frequencies spread evenly over 0 .. fs / 2.
ALGORITHM_EXPORT void polygonalFilter(const float *freqs, const float *amps, int npts,
                                      float *outFreqs, float *outAmps, int m, float fs);

#endif // POLYGONFILTER_H
