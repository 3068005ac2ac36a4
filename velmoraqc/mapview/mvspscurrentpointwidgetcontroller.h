#ifndef MVSPSCURRENTPOINTWIDGETCONTROLLER_H
#define MVSPSCURRENTPOINTWIDGETCONTROLLER_H

#include "mvobjectwidgetcontroller.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

class MVSpsCurrentPointObject;

// Places the marker of the SPS spreadsheet's current receiver or shot point and shows the hint
// of the kind's mode. The kind has no settings page of its own.
//
// A pick on the map clears the centring flag, so the spreadsheet's echo of the pick never moves
// the view; an activation that starts in the spreadsheet centres a point out of sight when the
// kind's settings ask for it.
class MVSpsCurrentPointWidgetController : public MVObjectWidgetController
{
    Q_OBJECT

public:
    // kind: 1024 or 2048; hint: the mode's translated status-bar hint.
    MVSpsCurrentPointWidgetController(QObject *parent, int kind, const QString &hint);
    ~MVSpsCurrentPointWidgetController() override;

    void setModeActive(bool active) override;
    bool centreOnActivation() const { return m_centreOnActivation; }

public slots:
    // A row of the spreadsheet (word names and values by position); empty lists hide the
    // marker. A row lacking the easting, the northing or one of their values hides it too.
    void activateCurrentPoint(int objId, QStringList words, QVector<QVariant> values);
    void currentPointChanged();

private:
    MVSpsCurrentPointObject *object() const;

    int m_kind;
    QString m_hint;
    bool m_centreOnActivation = true;
};

#endif // MVSPSCURRENTPOINTWIDGETCONTROLLER_H
