#ifndef MVSPSPOINTSWIDGETCONTROLLER_H
#define MVSPSPOINTSWIDGETCONTROLLER_H

#include "mvpointswidgetcontroller.h"

class MVObject;

// The page of an SPS set's receivers or shots. On every activation from the SPS spreadsheet and
// on every apply, the symbol of the points of the SPS set whose pattern is shown goes on to the
// SPS current point (10 larger) and to the SPS active pattern.
class MVSpsPointsWidgetController : public MVPointsWidgetController
{
    Q_OBJECT

protected:
    explicit MVSpsPointsWidgetController(QObject *parent);

    // The symbol's image type and size, 10 larger, into the current point object's record.
    void handToCurrentPoint(MVNameSpace::ObjectType type, MVObject *currentPoint);
    // The symbol into the SPS active pattern's receiver or shot symbol by the kind.
    void handToPattern(MVNameSpace::ObjectType type);

private:
    // The record of the kind's object of the SPS set the pattern shows; null before any
    // pattern or without such an object.
    static const MVObject *followedObject(MVNameSpace::ObjectType type);
};

#endif // MVSPSPOINTSWIDGETCONTROLLER_H
