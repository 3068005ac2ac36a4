/*
 * Builds small in-memory traces for tests and reads their samples back. makeTrace pairs a one-word
 * record with the layout from intervalHeader, makeList does this for several sample vectors, and
 * samplesOf copies samples out so that sameBits can compare them.
 */
#ifndef JOBTRACES_H
#define JOBTRACES_H

#include "datasetheader.h"
#include "datasetnamespace.h"
#include "datasettrace.h"
#include "datasettracelist.h"

#include <QVector>
#include <cstring>
#include <random>

namespace JobTraces {

// A header of one word, the sample interval, as the reader delivers it.
inline DatasetHeader intervalHeader()
{
    DatasetHeaderWord word;
    word.setName(DatasetNameSpace::toString(DatasetNameSpace::SampleIntervalWord));
    word.setPosition(116);
    word.setDataCoding(DatasetNameSpace::Integer2Coding);
    DatasetHeader header;
    header.append(word);
    return header;
}

// The caller owns the returned trace.
inline DatasetTrace *makeTrace(const QVector<float> &samples, int intervalMicroseconds = 2000)
{
    // A word fills a four-byte slot of the record even when its coding is Integer2Coding.
    const qint32 slot = intervalMicroseconds;
    char record[4];
    std::memcpy(record, &slot, 4);
    return new DatasetTrace(record, 4, intervalHeader(), samples.constData(), samples.size());
}

inline QVector<float> samplesOf(const DatasetTrace *trace)
{
    return QVector<float>(trace->data(), trace->data() + trace->dataCount());
}

inline QVector<float> randomSamples(int n, unsigned seed)
{
    std::mt19937 generator(seed);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    std::uniform_real_distribution<float> gain(0.01f, 100.0f);
    QVector<float> x(n);
    const float scale = gain(generator);
    // The gain grows along the trace: with n = 4 the factors are 1, 1.25, 1.5 and 1.75 times
    // scale.
    for (int i = 0; i < n; ++i)
        x[i] = noise(generator) * scale * (1.0f + float(i) / n);
    return x;
}

// Copies of the list share its traces; clear() frees them.
inline DatasetTraceList makeList(const QVector<QVector<float>> &traces, int interval = 2000)
{
    DatasetTraceList list;
    for (const QVector<float> &samples : traces)
        list.append(makeTrace(samples, interval));
    return list;
}

// Bitwise equality, so that -0 and 0 or two NaNs are told apart as they are.
inline bool sameBits(const QVector<float> &a, const QVector<float> &b)
{
    // Sizes are compared first, so memcmp stays within both vectors.
    return a.size() == b.size()
        && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(float)) == 0;
}

} // namespace JobTraces

#endif // JOBTRACES_H
