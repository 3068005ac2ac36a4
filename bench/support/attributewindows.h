#ifndef ATTRIBUTEWINDOWS_H
#define ATTRIBUTEWINDOWS_H

#include "tdmoveoutcurvewindowslayer.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdwindowsobject.h"

// The attribute benchmarks' time windows: two quadrangles and two moveout curves of about one
// second each, over offsets up to ten metres per trace of a record.
inline void openAttributeWindows(int tracesPerRecord)
{
    TDObjectManager *manager = TDObjectManager::createInstance();
    auto create = [manager](int id, WindowNameSpace::Type kind) {
        auto *w = static_cast<TDWindowsObject *>(manager->createObject(8, id));
        w->setKind(kind);
        w->setLimitationType(WindowNameSpace::OffsetLimitation);
        return w;
    };
    const double far = 10 * tracesPerRecord + 100;
    static_cast<TDQuadrangleWindowsLayer *>(create(1, WindowNameSpace::Quadrangle)->layer())
        ->setVertices({ { 0, 400000 }, { far, 400000 }, { far, 1400000 }, { 0, 1400000 } });
    static_cast<TDQuadrangleWindowsLayer *>(create(2, WindowNameSpace::Quadrangle)->layer())
        ->setVertices({ { 0, 1500000 }, { far, 1700000 }, { far, 2700000 }, { 0, 2500000 } });
    for (int id : { 3, 4 }) {
        auto *curve = static_cast<TDMoveoutCurveWindowsLayer *>(
            create(id, WindowNameSpace::MoveoutCurve)->layer());
        curve->setWaveVelocity(0.0025);
        curve->setTimeZero(id == 3 ? 1000000 : 2000000);
        curve->setTimeWindowSize(1000000);
        curve->setLimitations(0, far);
    }
}

#endif // ATTRIBUTEWINDOWS_H
