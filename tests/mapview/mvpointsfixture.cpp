/*
 * Fills the receiver, shot, CDP and SPS point files of a project with the test's own points and
 * puts them on the real map window. The open helpers share one order: make the window, create and
 * open the data object, write its files, and only then have the hub manager open it. The returned
 * id is what the tests pass to the map object lookup. Rendering draws a chosen part of the scene
 * into an image, so that pixels can be checked.
 */
#include "mvpointsfixture.h"

#include <geopointfile.h>
#include <graphicsview.h>
#include <hubdataset.h>
#include <hubsps.h>
#include <mvobjectmanager.h>
#include <ssattributesmanager.h>
#include <velmoraresources.h>

#include <QPainter>

void MVPointsTest::SetUp()
{
    MVViewTest::SetUp();
    initVelmoraResources();
    projectId = openProject();
}

void MVPointsTest::writePoints(GeoPointFile *file, const QList<ValuedPoint> &points)
{
    // The format is set even for an empty list, so the file still has its one double word. A
    // failed ASSERT leaves only this function; the open helpers carry on.
    ASSERT_TRUE(file->setFormat(GeoFormat {
        GeoWord(QStringLiteral("Value"), QStringLiteral("Value"), GeoNameSpace::DoubleCoding) }))
        << qPrintable(file->lastError());
    if (points.isEmpty())
        return;
    QList<GeoPoint> list;
    QRectF all;
    for (const ValuedPoint &p : points) {
        GeoPoint point(p.first);
        point.setWordValues({ p.second });
        list << point;
        // Uniting rectangles ignores one of zero size, so each point counts as a 1 by 1 square.
        // Points (0, 0) and (100, 50) give bounds from (0, 0) to (101, 51).
        all |= QRectF(p.first, QSizeF(1, 1));
    }
    ASSERT_TRUE(file->addPoints(list, all, 0.0, GeoPointFile::maximumFactor()))
        << qPrintable(file->lastError());
}

namespace {

QList<MVPointsTest::ValuedPoint> valued(const QList<QPointF> &points)
{
    QList<MVPointsTest::ValuedPoint> result;
    for (const QPointF &p : points)
        result.append({ p, 0.0 });
    return result;
}

} // namespace

int MVPointsTest::openLine(const QString &name, const QList<QPointF> &receivers,
                           const QList<QPointF> &shots, const QList<ValuedPoint> &cdps)
{
    window();
    auto *line = static_cast<HubDataset *>(createWithFolder(DBNameSpace::Line, name, projectId));
    // EXPECT and not ASSERT, since ASSERT needs a function returning void.
    EXPECT_TRUE(line->open());
    writePoints(line->receiversFile(), valued(receivers));
    writePoints(line->sourcesFile(), valued(shots));
    writePoints(line->cdpsFile(), cdps);
    // Comes last, so that the window exists and the files are filled when the opening is
    // announced.
    manager->openObject(line->objectId());
    return line->objectId();
}

int MVPointsTest::openSps(const QString &name, const QList<QPointF> &receivers,
                          const QList<QPointF> &shots)
{
    window();
    auto *sps = static_cast<HubSps *>(createWithFolder(DBNameSpace::Sps, name, projectId));
    EXPECT_TRUE(sps->open());
    writePoints(sps->rFile(), valued(receivers));
    writePoints(sps->sFile(), valued(shots));
    manager->openObject(sps->objectId());
    return sps->objectId();
}

void MVPointsTest::useKeys(const SSKeysFormat &keys)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    attributes->setFileName(dir.filePath(QStringLiteral("keys.att")));
    ASSERT_TRUE(attributes->open()) << qPrintable(attributes->lastError());
    ASSERT_TRUE(attributes->setKeysFormat(keys));
}

MVObject *MVPointsTest::object(MVNameSpace::ObjectType type, int parentId)
{
    return MVObjectManager::instance()->object(type, parentId);
}

void MVPointsTest::activate(const MVObject *object)
{
    MVObjectManager::instance()->activateObject(object->id());
}

QImage MVPointsTest::render(const QRectF &source, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The points alone: the coordinate grid's lines would cross them.
    MVObject *grid = MVObjectManager::instance()->gridObject();
    // Remembered so that rendering leaves the grid as it was, shown or hidden.
    const bool gridShown = grid && grid->layer()->isVisible();
    if (grid)
        grid->layer()->setVisible(false);
    QPainter painter(&image);
    MVObjectManager::instance()->view()->renderScene(&painter, QRectF(QPointF(0, 0), size), source);
    if (grid)
        grid->layer()->setVisible(gridShown);
    return image;
}
