#ifndef MVDATASETPOINTSWIDGETCONTROLLER_H
#define MVDATASETPOINTSWIDGETCONTROLLER_H

#include "mvpointswidgetcontroller.h"

// The page of a dataset's receivers or shots. Whenever the seismogram on display changes, or
// the page applies, the symbol of the displayed dataset's points goes on to the active pattern
// (and, for the receivers, to the active trace), so that they draw the same points alike.
class MVDatasetPointsWidgetController : public MVPointsWidgetController
{
    Q_OBJECT

protected:
    explicit MVDatasetPointsWidgetController(QObject *parent);

    // Hands the symbol of the kind's object of the displayed dataset on: to the pattern's
    // common point when the gather's first key is of this kind's points (receiver gathers for
    // receivers, shot gathers for shots), else to its other points; and the receivers', 10
    // larger, to the active trace.
    void handSymbolsOn(MVNameSpace::ObjectType type);
};

#endif // MVDATASETPOINTSWIDGETCONTROLLER_H
