/*
 * Draws points coloured by one attribute, reading the values by record offset as they are needed.
 * modify() recounts how many records have a point and sets the note; paint() returns early when
 * that count rules the map out, otherwise it fixes range, scale and palette and lets the base
 * class paint. takeValues(), colorOf() and pictureOf() work from that state, so they rely on
 * paint() having set it. The value cache belongs to one attribute name.
 */
#include "mvattributeslayer.h"

#include "mvattributessettings.h"
#include "mvcommonattributessettings.h"
#include "mvpointsymbol.h"

#include <attributesdata.h>
#include <attributesfile.h>
#include <datasetpoint.h>
#include <fuzzycompare.h>
#include <geopointfile.h>
#include <labellayer.h>
#include <ssattributesmanager.h>

#include <QPainter>
#include <QSet>

namespace {

const double Tolerance = 1e-20;

double blank()
{
    return MVAttributeColorSettings::missingValue();
}

bool isBlank(double value)
{
    return fuzzyCompare(value, blank(), Tolerance);
}

// A store that gives no value (closed, or no such column) counts as not calculated.
double storeValue(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toDouble() : blank();
}

SSAttributesManager *store()
{
    return SSAttributesManager::instance(QString());
}

} // namespace

MVAttributesLayer::MVAttributesLayer(MVCommonAttributesSettings *commonSettings,
                                     MVAttributesSettings *settings)
    : m_commonSettings(commonSettings)
    , m_settings(settings)
    , m_note(new LabelLayer(this))
{
    // The points must deliver record offsets, since takeValues() uses each value it gets as a key
    // into the attribute file.
    setValueWord(DatasetPoint::FileOffsetWord);
    m_note->setOffset(0);
    m_note->setVisible(false);
}

MVAttributesLayer::~MVAttributesLayer() = default;

double MVAttributesLayer::dataMinimum(const QString &name)
{
    return storeValue(store()->nextValue(name));
}

double MVAttributesLayer::dataMaximum(const QString &name)
{
    return storeValue(store()->maximumValue(name));
}

// The store is asked only when the custom flag is off, so a custom range holds even where the
// store gives nothing.
void MVAttributesLayer::rangeInUse(const MVCommonAttributesSettings &common, const QString &name,
                                   double *minimum, double *maximum)
{
    const MVAttributeColorSettings::Entry e = common.entry(name);
    *maximum = e.applyCustomRange ? e.maximum : dataMaximum(name);
    *minimum = e.applyCustomRange ? e.minimum : dataMinimum(name);
}

void MVAttributesLayer::clearCache()
{
    m_cachedName.clear();
    m_cache.clear();
}

// The mark is kept beside the value, so clearing it brings the value back without reading the
// file. A record not cached needs no change here: a later paint that meets it reads the mark from
// the file.
bool MVAttributesLayer::setUserUnqualified(qint64 offset, bool unqualified)
{
    auto it = m_cache.find(offset);
    if (it == m_cache.end())
        return false;
    it->unqualified = unqualified;
    return true;
}

// Sharing is tested first, and exactly half is enough to pass. With 100 records and 40 placed, 80
// < 100 gives the first text with 60 missing; with 100 placed over 250 points, 200 < 250 gives the
// second. Zero counts give no note.
QString MVAttributesLayer::note() const
{
    if (mostShared()) {
        return tr("%1: %L2 of %L3 seismograms have no point of their own; the attribute colour "
                  "map cannot show them")
            .arg(m_datasetName)
            .arg(m_records - m_placed)
            .arg(m_records);
    }
    if (mostSpread()) {
        return tr("%1: the %L2 seismograms lie over %L3 points, not one each; the attribute colour "
                  "map cannot show them")
            .arg(m_datasetName)
            .arg(m_records)
            .arg(m_points);
    }
    return QString();
}

void MVAttributesLayer::modify()
{
    HubDatasetPointsLayer::modify();
    countPlaced();
}

qint64 MVAttributesLayer::placedRecords(qint64 records, qint64 *points) const
{
    // Factor 0 serves every point once.
    QVector<QPointF> coordinates;
    QVector<double> offsets;
    // The margin of 1 on each side gives the rectangle an area even when all points coincide or
    // lie on one line.
    pointFile()->coordinatesAndValues(pointFile()->boundRect().adjusted(-1, -1, 1, 1), 0.0,
                                      DatasetPoint::FileOffsetWord, &coordinates, &offsets);
    *points = offsets.size();
    // Offsets at or past the end belong to no record: 100 records of size 40 end at 4000, so 3960
    // counts and 4000 does not. The set counts an offset held by several points once.
    const double end = double(records) * m_attributesFile->recordSize();
    QSet<double> placed;
    for (double offset : qAsConst(offsets)) {
        if (offset >= 0 && offset < end)
            placed.insert(offset);
    }
    return placed.size();
}

void MVAttributesLayer::countPlaced()
{
    const qint64 records = m_attributesFile && pointFile() ? m_attributesFile->count() : 0;
    // Counting walks the offsets of all points, so it is repeated only when one of the totals
    // changed. The initial -1 in m_countedPoints makes the first call count.
    if (pointCount() == m_countedPoints && records == m_records)
        return;
    m_countedPoints = pointCount();
    m_records = records;
    m_points = 0;
    m_placed = records > 0 && pointCount() > 0 ? placedRecords(records, &m_points) : 0;
    const QString text = note();
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    // Centred on the points, in pixels whatever the zoom.
    const QRectF box = m_note->boundingRect();
    m_note->setPos(pointFile()->boundRect().center());
    m_note->setTransform(QTransform::fromTranslate(-box.width() / 2, -box.center().y()));
}

void MVAttributesLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                              QWidget *widget)
{
    if (!pointFile() || !m_attributesFile || mostUnplaced())
        return;
    const QString name = m_commonSettings->currentAttributeName();
    double minimum = 0;
    double maximum = 0;
    rangeInUse(*m_commonSettings, name, &minimum, &maximum);
    // Equal limits would divide by zero in m_scale below, and a blank maximum leaves no range to
    // scale by.
    if (isBlank(maximum) || fuzzyCompare(minimum, maximum, Tolerance))
        return;
    // Cached values belong to the attribute they were read for, so a change of name must drop them
    // before takeValues() looks any up.
    if (name != m_cachedName) {
        m_cachedName = name;
        m_cache.clear();
    }
    const MVAttributeColorSettings::Entry e = m_commonSettings->entry(name);
    m_palette = e.palette;
    m_minimum = minimum;
    m_scale = 1.0 / (maximum - minimum);
    m_clipMinimum = e.clipMinimum;
    m_clipMaximum = e.clipMaximum;
    m_unlimited = e.applyCustomRange && e.applyUnlimitedBorders;
    m_pixels = MVPointSymbol::pixelSize(painter->transform(), m_settings->pointSize());
    HubDatasetPointsLayer::paint(painter, option, widget);
}

void MVAttributesLayer::takeValues(QVector<double> *values)
{
    QVector<qint64> offsets(values->size());
    for (int i = 0; i < values->size(); ++i)
        offsets[i] = qint64(values->at(i));
    // The cache keeps exactly the points of this paint.
    QHash<qint64, CachedValue> cache;
    cache.reserve(offsets.size());
    QVector<qint64> missing;
    for (qint64 offset : qAsConst(offsets)) {
        auto it = m_cache.constFind(offset);
        if (it != m_cache.constEnd())
            cache.insert(offset, *it);
        else if (!cache.contains(offset))
            missing.append(offset);
    }
    readMissing(missing, &cache);
    m_cache.swap(cache);
    for (int i = 0; i < offsets.size(); ++i) {
        const CachedValue v = m_cache.value(offsets.at(i));
        (*values)[i] = v.unqualified ? blank() : v.value;
    }
}

void MVAttributesLayer::readMissing(const QVector<qint64> &offsets,
                                    QHash<qint64, CachedValue> *cache)
{
    if (offsets.isEmpty())
        return;
    const QStringList names = {
        m_cachedName, AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute)
    };
    // Rows are used by position: row i belongs to offsets[i], column 0 is the attribute and column
    // 1 the unqualified mark, in the order of names.
    const QVector<QVector<QVariant>> rows = m_attributesFile->values(offsets, names);
    m_valueReads += offsets.size();
    for (int i = 0; i < offsets.size(); ++i) {
        // A record the file does not hold has no value to show.
        const QVariant value = rows.at(i).at(0);
        cache->insert(offsets.at(i),
                      { value.isValid() ? value.toDouble() : blank(), rows.at(i).at(1).toBool() });
    }
}

QColor MVAttributesLayer::colorOf(double value) const
{
    if (isBlank(value))
        return QColor();
    double v = value;
    // An unset clip minimum means no clipping at all.
    if (!isBlank(m_clipMinimum) && (v < m_clipMinimum || v > m_clipMaximum)) {
        if (!m_unlimited)
            return QColor();
        v = v < m_clipMinimum ? m_clipMinimum : m_clipMaximum;
    }
    // A range of 0 to 200 gives a scale of 0.005, so 50 lands at 0.25 of the palette. With clip
    // limits 20 and 150, a value of 180 gets no colour, or with unlimited borders that of 150, at
    // 0.75. Values beyond the range itself take the palette's end colours.
    const double t = (v - m_minimum) * m_scale;
    return m_palette.colorAt(qBound(0.0, t, 1.0));
}

QPixmap MVAttributesLayer::pictureOf(const QColor &color) const
{
    return MVPointSymbol::picture(m_settings->imageType(), m_pixels, color);
}
