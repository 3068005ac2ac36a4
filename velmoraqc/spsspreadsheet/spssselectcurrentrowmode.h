#ifndef SPSSSELECTCURRENTROWMODE_H
#define SPSSSELECTCURRENTROWMODE_H

#include "spsseditmode.h"
#include "spsssnamespace.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

// Browsing: rows selected and sorted, not edited, and each table's current row linked both
// ways with the map's current receiver point, shot point and pattern. A point is named by the
// SPS object's id and parallel lists of word names and values; two empty lists mean none.
class SpsSSSelectCurrentRowMode : public SpsSSEditMode
{
    Q_OBJECT

public:
    explicit SpsSSSelectCurrentRowMode(SpsSSTable *table);

signals:
    void receiverPointActivated(int objId, const QStringList &words,
                                const QVector<QVariant> &values);
    void shotPointActivated(int objId, const QStringList &words, const QVector<QVariant> &values);
    void activePatternActivated(int objId, const QStringList &words,
                                const QVector<QVariant> &values);

public slots:
    void activate(bool on) override;
    void activateReceiverPoint(int objId, const QStringList &words,
                               const QVector<QVariant> &values);
    void activateShotPoint(int objId, const QStringList &words, const QVector<QVariant> &values);
    void activateActivePattern(int objId, const QStringList &words,
                               const QVector<QVariant> &values);

private slots:
    void widgetRFileActivated(const QStringList &words, const QVector<QVariant> &values);
    void widgetSFileActivated(const QStringList &words, const QVector<QVariant> &values);
    void widgetXFileActivated(const QStringList &words, const QVector<QVariant> &values);

private:
    // The id of the SPS object the window's name box shows; -1 when none.
    int shownObjectId() const;
    void activatePoint(SpsSSNameSpace::FileType fileType, int objId, const QStringList &words,
                       const QVector<QVariant> &values);
};

#endif // SPSSSELECTCURRENTROWMODE_H
