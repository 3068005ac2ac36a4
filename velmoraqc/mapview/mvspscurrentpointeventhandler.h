#ifndef MVSPSCURRENTPOINTEVENTHANDLER_H
#define MVSPSCURRENTPOINTEVENTHANDLER_H

#include "mvsceneeventhandler.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

// Picks the SPS point nearest to a press of any button among the SPS point objects of its kind
// and reports every word of the point's file with the point's values.
class MVSpsCurrentPointEventHandler : public MVSceneEventHandler
{
    Q_OBJECT

public:
    // objectType: the SPS receivers (128) or shots (256) the points come from.
    MVSpsCurrentPointEventHandler(GraphicsScene *scene, int objectType);
    ~MVSpsCurrentPointEventHandler() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

signals:
    void activated(int objId, QStringList words, QVector<QVariant> values);

private:
    int m_objectType;
};

#endif // MVSPSCURRENTPOINTEVENTHANDLER_H
