#include "geopointfile.h"
#include "geobindata.h"
#include "geosql.h"
#include "geostatement.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString PointTable = QStringLiteral("Point");
const QString XColumn = QStringLiteral("PointXCoordinate");
const QString YColumn = QStringLiteral("PointYCoordinate");
const qint32 PointFileId = 0x56514750; // "VQGP"
// The columns of "Bin" an entry fills: BinData, the rectangle and the factor band.
const int BinColumns = 7;
// The insert of COUNT entries of "Bin" at once, built once for each count: a write looks its
// statements up by batches of a few dozen rows.
QString binInsert(int count)
{
    static QMutex mutex;
    static QHash<int, QString> statements;
    QMutexLocker locker(&mutex);
    QString &sql = statements[count];
    if (sql.isEmpty())
        sql = QStringLiteral("INSERT INTO \"Bin\"(\"BinData\", \"MinX\", \"MinY\", \"MaxX\", "
                             "\"MaxY\", \"MinFactor\", \"MaxFactor\") VALUES")
            + GeoSql::valueRows(BinColumns, count);
    return sql;
}

// The writes that have a trigger on "Point".
const char *const PointEvents[] = { "INSERT", "UPDATE", "DELETE" };

} // namespace

GeoPointFile::GeoPointFile(const QString &fileName)
    : GeoDatabaseFile(
        fileName, PointTable,
        { { XColumn, GeoNameSpace::DoubleCoding }, { YColumn, GeoNameSpace::DoubleCoding } },
        PointFileId)
{ }

GeoPointFile::~GeoPointFile() = default;

double GeoPointFile::maximumFactor()
{
    return std::numeric_limits<double>::max();
}

bool GeoPointFile::setFormat(const GeoFormat &format)
{
    return replaceFormat(format) && setPointSource(false);
}

bool GeoPointFile::setPointSource(bool fromBin)
{
    QSqlDatabase *db = database();
    if (!db)
        return fail(QCoreApplication::translate("GeoPointFile", "The file is not open"));
    QSqlQuery query(*db);
    return execute(query, QStringLiteral("UPDATE \"PointSource\" SET \"FromBin\" = ?"),
                   { fromBin ? 1 : 0 });
}

bool GeoPointFile::pointsFromBin() const
{
    QSqlDatabase *db = database();
    if (!db)
        return false;
    QSqlQuery query(*db);
    return execute(query, QStringLiteral("SELECT \"FromBin\" FROM \"PointSource\"")) && query.next()
        && query.value(0).toInt() != 0;
}

QStringList GeoPointFile::extraSchema() const
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"Bin\"(\"CubeId\" INTEGER PRIMARY KEY, "
                       "\"BinData\" TEXT, \"MinX\" REAL, \"MinY\" REAL, \"MaxX\" REAL, "
                       "\"MaxY\" REAL, \"MinFactor\" REAL, \"MaxFactor\" REAL)"),
        // Offset updates rewrite BinData in place and leave "Point" behind; then the finest
        // bands are the points' current form until "Point" itself is written again.
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"PointSource\"(\"FromBin\" INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO \"PointSource\"(\"FromBin\") SELECT 0 "
                       "WHERE NOT EXISTS (SELECT 1 FROM \"PointSource\")"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"BinEdited\" AFTER UPDATE OF \"BinData\" "
                       "ON \"Bin\" BEGIN UPDATE \"PointSource\" SET \"FromBin\" = 1; END"),
        // Made with the table, unlike the other indexes: the levels are written in the band
        // index's order, and each row then lands at its end, where building the index afterwards
        // sorted them all again (the longest part of an import's CDP file). It stays among the
        // deferred ones for a file opened without it and for a file emptied to be written again.
        bandIndex()
    };
}

QString GeoPointFile::bandIndex()
{
    // The band index covers every column the level-of-detail look-up filters on, so BinData is
    // read only for the rows served.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS \"BinBand\" ON \"Bin\"(\"MaxFactor\", "
                          "\"MinFactor\", \"MinX\", \"MaxX\", \"MinY\", \"MaxY\")");
}

QStringList GeoPointFile::deferredIndexes() const
{
    return { bandIndex(),
             // Keep the bounding rectangle and rectangle look-ups off a full scan.
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS \"PointX\" ON \"Point\"(\"PointXCoordinate\")"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS \"PointY\" ON \"Point\"(\"PointYCoordinate\")") };
}

QStringList GeoPointFile::mainTableExtras() const
{
    QStringList statements;
    // Any write to "Point" (the SPS spreadsheet edits it directly) makes it current again.
    for (const char *event : PointEvents) {
        statements << QStringLiteral("CREATE TRIGGER \"Point%1\" AFTER %1 ON \"Point\" "
                                     "WHEN (SELECT \"FromBin\" FROM \"PointSource\") <> 0 "
                                     "BEGIN UPDATE \"PointSource\" SET \"FromBin\" = 0; END")
                          .arg(QLatin1String(event));
    }
    return statements;
}

bool GeoPointFile::insertPoints(const std::vector<const GeoPoint *> &points)
{
    const int wordCount = format().size();
    QVector<int> codings;
    return insertRows(
        int(points.size()), wordCount + 2,
        [&](int count) { return keptInsert(wordCount + 2, &codings, count); },
        [&](GeoStatement *statement, int first, int item) {
            bindPoint(statement, first, codings, *points[size_t(item)], wordCount);
        });
}

void GeoPointFile::bindPoint(GeoStatement *statement, int first, const QVector<int> &codings,
                             const GeoPoint &point, int wordCount)
{
    // Each value is bound from the point itself rather than copied into a row first.
    statement->bindCoded(first, point.coordinate().x(), codings.at(0));
    statement->bindCoded(first + 1, point.coordinate().y(), codings.at(1));
    for (int i = 0; i < wordCount; ++i)
        statement->bindCoded(first + i + 2, point.wordValue(i), codings.at(i + 2));
}

void GeoPointFile::startWrite()
{
    // A dropped write took its own trigger changes back with it.
    m_triggersSuspended = false;
}

bool GeoPointFile::suspendPointTriggers()
{
    if (m_triggersSuspended)
        return true;
    QSqlDatabase *db = database();
    if (!db)
        return false;
    QSqlQuery query(*db);
    for (const char *event : PointEvents) {
        if (!execute(
                query,
                QStringLiteral("DROP TRIGGER IF EXISTS \"Point%1\"").arg(QLatin1String(event))))
            return false;
    }
    m_triggersSuspended = true;
    return true;
}

bool GeoPointFile::finishWrite()
{
    if (!m_triggersSuspended)
        return true;
    m_triggersSuspended = false;
    QSqlDatabase *db = database();
    if (!db)
        return false;
    // Rows went into "Point", so it is current again, as the insert trigger would have said.
    if (!setPointSource(false))
        return false;
    QSqlQuery query(*db);
    for (const QString &sql : mainTableExtras()) {
        if (!execute(query, sql))
            return false;
    }
    return true;
}

bool GeoPointFile::addPoints(const QList<GeoPoint> &points, const QRectF &rect,
                             double minimumFactor, double maximumFactor)
{
    return addEncodedPoints(points, binData(points, format()), rect, minimumFactor, maximumFactor);
}

QByteArray GeoPointFile::binData(const QList<GeoPoint> &points, const GeoFormat &format,
                                 std::vector<int> *recordStarts)
{
    return GeoBinData::encodeUtf8(points, format, recordStarts);
}

void GeoPointFile::appendBinRecord(QByteArray *text, const char *record, int size)
{
    GeoBinData::appendRecord(text, record, size);
}

bool GeoPointFile::addEncodedPoints(const QList<GeoPoint> &points, const QByteArray &binData,
                                    const QRectF &rect, double minimumFactor, double maximumFactor)
{
    return addEncodedRows({ { points, binData, rect, minimumFactor, maximumFactor } });
}

bool GeoPointFile::addEncodedRows(const std::vector<EncodedRow> &rows)
{
    for (const EncodedRow &row : rows) {
        if (std::isnan(row.minimumFactor) || std::isnan(row.maximumFactor))
            return fail(
                QCoreApplication::translate("GeoPointFile", "The factor band is not a number"));
    }
    if (!beginTransaction())
        return false;
    const bool ok = writeRows(rows);
    return endTransaction() && ok;
}

bool GeoPointFile::writeRows(const std::vector<EncodedRow> &rows)
{
    if (!insertRows(
            int(rows.size()), BinColumns, [this](int count) { return keptWrite(binInsert(count)); },
            [&rows](GeoStatement *statement, int first, int item) {
                bindBin(statement, first, rows[size_t(item)]);
            }))
        return false;
    // Each table gets its rows in the same order as row by row, the rows' points after them.
    std::vector<const GeoPoint *> points;
    for (const EncodedRow &row : rows) {
        if (insertsPoints(row.minimumFactor)) {
            for (const GeoPoint &point : row.points)
                points.push_back(&point);
        }
    }
    return points.empty() || (suspendPointTriggers() && insertPoints(points));
}

void GeoPointFile::bindBin(GeoStatement *statement, int first, const EncodedRow &row)
{
    // Bound as the text it is, so the file holds the same bytes as for a QString.
    statement->bindUtf8(first, row.binData);
    const QRectF cell = row.rect.normalized();
    const double values[] = { cell.left(),   cell.top(),        cell.right(),
                              cell.bottom(), row.minimumFactor, row.maximumFactor };
    for (int i = 0; i < BinColumns - 1; ++i)
        statement->bindDouble(first + i + 1, values[i]);
}

QList<GeoPoint> GeoPointFile::points() const
{
    if (pointsFromBin())
        return finestPoints(nullptr);
    return pointsOf(QString(), {});
}

QList<GeoPoint> GeoPointFile::points(const QRectF &rect, double factor, bool levelOfDetail) const
{
    const QRectF area = rect.normalized();
    if (levelOfDetail)
        return binPoints(area, factor);
    if (pointsFromBin())
        return finestPoints(&area);
    return pointsOf(QStringLiteral("WHERE \"PointXCoordinate\" BETWEEN ? AND ? "
                                   "AND \"PointYCoordinate\" BETWEEN ? AND ?"),
                    { area.left(), area.right(), area.top(), area.bottom() });
}

QList<GeoPoint> GeoPointFile::pointsOf(const QString &condition,
                                       const QVector<QVariant> &values) const
{
    QList<GeoPoint> result;
    QSqlDatabase *db = database();
    if (!db)
        return result;
    const GeoFormat words = format();
    QStringList columns { XColumn, YColumn };
    columns << words.names();
    QSqlQuery query(*db);
    query.setForwardOnly(true);
    if (!execute(query,
                 QStringLiteral("SELECT %1 FROM \"Point\" %2 ORDER BY rowid")
                     .arg(GeoSql::quotedList(columns), condition),
                 values))
        return result;
    while (query.next()) {
        GeoPoint point(QPointF(query.value(0).toDouble(), query.value(1).toDouble()));
        point.setWordCount(words.size());
        for (int i = 0; i < words.size(); ++i)
            point.setWordValue(i, readValue(query, i + 2, words.at(i).dataCoding()));
        result << point;
    }
    return result;
}

QList<GeoPoint> GeoPointFile::binPoints(const QRectF &rect, double factor) const
{
    QList<GeoPoint> result;
    const GeoFormat words = format();
    readBins(rect, factor, true, [&](const char *text, int size) {
        GeoBinData::decode(QString::fromUtf8(text, size), words, &result);
    });
    return result;
}

QVector<QPointF> GeoPointFile::coordinates(const QRectF &rect, double factor) const
{
    QVector<QPointF> result;
    readBins(rect.normalized(), factor, false, [&result](const char *text, int size) {
        GeoBinData::decodeCoordinates(text, size, &result);
    });
    return result;
}

void GeoPointFile::coordinatesAndValues(const QRectF &rect, double factor, int word,
                                        QVector<QPointF> *coordinates,
                                        QVector<double> *values) const
{
    readBins(rect.normalized(), factor, false, [&](const char *text, int size) {
        GeoBinData::decodeCoordinatesAndValues(text, size, word, coordinates, values);
    });
}

void GeoPointFile::readBins(const QRectF &rect, double factor, bool insertionOrder,
                            const std::function<void(const char *, int)> &reader) const
{
    QSqlDatabase *db = database();
    if (!db || std::isnan(factor))
        return;
    // A band ending at the top of the scale serves every factor above its low end, the top
    // included: asking just below the top keeps that a plain range test.
    const double top = std::nextafter(maximumFactor(), 0.0);
    const double asked = qMin(factor, top);
    ensureIndexes();
    // The text is read as SQLite keeps it, without the driver's conversion to UTF-16 and its
    // per-row value copies.
    const QString where =
        QStringLiteral("WHERE \"MaxFactor\" > ? AND \"MinFactor\" <= ? AND \"MinX\" <= ? "
                       "AND \"MaxX\" >= ? AND \"MinY\" <= ? AND \"MaxY\" >= ?");
    QString select;
    if (insertionOrder && coversMuchOfTheFile(rect)) {
        // Sorting much of the file's text costs more than one pass over every row, which is in
        // insertion order already.
        select = QStringLiteral("SELECT \"BinData\" FROM \"Bin\" NOT INDEXED ") + where;
    } else {
        // The hint keeps SQLite on the index: for the wanted order it would walk every row.
        select = QStringLiteral("SELECT \"BinData\" FROM \"Bin\" INDEXED BY \"BinBand\" ") + where;
    }
    if (insertionOrder)
        select += QStringLiteral(" ORDER BY \"CubeId\"");
    GeoStatement query(*db, select);
    const double values[] = { asked, asked, rect.right(), rect.left(), rect.bottom(), rect.top() };
    for (int i = 0; i < 6; ++i)
        query.bindDouble(i, values[i]);
    int size = 0;
    while (query.next()) {
        const char *text = query.utf8Text(0, &size);
        reader(text, size);
    }
    if (!query.lastError().isEmpty())
        fail(query.lastError());
}

bool GeoPointFile::coversMuchOfTheFile(const QRectF &rect) const
{
    const QRectF all = boundRect();
    // The share of the file's extent along one axis that the rectangle takes; a file without
    // extent along it is wholly taken when the rectangle meets it.
    auto share = [](double low, double high, double allLow, double allHigh) {
        const double overlap = qMin(high, allHigh) - qMax(low, allLow);
        if (overlap < 0)
            return 0.0;
        return allHigh > allLow ? overlap / (allHigh - allLow) : 1.0;
    };
    return share(rect.left(), rect.right(), all.left(), all.right())
        * share(rect.top(), rect.bottom(), all.top(), all.bottom())
        >= 0.25;
}

QList<GeoPoint> GeoPointFile::finestPoints(const QRectF *area) const
{
    QList<GeoPoint> result;
    QSqlDatabase *db = database();
    if (!db)
        return result;
    QSqlQuery query(*db);
    query.setForwardOnly(true);
    if (!execute(query,
                 QStringLiteral("SELECT \"BinData\" FROM \"Bin\" WHERE \"MinFactor\" <= 0 "
                                "ORDER BY \"CubeId\"")))
        return result;
    const GeoFormat words = format();
    while (query.next())
        GeoBinData::decode(query.value(0).toString(), words, &result);
    if (area) {
        // The same closed rectangle as the look-up in "Point".
        auto outside = [area](const GeoPoint &p) {
            const QPointF c = p.coordinate();
            return c.x() < area->left() || c.x() > area->right() || c.y() < area->top()
                || c.y() > area->bottom();
        };
        result.erase(std::remove_if(result.begin(), result.end(), outside), result.end());
    }
    return result;
}

QRectF GeoPointFile::boundRect() const
{
    QSqlDatabase *db = database();
    if (!db)
        return QRectF();
    // Four single look-ups, each served by a coordinate index.
    QSqlQuery query(*db);
    if (!execute(query,
                 QStringLiteral("SELECT (SELECT MIN(\"PointXCoordinate\") FROM \"Point\"), "
                                "(SELECT MIN(\"PointYCoordinate\") FROM \"Point\"), "
                                "(SELECT MAX(\"PointXCoordinate\") FROM \"Point\"), "
                                "(SELECT MAX(\"PointYCoordinate\") FROM \"Point\")"))
        || !query.next() || query.value(0).isNull())
        return QRectF();
    return QRectF(QPointF(query.value(0).toDouble(), query.value(1).toDouble()),
                  QPointF(query.value(2).toDouble(), query.value(3).toDouble()));
}

bool GeoPointFile::clear()
{
    return emptyTables([this] {
        QSqlQuery query(*database());
        // Without its triggers the table is emptied at once instead of row by row.
        return suspendPointTriggers() && execute(query, QStringLiteral("DELETE FROM \"Point\""))
            && execute(query, QStringLiteral("DELETE FROM \"Bin\"")) && setPointSource(false);
    });
}

bool GeoPointFile::relaidPoints(const QList<GeoPoint> &points, const Relayout &words,
                                QList<GeoPoint> *result)
{
    QVector<QVariant> values;
    QString error;
    for (const GeoPoint &point : points) {
        values.clear();
        if (!words(point, &values, &error))
            return fail(error);
        GeoPoint relaid(point.coordinate());
        relaid.setWordValues(values);
        result->append(relaid);
    }
    return true;
}

bool GeoPointFile::relaidBins(const GeoFormat &format, const Relayout &words,
                              QList<QPair<qint64, QString>> *rows)
{
    QSqlDatabase *db = database();
    if (!db)
        return fail(QCoreApplication::translate("GeoPointFile", "The file is not open"));
    const GeoFormat current = this->format();
    QSqlQuery query(*db);
    query.setForwardOnly(true);
    if (!execute(query,
                 QStringLiteral("SELECT \"CubeId\", \"BinData\" FROM \"Bin\" "
                                "ORDER BY \"CubeId\"")))
        return false;
    while (query.next()) {
        QList<GeoPoint> points;
        if (!GeoBinData::decodeComplete(query.value(1).toString(), current, &points))
            return fail(QCoreApplication::translate(
                            "GeoPointFile", "Bin row %1 holds an entry shorter than the format")
                            .arg(query.value(0).toLongLong()));
        QList<GeoPoint> relaid;
        if (!relaidPoints(points, words, &relaid))
            return false;
        rows->append({ query.value(0).toLongLong(),
                       QString::fromUtf8(GeoBinData::encodeUtf8(relaid, format)) });
    }
    return true;
}

bool GeoPointFile::writeRelayout(const GeoFormat &format, const Relayout &words)
{
    // Everything is read under the current format before "Point" is made anew.
    QList<GeoPoint> points;
    QList<QPair<qint64, QString>> bins;
    if (!relaidPoints(this->points(), words, &points) || !relaidBins(format, words, &bins)
        || !replaceFormat(format) || !suspendPointTriggers())
        return false;
    std::vector<const GeoPoint *> each;
    for (const GeoPoint &point : qAsConst(points))
        each.push_back(&point);
    if (!insertPoints(each))
        return false;
    QSqlQuery query(*database());
    for (const auto &bin : qAsConst(bins)) {
        if (!execute(query,
                     QStringLiteral("UPDATE \"Bin\" SET \"BinData\" = ? WHERE \"CubeId\" = ?"),
                     { bin.second, bin.first }))
            return false;
    }
    // Both tables now hold the same points: "Point" is current.
    return setPointSource(false);
}

bool GeoPointFile::relayout(const GeoFormat &format, const Relayout &words)
{
    if (!beginTransaction())
        return false;
    if (!writeRelayout(format, words)) {
        const QString error = lastError();
        rollbackTransaction();
        return fail(error);
    }
    return endTransaction();
}
