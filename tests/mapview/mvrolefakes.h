#ifndef MVROLEFAKES_H
#define MVROLEFAKES_H

#include <geobinaryfile.h>
#include <geopointfile.h>
#include <graphicslayer.h>
#include <mvbinninggridfiles.h>
#include <mvnewbasemap.h>
#include <mvnewbinninggrid.h>
#include <mvobject.h>
#include <mvobjectmanager.h>
#include <mvpatternvalues.h>

#include "mapviewfakes.h"

#include <QMap>
#include <QPixmap>
#include <QSizeF>

#include <memory>
#include <vector>

// Fakes of the roles the layer families implement, over real geo files where the role reads
// files, for the tests of the map window's histograms, adding and dialogs.
namespace MVRoleFakes {

// One bin of a fake grid: its ordinary word values and, per rose word, its cache records
// (offset, angle).
struct FakeBin
{
    QMap<QString, float> values;
    QMap<QString, QList<QPair<float, int>>> roses;
};

// A binning grid's layer with its bin point file, attributes file and rose caches written in a
// folder from the bins given.
class FakeGridLayer : public GraphicsLayer, public MVBinningGridFiles
{
public:
    FakeGridLayer();
    ~FakeGridLayer() override;

    // Opens the grid's files in the folder (grid.gap, grid.gaa, <rose>.gac) as they are.
    bool adopt(const QString &folder, const QStringList &words, const QStringList &roses);
    // Writes the files; the words are the attribute words, the roses the rose words in order.
    bool write(const QString &folder, const QStringList &words, const QStringList &roses,
               const QList<FakeBin> &bins);

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }

    GeoPointFile *pointFile() const override { return m_points.get(); }
    GeoBinaryFile *attributesFile() const override { return m_attributes.get(); }
    GeoBinaryFile *cacheFile(const QString &word) const override;
    bool isEditing() const override { return editing; }
    void setEditing(bool on) override { editing = on; }

    bool editing = false;

private:
    std::unique_ptr<GeoPointFile> m_points;
    std::unique_ptr<GeoBinaryFile> m_attributes;
    std::map<QString, std::unique_ptr<GeoBinaryFile>> m_caches;
};

// The active-pattern attributes layer with settable values.
class FakePatternLayer : public GraphicsLayer, public MVPatternValues
{
public:
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
    QVector<float> values() const override { return shown; }

    QVector<float> shown;
};

// A basemap or binning-grid object that records what adding sets on it.
class FakeNewObject : public MVObject, public MVNewBasemap, public MVNewBinningGrid
{
public:
    FakeNewObject(MVNameSpace::ObjectType type, int id, int parentId, GraphicsLayer *layer);

    MVNameSpace::ObjectType type() const override { return m_type; }
    QString name() const override;
    bool hasData() const override { return true; }

    void setName(const QString &name) override { ownName = name; }
    void setInitRect(const QRectF &rect) override { initRect = rect; }
    void setPixmap(const QPixmap &image) override { pixmapSet = image; }
    QPixmap pixmap() const override { return pixmapSet; }
    void setVertexes(const QVector<QPointF> &points) override { vertexes = points; }
    void setRowCount(int count) override { rows = count; }
    void setColumnCount(int count) override { columns = count; }
    void setCellSize(const QSizeF &size) override { cellSize = size; }
    void setBindingPoint(const QPointF &point) override { bindingPoint = point; }

    QString ownName;
    QRectF initRect;
    QPixmap pixmapSet;
    QVector<QPointF> vertexes;
    int rows = 0;
    int columns = 0;
    QSizeF cellSize;
    QPointF bindingPoint;

private:
    MVNameSpace::ObjectType m_type;
};

// Registers objects of kinds 64, 4096 and 8192 made of the fakes above (grids of 8192 get a
// FakeGridLayer, 4096 a FakePatternLayer); the earlier factories come back when it goes.
class FakeRoleFamilies
{
public:
    FakeRoleFamilies();
    ~FakeRoleFamilies();

private:
    std::vector<std::pair<int, MVObjectManager::ObjectFactory>> m_previous;
};

// A map window over fake families and the role fakes, with the geometry-attributes store opened
// on a file in the folder: what the histograms need to count.
class FakeRoleMap
{
public:
    explicit FakeRoleMap(const QString &folder);

    MVFakes::FakeFamilies families { false, false };
    FakeRoleFamilies roles;
    MVFakes::FakeMapWindow window;
    MVObjectManager *manager;
};

} // namespace MVRoleFakes

#endif // MVROLEFAKES_H
