#ifndef COMPUTEFIXTURES_H
#define COMPUTEFIXTURES_H

#include "datasetheader.h"
#include "datasetnamespace.h"
#include "datasettracelist.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdwindowsobject.h"

#include <QVector>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

// Small traces and windows for the attribute tests.
namespace ComputeFixtures {

// The header words, in order, as 4-byte integers.
inline DatasetHeader integerHeader(const QList<DatasetNameSpace::HeaderWord> &words)
{
    DatasetHeader header;
    int position = 0;
    for (DatasetNameSpace::HeaderWord w : words) {
        DatasetHeaderWord word;
        word.setName(DatasetNameSpace::toString(w));
        word.setPosition(position);
        word.setDataCoding(DatasetNameSpace::Integer4Coding);
        header.append(word);
        position += 4;
    }
    return header;
}

// A trace of an integerHeader with one value per word.
inline DatasetTrace *makeTrace(const DatasetHeader &header, const QVector<qint32> &words,
                               const float *samples, int count)
{
    return new DatasetTrace(reinterpret_cast<const char *>(words.constData()),
                            int(words.size() * sizeof(qint32)), header, samples, count);
}

// Two header words, OFFSET and CHAN.
inline DatasetHeader offsetChannelHeader()
{
    return integerHeader({ DatasetNameSpace::OffsetWord, DatasetNameSpace::ChannelWord });
}

// OFFSET, receiver X and Y, source X and Y.
inline DatasetHeader positionHeader()
{
    return integerHeader({ DatasetNameSpace::OffsetWord, DatasetNameSpace::ReceiverXWord,
                           DatasetNameSpace::ReceiverYWord, DatasetNameSpace::SourceXWord,
                           DatasetNameSpace::SourceYWord });
}

inline DatasetTrace *makeTrace(const QVector<float> &samples, int offset, int channel = 0)
{
    return makeTrace(offsetChannelHeader(), { offset, channel }, samples.constData(),
                     samples.size());
}

// Owns its traces.
struct Traces : DatasetTraceList
{
    ~Traces() { clear(); }
    void add(const QVector<float> &samples, int offset, int channel = 0)
    {
        append(makeTrace(samples, offset, channel));
    }
};

// Copies of a list's traces, which share their samples with them, as the processing flow's output
// shares them with the traces it hands on.
struct SharingCopies
{
    explicit SharingCopies(const DatasetTraceList &traces)
    {
        for (const DatasetTrace *trace : traces)
            copies.emplace_back(new DatasetTrace(*trace));
    }

    // Whether every trace of TRACES still reads its samples where its copy reads them: no
    // reader has copied the samples it shares.
    bool shared(const DatasetTraceList &traces) const
    {
        for (int i = 0; i < traces.size(); ++i) {
            const DatasetTrace *trace = traces.at(i);
            const DatasetTrace *copy = copies[size_t(i)].get();
            if (trace->data() != copy->data())
                return false;
        }
        return true;
    }

    std::vector<std::unique_ptr<DatasetTrace>> copies;
};

inline QVector<float> ramp(int n, float start = 1.0f)
{
    QVector<float> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = start + i;
    return x;
}

inline QVector<float> sine(int n, double frequency, double dt, double amplitude = 1.0)
{
    QVector<float> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = float(amplitude * std::sin(2 * M_PI * frequency * i * dt));
    return x;
}

inline QVector<float> noise(int n, unsigned seed, double sigma = 1.0)
{
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0.0, sigma);
    QVector<float> x(n);
    for (float &v : x)
        v = float(normal(generator));
    return x;
}

// Registers an opened quadrangle window over the stored window id; returns it.
inline TDWindowsObject *
quadrangle(int storedId, const QVector<QPointF> &points,
           WindowNameSpace::LimitationType limitation = WindowNameSpace::OffsetLimitation)
{
    auto *window = static_cast<TDWindowsObject *>(
        TDObjectManager::instance()->createObject(TDWindowsObject::Type, storedId));
    window->setKind(WindowNameSpace::Quadrangle);
    window->setLimitationType(limitation);
    static_cast<TDQuadrangleWindowsLayer *>(window->layer())->setVertices(points);
    return window;
}

// A rectangle over offsets [x0, x1] and times [t0, t1] in microseconds.
inline TDWindowsObject *rectangle(int storedId, double x0, double x1, double t0, double t1)
{
    return quadrangle(storedId, { { x0, t0 }, { x1, t0 }, { x1, t1 }, { x0, t1 } });
}

inline TDWindowsObject *moveout(int storedId, double velocity, double timeZero, double size,
                                double minimum, double maximum)
{
    auto *window = static_cast<TDWindowsObject *>(
        TDObjectManager::instance()->createObject(TDWindowsObject::Type, storedId));
    window->setKind(WindowNameSpace::MoveoutCurve);
    window->setLimitationType(WindowNameSpace::OffsetLimitation);
    auto *layer = static_cast<TDMoveoutCurveWindowsLayer *>(window->layer());
    layer->setWaveVelocity(velocity);
    layer->setTimeZero(timeZero);
    layer->setTimeWindowSize(size);
    layer->setLimitations(minimum, maximum);
    return window;
}

} // namespace ComputeFixtures

#endif // COMPUTEFIXTURES_H
