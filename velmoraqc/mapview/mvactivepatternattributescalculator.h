#ifndef MVACTIVEPATTERNATTRIBUTESCALCULATOR_H
#define MVACTIVEPATTERNATTRIBUTESCALCULATOR_H

#include "attributepoint.h"

#include <attributesformat.h>
#include <attributesparameters.h>
#include <sskeysdata.h>
#include <sskeysformat.h>
#include <tdtraceset.h>

#include <QPointF>
#include <QThreadPool>
#include <QVector>

// Computes one attribute on every trace of a seismogram taken alone (with its right neighbour
// for signal/noise and the quality coefficient), as the attribute store's threads compute it
// over a whole seismogram.
//
// The traces are cut into blocks, a few per processor, run on the calculator's own pool. Each
// block has one attribute thread object that is never started (compute() runs it in the pool
// thread, its runnables too) and one data record; the caller waits until every block is done.
// The trace display's window objects are read from the pool threads meanwhile, so the caller
// (the GUI thread) must not let them change until calculate() returns.
class MVActivePatternAttributesCalculator
{
public:
    struct Input
    {
        // Held for the whole calculation, so a reload cannot free the traces.
        TDTraceSet traces;
        AttributesFormat words;
        // Shared records, only read.
        AttributesParameters geophysical;
        AttributesParameters technical;
        QString name;
        int sampleRate = 0;
        int sampleCount = 0;
        // Receiver gathers: points at the sources, the centre at the receiver.
        bool receiverKeys = false;
        // The label's start; the key parts follow it.
        QString labelHead;
        SSKeysFormat keysFormat;
        SSKeysData keys;
    };

    struct Result
    {
        // One per trace, in trace order.
        QVector<AttributePoint> points;
        QPointF centre;
        QString label;
        // False when the name is no attribute word or has no parameters: nothing was run.
        bool calculated = false;
    };

    MVActivePatternAttributesCalculator();
    ~MVActivePatternAttributesCalculator();

    MVActivePatternAttributesCalculator(const MVActivePatternAttributesCalculator &) = delete;
    MVActivePatternAttributesCalculator &
    operator=(const MVActivePatternAttributesCalculator &) = delete;

    Result calculate(const Input &input);

    // The parameters a run of the name needs, those it is computed from first; empty when
    // neither list holds the name. technical tells which thread runs them.
    static AttributesParameters runParameters(const Input &input, bool *technical);
    // The label: the head, then ", name: 'value'" per grouping key.
    static QString labelText(const QString &head, const SSKeysFormat &keysFormat,
                             const SSKeysData &keys);

private:
    QThreadPool m_pool;
};

#endif // MVACTIVEPATTERNATTRIBUTESCALCULATOR_H
