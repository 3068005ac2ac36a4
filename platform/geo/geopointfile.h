#ifndef GEOPOINTFILE_H
#define GEOPOINTFILE_H

#include "geo_global.h"
#include "geodatabasefile.h"
#include "geopoint.h"

#include <QList>
#include <QRectF>
#include <QVector>

#include <functional>
#include <vector>

#include <atomic>

// A file of points: table "Point" holds every point once ("PointXCoordinate",
// "PointYCoordinate", then one column per word), table "Bin" the level-of-detail rows, one per
// addPoints call: "CubeId", "BinData" (the points as text) and the cell rectangle and factor
// band the points are served for.
class GEO_EXPORT GeoPointFile : public GeoDatabaseFile
{
public:
    explicit GeoPointFile(const QString &fileName = QString());
    ~GeoPointFile() override;

    // The top of the factor scale: a band that ends there serves every factor above its low end.
    static double maximumFactor();

    // Re-creates "Point" with the columns of the format and no rows; "Bin" is left as it is.
    bool setFormat(const GeoFormat &format);

    // Stores the points for the cell rectangle and the factors low <= factor < high. Points of a
    // band starting at 0 (every scheme ends a cell with one holding all its points) also go into
    // "Point", so that it holds each point once.
    bool addPoints(const QList<GeoPoint> &points, const QRectF &rect, double minimumFactor,
                   double maximumFactor);
    // The "BinData" text addPoints stores for the points under the file's format. Needs no
    // file, so a thread may make the text of the rows another thread writes. RECORDSTARTS, when
    // given, receives where each point's part of the text starts.
    static QByteArray binData(const QList<GeoPoint> &points, const GeoFormat &format,
                              std::vector<int> *recordStarts = nullptr);
    // Appends a point's part of SIZE bytes from a binData() text to TEXT: the text of points
    // whose parts were made for another row already is that of binData() for them.
    static void appendBinRecord(QByteArray *text, const char *record, int size);
    // Whether a band starting at minimumFactor puts its points into "Point" too; the points of
    // any other band need not reach addEncodedPoints.
    static bool insertsPoints(double minimumFactor) { return minimumFactor <= 0.0; }
    // addPoints with the text binData() made for the points.
    bool addEncodedPoints(const QList<GeoPoint> &points, const QByteArray &binData,
                          const QRectF &rect, double minimumFactor, double maximumFactor);
    // The arguments of one addEncodedPoints call.
    struct EncodedRow
    {
        QList<GeoPoint> points;
        QByteArray binData;
        QRectF rect;
        double minimumFactor;
        double maximumFactor;
    };
    // addEncodedPoints for each row in order, in one transaction: a writer of many small rows
    // looks its statements up once for all of them.
    bool addEncodedRows(const std::vector<EncodedRow> &rows);

    // Every point once, in insertion order: the rows of "Point", or, when BinData was rewritten
    // in place since (record offsets rescaled), the bands starting at 0.
    QList<GeoPoint> points() const;
    // With levelOfDetail, the points stored for the cells meeting the rectangle at the factor;
    // without it, every point (as points() gives them) inside the rectangle.
    QList<GeoPoint> points(const QRectF &rect, double factor, bool levelOfDetail) const;
    // The coordinates of points(rect, factor, true) in no particular order, read straight from
    // the stored text without building points: what a map needs to draw pictures that do not
    // depend on their order.
    QVector<QPointF> coordinates(const QRectF &rect, double factor) const;
    // The same with each point's value of one word, read as coordinates are (exact for plain
    // decimals): what a map needs to colour its pictures by a word.
    void coordinatesAndValues(const QRectF &rect, double factor, int word,
                              QVector<QPointF> *coordinates, QVector<double> *values) const;

    QRectF boundRect() const;
    // Empties both tables; the format stays. Their indexes are built by the next write, over
    // its rows, as in a new file.
    bool clear();

    // Gives the words of a point under a new format from the point as the file's format reads
    // it; false refuses the point (with a reason in error).
    using Relayout =
        std::function<bool(const GeoPoint &point, QVector<QVariant> *words, QString *error)>;
    // Lays every point out under the format in one transaction: "Point" gets the format's
    // columns and each point once, every entry of "Bin" the same words in its place.
    // Coordinates are kept exactly and Bin's other columns are untouched. On failure (a Bin
    // entry with fewer fields than the file's format, a point refused, a write failing) the file
    // stays as it was.
    bool relayout(const GeoFormat &format, const Relayout &words);

protected:
    QStringList extraSchema() const override;
    QStringList mainTableExtras() const override;
    QStringList deferredIndexes() const override;
    void startWrite() override;
    bool finishWrite() override;

private:
    static QString bandIndex();
    bool writeRows(const std::vector<EncodedRow> &rows);
    // Binds the row's "Bin" values from position FIRST on.
    static void bindBin(GeoStatement *statement, int first, const EncodedRow &row);
    QList<GeoPoint> pointsOf(const QString &condition, const QVector<QVariant> &values) const;
    QList<GeoPoint> binPoints(const QRectF &rect, double factor) const;
    // Hands the BinData text (UTF-8) of each row served for the rectangle at the factor to the
    // reader, in insertion order when asked (sorting them costs more than reading them).
    void readBins(const QRectF &rect, double factor, bool insertionOrder,
                  const std::function<void(const char *text, int size)> &reader) const;
    // Whether the rectangle takes a quarter or more of the points' extent.
    bool coversMuchOfTheFile(const QRectF &rect) const;
    // The points of the bands starting at 0, inside the area when one is given.
    QList<GeoPoint> finestPoints(const QRectF *area) const;
    // Whether BinData was rewritten after "Point" was last written.
    bool pointsFromBin() const;
    bool setPointSource(bool fromBin);
    // Each Point row costs its insert trigger a look-up of "PointSource", as much as the insert
    // itself. A write transaction inserting points drops the triggers of "Point" first and
    // makes them again at its end, with their effect applied once: nobody else sees the table
    // without them, and a rolled-back write brings them back with the rest.
    bool suspendPointTriggers();
    // Inserts the points into "Point" under the current format, in order.
    bool insertPoints(const std::vector<const GeoPoint *> &points);
    // Binds the point's "Point" values from position FIRST on.
    static void bindPoint(GeoStatement *statement, int first, const QVector<int> &codings,
                          const GeoPoint &point, int wordCount);
    // The same points with their words under the new format.
    bool relaidPoints(const QList<GeoPoint> &points, const Relayout &words,
                      QList<GeoPoint> *result);
    // Every Bin row's id and BinData laid out by relaidPoints.
    bool relaidBins(const GeoFormat &format, const Relayout &words,
                    QList<QPair<qint64, QString>> *rows);
    bool writeRelayout(const GeoFormat &format, const Relayout &words);

    std::atomic<bool> m_triggersSuspended { false };
};

#endif // GEOPOINTFILE_H
