#ifndef MVATTRIBUTESLAYER_H
#define MVATTRIBUTESLAYER_H

#include <hubdatasetpointslayer.h>
#include <palette.h>

#include <QHash>
#include <QString>

class AttributesFile;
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
class MVAttributesLayer : public HubDatasetPointsLayer
{
public:
    // Neither record is owned.
    MVAttributesLayer(MVCommonAttributesSettings *commonSettings, MVAttributesSettings *settings);
    ~MVAttributesLayer() override;

    // Not owned; null draws nothing.
    void setAttributesFile(AttributesFile *file) { m_attributesFile = file; }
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

    MVCommonAttributesSettings *m_commonSettings;
    MVAttributesSettings *m_settings;
    AttributesFile *m_attributesFile = nullptr;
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
