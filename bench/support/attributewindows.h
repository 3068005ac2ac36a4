#ifndef ATTRIBUTEWINDOWS_H
#define ATTRIBUTEWINDOWS_H

#include "benchbarefloor.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdwindowsobject.h"

#include <QList>
#include <vector>

// The attribute benchmarks' time windows, stored windows 1 to 4: two quadrangles and two moveout
// curves of about one second each, over offsets up to ten metres per trace of a record; as the
// bare floor takes them.
inline std::vector<BenchBareWindow> attributeWindowShapes(int tracesPerRecord)
{
    const double far = 10 * tracesPerRecord + 100;
    std::vector<BenchBareWindow> windows(4);
    windows[0].vertices = { { 0, 400000 }, { far, 400000 }, { far, 1400000 }, { 0, 1400000 } };
    windows[1].vertices = { { 0, 1500000 }, { far, 1700000 }, { far, 2700000 }, { 0, 2500000 } };
    for (int k : { 2, 3 }) {
        windows[size_t(k)].velocity = 0.0025;
        windows[size_t(k)].timeZero = k == 2 ? 1000000 : 2000000;
        windows[size_t(k)].size = 1000000;
        windows[size_t(k)].maximum = far;
    }
    return windows;
}

// The windows of attributeWindowShapes opened in the trace display.
inline void openAttributeWindows(int tracesPerRecord)
{
    TDObjectManager *manager = TDObjectManager::createInstance();
    const std::vector<BenchBareWindow> shapes = attributeWindowShapes(tracesPerRecord);
    for (size_t k = 0; k < shapes.size(); ++k) {
        const BenchBareWindow &shape = shapes[k];
        auto *w = static_cast<TDWindowsObject *>(manager->createObject(8, int(k) + 1));
        w->setKind(shape.vertices.empty() ? WindowNameSpace::MoveoutCurve
                                          : WindowNameSpace::Quadrangle);
        w->setLimitationType(WindowNameSpace::OffsetLimitation);
        if (!shape.vertices.empty()) {
            QVector<QPointF> vertices;
            for (const auto &[offset, time] : shape.vertices)
                vertices.append(QPointF(offset, time));
            static_cast<TDQuadrangleWindowsLayer *>(w->layer())->setVertices(vertices);
            continue;
        }
        auto *curve = static_cast<TDMoveoutCurveWindowsLayer *>(w->layer());
        curve->setWaveVelocity(shape.velocity);
        curve->setTimeZero(shape.timeZero);
        curve->setTimeWindowSize(shape.size);
        curve->setLimitations(shape.minimum, shape.maximum);
    }
}

// The bare floor's setup over the stored windows WINDOWIDS of attributeWindowShapes, the ratio's
// NUMERATOR and DENOMINATOR among them, the noise traces' first-break VELOCITY and the
// signal/noise ratio's MAXLAG.
inline BenchBareSetup attributeBareSetup(int tracesPerRecord, int samples, int interval,
                                         const QList<int> &windowIds, const QList<int> &numerator,
                                         const QList<int> &denominator, double velocity,
                                         int maxLag)
{
    const std::vector<BenchBareWindow> shapes = attributeWindowShapes(tracesPerRecord);
    BenchBareSetup setup;
    const auto places = [&windowIds](const QList<int> &ids) {
        std::vector<int> found;
        for (int id : ids) {
            if (windowIds.contains(id))
                found.push_back(windowIds.indexOf(id));
        }
        return found;
    };
    for (int id : windowIds)
        setup.windows.push_back(shapes.at(size_t(id - 1)));
    setup.numerator = places(numerator);
    setup.denominator = places(denominator);
    setup.samples = samples;
    setup.interval = interval;
    setup.firstBreakVelocity = velocity;
    setup.maxLag = maxLag;
    return setup;
}

#endif // ATTRIBUTEWINDOWS_H
