#ifndef TDTRACESRANGE_H
#define TDTRACESRANGE_H

#include <QRectF>

// What of a seismogram a paint touches, in scene units (trace i at x = (i + 1) * 100, row j
// at y = j * sample rate). Pure functions, so the bounds can be checked without a painter.

// Traces first..last in steps of step; empty when first > last.
struct TDIndexRange
{
    int first = 0;
    int last = -1;
    int step = 1;
    bool isEmpty() const { return first > last; }
};

// Every step-th trace from one trace left of the area to one right of it; with a step above 1
// the ends are rounded outwards to multiples of the step (the last to at most count - 1).
TDIndexRange tdVisibleTraces(const QRectF &area, int traceCount, int step);

// The thinning step for traces that would lie closer than 3 device pixels: the scene width
// of 3 pixels over the trace spacing, at least 1.
int tdThinningStep(double sceneUnitsPerThreePixels);

// Rows of the colour image: the rows whose cells the area touches, without margin.
TDIndexRange tdColorRows(const QRectF &area, int sampleRate, int sampleCount);

#endif // TDTRACESRANGE_H
