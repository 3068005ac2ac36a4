#ifndef MVHISTOGRAMBINS_H
#define MVHISTOGRAMBINS_H

#include <histogramitem.h>

#include <QVector>

class Palette;

// Counts values into n bars of equal width over [minimum, maximum], held in a vector.
class MVHistogramBins
{
public:
    // No bars for n < 1 or a range that is not finite and positive.
    MVHistogramBins(double minimum, double maximum, int n);

    // Bar floor((v - minimum) / step), the maximum itself in the last bar; values outside the
    // range or not finite are dropped.
    void add(double value);
    // Every value lands in a bar: below the range in the first, above it in the last.
    void addClamped(double value);

    QVector<qint64> counts() const { return m_counts; }
    // The bars coloured by the palette at their middles.
    QVector<HistogramBar> bars(const Palette &palette) const;

private:
    double m_minimum;
    double m_maximum;
    double m_step;
    QVector<qint64> m_counts;
};

#endif // MVHISTOGRAMBINS_H
