#ifndef MVSPSCURRENTPOINTMODE_H
#define MVSPSCURRENTPOINTMODE_H

#include "mveditmode.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

class MVSpsCurrentPointEventHandler;

// Choosing the SPS spreadsheet's current receiver or shot point on the map. A pick first tells
// the kind's controller that the coming echo from the spreadsheet must not move the view, then
// goes out to the spreadsheet.
class MVSpsCurrentPointMode : public MVEditMode
{
    Q_OBJECT

public:
    // kind: the marker's kind (1024 or 2048); the handler is the mode's.
    MVSpsCurrentPointMode(GraphicsScene *scene, int kind, MVSpsCurrentPointEventHandler *handler);
    ~MVSpsCurrentPointMode() override;

public slots:
    // Also shows or removes the kind's hint in the status bar.
    void activate(bool on) override;

signals:
    void activated(int objId, QStringList words, QVector<QVariant> values);

private:
    int m_kind;
};

#endif // MVSPSCURRENTPOINTMODE_H
