#ifndef MVATTRIBUTESLAYER_H
#define MVATTRIBUTESLAYER_H

#include <hubdatasetpointslayer.h>
#include <palette.h>

#include <QCoreApplication>
#include <QHash>
#include <QString>

class AttributesFile;
class LabelLayer;
class MVAttributesSettings;
class MVCommonAttributesSettings;

// A dataset's attribute colour map: one symbol per seismogram at its shot (or, in a project of
// receiver keys, receiver) point, coloured by the common current attribute's value within the
// range in use. Blank values, seismograms marked unqualified and values outside the clip limits
// are not drawn; with custom range and unlimited borders both on, the latter take the colour of
// the limit they passed. Nothing is drawn while the attribute is not calculated or all its
// values are equal.
//
// The point file's value word is the record offset in the attribute file. The values of the
// points of the last paint stay cached by offset; a paint reads the records of the others in
// one batch (GeoBinaryFile::values), so a repaint of the same view reads nothing.
//
// A point holds the record of one seismogram, the last placed there (at the shot of its first
// trace): seismograms that share their point (all of a dataset without shot coordinates, say)
// have none of their own, and seismograms whose traces lie at several shots (post-stack traces
// grouped by field record) leave points that stand for none, which the map thins to at coarse
// scales. When most records have no point or most points no record, the layer shows a note
// saying so over its points instead of symbols that would stand for a few of them.
class MVAttributesLayer : public HubDatasetPointsLayer
{
    Q_DECLARE_TR_FUNCTIONS(MVAttributesLayer)

public:
    // Neither record is owned.
    MVAttributesLayer(MVCommonAttributesSettings *commonSettings, MVAttributesSettings *settings);
    ~MVAttributesLayer() override;

    // Not owned; null draws nothing.
    void setAttributesFile(AttributesFile *file) { m_attributesFile = file; }
    // The dataset the note names.
    void setDatasetName(const QString &name) { m_datasetName = name; }
    // The note about seismograms without a point of their own; empty while most have one.
    QString note() const;
    AttributesFile *attributesFile() const { return m_attributesFile; }

    // The attribute's values over the records not marked unqualified; the missing value when
    // the store gives none.
    static double dataMinimum(const QString &name);
    static double dataMaximum(const QString &name);
    // The custom range when the attribute's flag is set, else the data range.
    static void rangeInUse(const MVCommonAttributesSettings &common, const QString &name,
                           double *minimum, double *maximum);

    // Forgets every cached value, so the next paint reads its records again.
    void clearCache();
    // Sets the cached unqualified mark of the record; false when the record is not cached.
    bool setUserUnqualified(qint64 offset, bool unqualified);
    bool isCached(qint64 offset) const { return m_cache.contains(offset); }
    // Records read from the attribute file so far.
    int valueReads() const { return m_valueReads; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    // Counts the seismograms with a point of their own again when the points or records changed.
    void modify() override;

protected:
    QColor colorOf(double value) const override;
    QPixmap pictureOf(const QColor &color) const override;
    // Offsets in, values out (blank for unqualified records).
    void takeValues(QVector<double> *values) override;

private:
    struct CachedValue
    {
        double value;
        bool unqualified;
    };

    // Reads the records of the offsets the cache lacks into it.
    void readMissing(const QVector<qint64> &offsets, QHash<qint64, CachedValue> *cache);
    bool mostShared() const { return 2 * m_placed < m_records; }
    bool mostSpread() const { return 2 * m_placed < m_points; }
    bool mostUnplaced() const { return mostShared() || mostSpread(); }
    // The records whose offset some point holds, of RECORDS; POINTS gets the count of points.
    qint64 placedRecords(qint64 records, qint64 *points) const;
    void countPlaced();

    MVCommonAttributesSettings *m_commonSettings;
    MVAttributesSettings *m_settings;
    AttributesFile *m_attributesFile = nullptr;
    QString m_datasetName;
    // Child of the layer, shown with the note.
    LabelLayer *m_note;
    // The counts the note was judged from.
    int m_countedPoints = -1;
    qint64 m_records = 0;
    qint64 m_points = 0;
    qint64 m_placed = 0;
    QString m_cachedName;
    QHash<qint64, CachedValue> m_cache;
    int m_valueReads = 0;
    // What the current paint draws with.
    Palette m_palette;
    double m_minimum = 0.0;
    double m_scale = 0.0;
    double m_clipMinimum = 0.0;
    double m_clipMaximum = 0.0;
    bool m_unlimited = false;
    int m_pixels = 0;
};

#endif // MVATTRIBUTESLAYER_H
