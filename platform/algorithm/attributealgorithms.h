#ifndef ATTRIBUTEALGORITHMS_H
#define ATTRIBUTEALGORITHMS_H

#include "algorithm_global.h"

// Readings of seismic traces used by the attribute computation. Sample intervals and time
// shifts are in seconds, frequencies in hertz, levels are fractions.

// Amplitude spectrum of one window of n samples. The mean is removed, 10 % at each end is
// tapered with a cosine (Tukey) taper, the window is zero-padded to nfft, the next power of two
// that is at least 2n (the padding halves the scalloping between bins), and transformed.
// N = nfft / 2 points are returned; point k stands for the frequency k / (nfft * dt), so every
// spectrum spans 0 Hz up to (not including) Nyquist with the spacing fN / N whatever its length.
// s[k] = 2 |X[k]| / (sum of the taper weights): a sine of amplitude A peaks near A.
// The array is allocated with new[] and owned by the caller; n <= 0 gives N = 0 and no array.
ALGORITHM_EXPORT void spectrum(const float *x, int n, float *&s, int &N);
// The number of points N spectrum() gives for n samples; 0 for n <= 0.
ALGORITHM_EXPORT int spectrumLength(int n);
// spectrum() into s, which holds spectrumLength(n) points: for callers that keep the storage of
// many spectra from one seismogram to the next.
ALGORITHM_EXPORT void spectrumInto(const float *x, int n, float *s);
// spectrumInto with the points added to the spectrumLength(n) points of sum instead of written
// there, each as spectrumInto forms it: for callers that want the sum of many spectra only.
ALGORITHM_EXPORT void addSpectrumInto(const float *x, int n, float *sum);
// spectrumInto of count windows x[k] of n[k] samples into s[k].
ALGORITHM_EXPORT void spectraInto(int count, const float *const x[], const int n[],
                                  float *const s[]);

// Centred moving average over p points, clipped at the ends and divided by the number of points
// inside. p <= 1 copies. in and out must not overlap.
ALGORITHM_EXPORT void smoothSpectrum(const float *in, int N, float *out, int p);

// The frequency of the largest value (the first of equal maxima), refined by the vertex of the
// parabola through it and its two neighbours when both exist. 0 for an empty or all-zero
// spectrum. dt is the sample interval of the traces the spectrum was made of.
ALGORITHM_EXPORT float dominantFrequency(const float *s, int N, float dt);

// The threshold T = level * max(s). The low cut is the lowest frequency at which the spectrum
// reaches T: the scan goes up from 0 Hz to the first point >= T and interpolates the crossing
// linearly with the point before it; a spectrum at or above T at its first point gives 0 Hz.
// The outermost crossing is taken, so a notch inside the band does not cut it short. A non-null
// amplitude receives T. ok is false and the result 0 for N = 0, max <= 0 or a level outside
// (0, 1].
ALGORITHM_EXPORT float lowCutFrequency(const float *s, int N, float dt, float level,
                                       float *amplitude, bool *ok);

// As lowCutFrequency, scanning down from the last point: the highest frequency at which the
// spectrum reaches the threshold, interpolated with the point after it.
ALGORITHM_EXPORT float highCutFrequency(const float *s, int N, float dt, float level,
                                        float *amplitude, bool *ok);

// Signal-to-noise ratio of two traces that share a signal. Both means are removed; c is the
// largest normalised cross-correlation sum(a[i] * b[i + lag]) / sqrt(sum(a^2) * sum(b^2)) over
// the lags |lag| <= round(shift / dt) samples (sums over the overlap, normalised by the full
// energies), clamped to [0, 1 - 1e-6]; the result is sqrt(c / (1 - c)). For a common signal
// plus independent noise of equal power on both traces c = S / (S + N), so this is the amplitude
// ratio of signal to noise; identical traces give 1000, uncorrelated ones near 0.
// ok is false (result 0) when a length is below 2, dt <= 0 or a series has no energy.
ALGORITHM_EXPORT float signalNoise(const float *a, int na, const float *b, int nb, float dt,
                                   float shift, bool *ok);

// signalNoise() in its two steps, for callers that correlate a series with more than one other.
// centreSeries() removes the mean of each of count series x[k] of n[k] samples into out[k]
// (which may be x[k]) and gives its energy, both as signalNoise() forms them: summed in double by
// SampleSums.
ALGORITHM_EXPORT void centreSeries(int count, const float *const x[], const int n[],
                                   float *const out[], double energy[]);
// The rest of signalNoise() on two series that centreSeries() centred, with their energies.
ALGORITHM_EXPORT float signalNoiseOfCentred(const float *a, int na, double energyA, const float *b,
                                            int nb, double energyB, float dt, float shift,
                                            bool *ok);

// The largest correlation sum(a[i] * b[i + lag]) over the lags |lag| <= maxLag, summed over the
// overlap (a lag past the end of a series sums to zero), as signalNoise() takes it of the
// centred series. Direct sums per lag, or (throughTransform) the peak located through one
// single-precision FFT correlation and then summed directly at the lags near it, which gives the
// direct sums' value at a fraction of their cost for wide lag ranges; signalNoise() takes the
// transforms above twenty lags each way. 0 for an empty series.
ALGORITHM_EXPORT double maximumCorrelation(const float *a, int na, const float *b, int nb,
                                           int maxLag, bool throughTransform);

// True when every sample is fuzzily zero (|x| <= 1e-20); n <= 0 counts as dead.
ALGORITHM_EXPORT bool isDeadSignal(const float *x, int n);
// True when no sample is an infinity or a NaN; n <= 0 counts as finite.
ALGORITHM_EXPORT bool isFiniteSignal(const float *x, int n);

// True when the RMS of the samples 0 .. end - 1, times factor, exceeds ratio: the energy of the
// trace before its predicted first break is more than ratio times the seismogram's mean (factor
// is one over that mean). False when end <= 0 or factor <= 0.
ALGORITHM_EXPORT bool isNoiseSignal(const float *x, int end, float factor, float ratio);
// isNoiseSignal from the sum of the squares of the samples 0 .. end - 1 (as SampleSums forms
// it), for a caller that has formed it already.
ALGORITHM_EXPORT bool isNoiseEnergy(double squares, int end, float factor, float ratio);

#endif // ATTRIBUTEALGORITHMS_H
