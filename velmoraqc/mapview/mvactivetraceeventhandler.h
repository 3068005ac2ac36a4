#ifndef MVACTIVETRACEEVENTHANDLER_H
#define MVACTIVETRACEEVENTHANDLER_H

#include "mvsceneeventhandler.h"

#include <sskeysdata.h>

#include <QPointF>
#include <QScopedPointer>

class MVPointPick;

// The clicks of the active trace mode. A left click near a trace of the seismogram on display
// selects that trace; near a point of a dataset (its receivers, or its shots in a project keyed
// by receivers, where the trace reader matches source positions) it activates the first
// seismogram with a trace there. A Ctrl click near the active trace marker cycles through the
// seismograms with a trace at the marker's place.
//
// The cycle's list is read once and kept for the dataset and place it was read for; a Ctrl
// click at another marker place or with another dataset on display reads it anew.
class MVActiveTraceEventHandler : public MVSceneEventHandler
{
    Q_OBJECT

public:
    explicit MVActiveTraceEventHandler(GraphicsScene *scene);
    ~MVActiveTraceEventHandler() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

    // The reader's selection of every trace whose X and Y header words hold the values, over
    // all grouping-key values; the values are truncated toward zero.
    static QString seismogramQuery(const QPointF &originalCoordinate);

    // The cycle: the keys of each seismogram's trace at the marker and the entry shown last.
    QList<SSKeysData> patternKeys() const;
    int patternIndex() const;

signals:
    void activated(QPointF coordinate, bool waitNextSeismogram);
    void activePatternActivated(int objId, SSKeysData keys);

private:
    void plainClick(const MVPointPick &pick);
    void ctrlClick(const MVPointPick &pick);
    // Asks for the dataset's seismogram of the keys, with the trace at the coordinate chosen once
    // it is there; the seismogram on display only gets its trace chosen.
    void activateSeismogram(int datasetId, const SSKeysData &keys, const QPointF &coordinate);
    void buildPatternKeys(int datasetId, const QPointF &originalCoordinate);
    void resetPatternKeys();

    struct Private;
    QScopedPointer<Private> d;
};

#endif // MVACTIVETRACEEVENTHANDLER_H
