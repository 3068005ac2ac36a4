#ifndef MVGEOMETRYATTRIBUTESLAYER_H
#define MVGEOMETRYATTRIBUTESLAYER_H

#include "mvbinninggridfiles.h"

#include <graphicslayer.h>

#include <QHash>
#include <QMap>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <memory>

class ControlNodeLayer;
class MVCommonGeometryAttributesSettings;
class MVGeometryAttributesSettings;

// One binning grid on the map: its live geometry (rows, columns, cell size, binding point and
// rotation, which the edit mode and the settings page change), its files, and the drawing of its
// bins coloured by the current word or as offset roses, under its grid lines, border and
// binding-point marker. Map to grid coordinates: rotation about the binding point.
//
// The bins in view, their values and rose records are cached between paints; the cache follows
// the current word (and, for roses, the scale) and is dropped with resetPaintCache() and
// modify(). While the geometry is edited no bins are drawn: the
// stored values belong to the old geometry.
class MVGeometryAttributesLayer : public GraphicsLayer, public MVBinningGridFiles
{
public:
    MVGeometryAttributesLayer(MVCommonGeometryAttributesSettings *commonSettings,
                              MVGeometryAttributesSettings *settings);
    ~MVGeometryAttributesLayer() override;

    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);
    int columnCount() const { return m_columnCount; }
    void setColumnCount(int count);
    QSizeF cellSize() const { return m_cellSize; }
    void setCellSize(const QSizeF &size);
    QPointF bindingPoint() const { return m_bindingPoint; }
    void setBindingPoint(const QPointF &point);
    double rotationAngle() const { return m_rotationAngle; }
    void setRotationAngle(double degrees);

    // The grid's files; not owned.
    void setFiles(GeoPointFile *pointFile, GeoBinaryFile *attributesFile,
                  const QMap<QString, GeoBinaryFile *> &attributeFiles);
    GeoPointFile *pointFile() const override { return m_pointFile; }
    GeoBinaryFile *attributesFile() const override { return m_attributesFile; }
    GeoBinaryFile *cacheFile(const QString &word) const override;
    QMap<QString, GeoBinaryFile *> attributeFiles() const { return m_attributeFiles; }
    void setAttributeFiles(const QMap<QString, GeoBinaryFile *> &files);
    // Bins of the point file as counted at the last modify().
    int pointCount() const { return m_pointCount; }

    bool isEditing() const override { return m_editing; }
    // Clearing the flag also forgets the cached ranges.
    void setEditing(bool editing) override;

    // Grid to map coordinates.
    QTransform transform() const;
    // The grid in grid coordinates.
    QRectF gridRect() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    // Places the marker, counts the bins and repaints.
    void modify() override;

    // The word's minimum and maximum over the grid's bins (the missing value -1e6 for both when
    // none holds a value), read with one sequential pass over the word's file and cached. The
    // bins' record places are read from the point file once for all words until clearRanges().
    void calculateRange(const QString &name);
    QHash<QString, double> attributeMinimums() const { return m_attributeMinimums; }
    QHash<QString, double> attributeMaximums() const { return m_attributeMaximums; }
    void clearRanges();
    void resetPaintCache();

private:
    struct Bin;
    struct PaintCache;
    struct BinRecords;
    // The bins the point file serves for the rectangle at the factor; the last query's bins
    // again while the files stay, so a repaint of the same view reads nothing.
    const QList<Bin> &binsIn(const QRectF &query, double factor);
    void paintValues(QPainter *painter, const QList<Bin> &bins, const QString &name);
    // The word's value of each bin into the paint cache: those an earlier paint read from
    // there, the others in one batch read.
    void readValues(const QList<Bin> &bins, const QString &name);
    void paintRoses(QPainter *painter, const QList<Bin> &bins, const QString &name, double scale);
    void paintGrid(QPainter *painter, const QTransform &toMap) const;
    const BinRecords &binRecords();
    // Forgets what was read from the grid's files.
    void forgetFiles();

    MVCommonGeometryAttributesSettings *m_commonSettings;
    MVGeometryAttributesSettings *m_settings;
    int m_rowCount = 0;
    int m_columnCount = 0;
    QSizeF m_cellSize { -1.0, -1.0 };
    QPointF m_bindingPoint;
    double m_rotationAngle = 0.0;
    GeoPointFile *m_pointFile = nullptr;
    GeoBinaryFile *m_attributesFile = nullptr;
    QMap<QString, GeoBinaryFile *> m_attributeFiles;
    int m_pointCount = 0;
    bool m_editing = false;
    QHash<QString, double> m_attributeMinimums;
    QHash<QString, double> m_attributeMaximums;
    ControlNodeLayer *m_bindingPointNode;
    std::unique_ptr<PaintCache> m_paintCache;
    std::unique_ptr<BinRecords> m_binRecords;
};

#endif // MVGEOMETRYATTRIBUTESLAYER_H
