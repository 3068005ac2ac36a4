/*
 * Builds lines of seismograms for map tests: each seismogram becomes a record in the attributes
 * store plus a shot and a receiver point in the line's point files, tied together by the record's
 * offset. SetUp has to come first, since it opens the store whose formats keysOf and
 * openSeismograms read. openSeismograms then inserts the records, writes the point files and opens
 * the line on the map last. The other helpers look at the result: the map object, the settings and
 * page shared by the attribute objects, and colours as the palette gives them or as they are
 * rendered.
 */
#include "mvattributesfixture.h"

#include <attributesfile.h>
#include <geopointfile.h>
#include <graphicslayer.h>
#include <hubdataset.h>
#include <mvattributesobject.h>
#include <mvcommonattributessettings.h>
#include <mvcommonattributeswidgetcontroller.h>
#include <mvobjectmanager.h>
#include <ssattributesmanager.h>

const QString MVAttributesTest::amplitude =
    AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute);
const QString MVAttributesTest::userFlag =
    AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);

namespace {

SSAttributesManager *attributesStore()
{
    return SSAttributesManager::instance(QString());
}

// The dataset point files' words, as the importer writes them.
GeoFormat pointFormat()
{
    GeoFormat format;
    for (const char *name : { "XCoordinate", "YCoordinate", "FileOffset" })
        format.append(GeoWord(QLatin1String(name), QLatin1String(name), 1));
    return format;
}

// As the importer writes them: one point per place, holding the record of the last seismogram
// placed there.
void writeDatasetPoints(GeoPointFile *file, const QList<QPointF> &points,
                        const QList<qint64> &offsets)
{
    // A failed assertion leaves just this function; the caller goes on, with the failure recorded.
    ASSERT_TRUE(file->setFormat(pointFormat())) << qPrintable(file->lastError());
    QList<GeoPoint> list;
    QList<QPointF> places;
    QRectF all;
    for (int i = 0; i < points.size(); ++i) {
        GeoPoint point(points.at(i));
        // The values follow the word order of pointFormat(): a point at (1000.4, 700) with offset
        // 64 stores 1000, 700, 64.
        point.setWordValues(
            { qRound(points.at(i).x()), qRound(points.at(i).y()), int(offsets.at(i)) });
        // places and list grow together, so an index found in one addresses the same point in the
        // other. Offsets 0, 64 and -1 at one place leave a single point holding 64.
        const int place = places.indexOf(points.at(i));
        if (place >= 0) {
            // A later trace there leaves the record of the seismogram placed there.
            if (offsets.at(i) >= 0)
                list[place] = point;
            continue;
        }
        places << points.at(i);
        list << point;
        // A rectangle of zero size is null and the union would ignore it, so each point brings a 1
        // by 1 one: (0, 0) and (100, 50) give 101 by 51.
        all |= QRectF(points.at(i), QSizeF(1, 1));
    }
    if (!list.isEmpty()) {
        ASSERT_TRUE(file->addPoints(list, all, 0.0, GeoPointFile::maximumFactor()))
            << qPrintable(file->lastError());
    }
}

} // namespace

void MVAttributesTest::SetUp()
{
    MVPointsTest::SetUp();
    // The keys go into the file before it is opened, as a project's keys do.
    const QString file = dir.filePath(QStringLiteral("attributes.att"));
    ASSERT_TRUE(SSAttributesManager::writeKeysFormat(file, keysFormat()));
    attributesStore()->setFileName(file);
    ASSERT_TRUE(attributesStore()->open()) << qPrintable(attributesStore()->lastError());
}

SSKeysFormat MVAttributesTest::keysFormat() const
{
    SSKeysFormat keys;
    keys << AttributeWord(QStringLiteral("FFID"), 1, QStringLiteral("Field record"));
    return keys;
}

// Needs the opened store, whose format sets the number of keys. Each key gets its own multiple of
// the record: with two keys, record 5 gives 5 and 10.
SSKeysData MVAttributesTest::keysOf(int record) const
{
    SSKeysData keys(attributesStore()->keysFormat());
    for (int i = 0; i < keys.count(); ++i)
        keys.setValue(i, record * (i + 1));
    return keys;
}

int MVAttributesTest::openSeismograms(const QString &name, const QList<Seismogram> &seismograms,
                                      int firstRecord)
{
    window();
    auto *line = static_cast<HubDataset *>(createWithFolder(DBNameSpace::Line, name, projectId));
    EXPECT_TRUE(line->open());
    const AttributesFormat words =
        attributesStore()->format(AttributesNameSpace::GeophysicalFormat);
    const qint64 size = line->attributesFile()->recordSize();
    QList<QPointF> shots, receivers;
    QList<qint64> offsets;
    for (int i = 0; i < seismograms.size(); ++i) {
        const Seismogram &s = seismograms.at(i);
        AttributesData values(AttributesFormat { words[amplitude], words[userFlag] });
        values.setValue(0, s.amplitude);
        values.setValue(1, s.unqualified ? 1 : 0);
        // Records follow one another without gaps: with a record size of 40, the third seismogram
        // (i = 2) lies at 80.
        const qint64 offset = i * size;
        EXPECT_TRUE(attributesStore()->insert(line->objectId(), keysOf(firstRecord + i), values,
                                              int(offset),
                                              QStringLiteral("FFID %1").arg(firstRecord + i)))
            << qPrintable(attributesStore()->lastError());
        shots << s.shot;
        receivers << s.receiver;
        offsets << offset;
    }
    // A copy, because shots may outnumber receivers and each point list needs offsets of its own
    // length. Two seismograms with one later shot give three shot offsets, the last -1, and still
    // two receiver offsets.
    QList<qint64> shotOffsets = offsets;
    for (const Seismogram &s : seismograms) {
        for (const QPointF &later : s.laterShots) {
            shots << later;
            shotOffsets << -1;
        }
    }
    writeDatasetPoints(line->sourcesFile(), shots, shotOffsets);
    writeDatasetPoints(line->receiversFile(), receivers, offsets);
    writePoints(line->cdpsFile(), {});
    // Opened once the records and point files are written, so that the map finds them complete.
    manager->openObject(line->objectId());
    // Only the colour map is drawn: the line's own points lie under its symbols.
    for (auto type : { MVNameSpace::DatasetReceiversObject, MVNameSpace::DatasetShotsObject,
                       MVNameSpace::DatasetCdpsObject }) {
        if (MVObject *points = object(type, line->objectId()))
            points->layer()->setVisible(false);
    }
    return line->objectId();
}

MVAttributesObject *MVAttributesTest::attributes(int lineId)
{
    return static_cast<MVAttributesObject *>(object(MVNameSpace::AttributesObject, lineId));
}

MVCommonAttributesSettings *MVAttributesTest::common()
{
    return MVCommonAttributesWidgetController::commonSettings();
}

MVCommonAttributesWidgetController *MVAttributesTest::commonPage()
{
    return qobject_cast<MVCommonAttributesWidgetController *>(
        MVObjectWidgetController::commonController(MVNameSpace::AttributesObject));
}

QColor MVAttributesTest::colorAt(double t)
{
    return common()->palette(common()->currentAttributeName()).colorAt(t);
}

std::string MVAttributesTest::hex(const QColor &color)
{
    return color.name().toStdString();
}

QColor MVAttributesTest::colorAtPoint(const QPointF &point)
{
    // One map unit per pixel with the point in the centre: for (1000, 700) the square starts at
    // (950, 650), and pixel (50, 50) lies at the point.
    const QRectF source(point.x() - 50, point.y() - 50, 100, 100);
    return render(source, QSize(100, 100)).pixelColor(50, 50);
}
