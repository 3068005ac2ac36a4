#ifndef MVATTRIBUTESFIXTURE_H
#define MVATTRIBUTESFIXTURE_H

#include "mvpointsfixture.h"

#include <sskeysdata.h>

#include <QColor>
#include <QList>
#include <QPointF>

#include <string>

class MVAttributesObject;
class MVCommonAttributesSettings;
class MVCommonAttributesWidgetController;

// The map window over a project whose lines the test fills with seismograms: each has a shot and
// a receiver point and a record of the attributes store (its field record number as the key,
// its amplitude and its unqualified mark), written both into the store and into the line's
// attribute file, at the offset its points name.
class MVAttributesTest : public MVPointsTest
{
public:
    struct Seismogram
    {
        QPointF shot;
        QPointF receiver;
        double amplitude;
        bool unqualified = false;
        // The shot points of its later traces, that hold no record (post-stack traces grouped
        // by field record, say).
        QList<QPointF> laterShots = {};
    };

protected:
    void SetUp() override;

    // The keys the store is opened with; field records unless a test chose others before.
    virtual SSKeysFormat keysFormat() const;
    // A line with the seismograms, opened on the map; its id. Field records are numbered from
    // firstRecord on, in the list's order.
    int openSeismograms(const QString &name, const QList<Seismogram> &seismograms,
                        int firstRecord = 1);
    SSKeysData keysOf(int record) const;
    static MVAttributesObject *attributes(int lineId);
    static MVCommonAttributesSettings *common();
    static MVCommonAttributesWidgetController *commonPage();
    // The palette's colour at t of the current attribute.
    static QColor colorAt(double t);
    // The colour drawn at the map point, 100 x 100 device pixels at 1 pixel per metre round it.
    QColor colorAtPoint(const QPointF &point);
    // "#rrggbb", for messages that show it.
    static std::string hex(const QColor &color);

    static const QString amplitude;
    static const QString userFlag;
};

#endif // MVATTRIBUTESFIXTURE_H
