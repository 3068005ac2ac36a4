#ifndef MVSPSACTIVEPATTERNEVENTHANDLER_H
#define MVSPSACTIVEPATTERNEVENTHANDLER_H

#include "mvsceneeventhandler.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

// Picks the SPS shot nearest to a left press while the SPS active pattern is visible and reports
// its source line and point number.
class MVSpsActivePatternEventHandler : public MVSceneEventHandler
{
    Q_OBJECT

public:
    explicit MVSpsActivePatternEventHandler(GraphicsScene *scene);
    ~MVSpsActivePatternEventHandler() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

signals:
    void activated(int objId, QStringList words, QVector<QVariant> values);
};

#endif // MVSPSACTIVEPATTERNEVENTHANDLER_H
