// The level-of-detail records of fixed surveys against a digest of what the writer gave before
// it grouped cells by sorting: the cell order in the file changed (it followed a hash before),
// so the records are compared in an order of their own.

#include <hubpointlevelswriter.h>

#include <geopointfile.h>

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const double CellSize = 50.0;

// A small generator of its own, so the fixture is the same with any standard library.
class Sequence
{
public:
    explicit Sequence(quint32 seed)
        : m_state(seed)
    { }
    quint32 next(quint32 bound)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % bound;
    }

private:
    quint32 m_state;
};

GeoFormat fixtureFormat()
{
    return { GeoWord("Line", "Line", GeoNameSpace::Int32Coding),
             GeoWord("Depth", "Depth", GeoNameSpace::DoubleCoding),
             GeoWord("Code", "Code", GeoNameSpace::TextCoding),
             GeoWord("Static", "Static", GeoNameSpace::FloatCoding) };
}

// Points in map order (x, then y, ties in reading order) over WIDTH x HEIGHT metres: cells of
// one to nine points, shared coordinates, nulls, and texts that need escaping.
QList<GeoPoint> fixturePoints(quint32 seed, int count, int width, int height)
{
    Sequence random(seed);
    QList<GeoPoint> points;
    for (int i = 0; i < count; ++i) {
        const double x = 500000.0 + random.next(quint32(width) * 8) / 8.0;
        const double y = 6500000.0 + random.next(quint32(height) * 4) / 4.0;
        const int copies = random.next(4) == 0 ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            GeoPoint point(QPointF(x, y));
            point.setWordCount(4);
            point.setWordValue(0, int(random.next(5000)) - 100);
            if (random.next(7) != 0)
                point.setWordValue(1, random.next(1000000) / 1024.0 - 3.3);
            point.setWordValue(2,
                               QStringLiteral("c%1%2")
                                   .arg(random.next(100))
                                   .arg(QLatin1String(random.next(5) == 0 ? ",;%" : "")));
            point.setWordValue(3, float(random.next(100000) / 7.0));
            points.append(point);
        }
    }
    std::stable_sort(points.begin(), points.end(), [](const GeoPoint &a, const GeoPoint &b) {
        return a.coordinate().x() < b.coordinate().x()
            || (a.coordinate().x() == b.coordinate().x()
                && a.coordinate().y() < b.coordinate().y());
    });
    return points;
}

QString number(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("null") : QString::number(value.toDouble(), 'g', 17);
}

// "Bin" rows ordered by rectangle and band, then "Point" rows ordered by cell, each cell's rows
// in the order they were written.
QByteArray canonicalDump(GeoPointFile *file, const QRectF &bounds)
{
    QStringList lines;
    QSqlQuery bins(*file->database());
    EXPECT_TRUE(bins.exec("SELECT \"MinX\", \"MinY\", \"MaxX\", \"MaxY\", \"MinFactor\", "
                          "\"MaxFactor\", \"BinData\" FROM \"Bin\" ORDER BY \"MinX\", "
                          "\"MinY\", \"MinFactor\""));
    while (bins.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i)
            fields << number(bins.value(i));
        lines << fields.join(' ') + ' ' + bins.value(6).toString();
    }
    struct Row
    {
        qint64 cell;
        QString text;
    };
    QVector<Row> rows;
    QSqlQuery points(*file->database());
    EXPECT_TRUE(points.exec("SELECT * FROM \"Point\" ORDER BY rowid"));
    while (points.next()) {
        const auto column = qint64((points.value(0).toDouble() - bounds.left()) / CellSize);
        const auto row = qint64((points.value(1).toDouble() - bounds.top()) / CellSize);
        QStringList fields;
        for (int i = 0; i < points.record().count(); ++i)
            fields << (points.value(i).type() == QVariant::String ? points.value(i).toString()
                                                                  : number(points.value(i)));
        rows.append({ column << 32 | row, fields.join(' ') });
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.cell < b.cell; });
    for (const Row &row : rows)
        lines << row.text;
    return lines.join('\n').toUtf8();
}

} // namespace

TEST(SpsLevelRecords, SameRecordsAsTheHashedWriter)
{
    struct Case
    {
        const char *what;
        quint32 seed;
        int count, width, height;
        const char *digest;
    };
    const Case cases[] = {
        { "dense square", 7, 6000, 1000, 1000,
          "ab31bc0b2aedbc2ebcd3829057f9447bd6f80c041c65991b9bbf25899a47f65e" },
        { "sparse strip", 11, 900, 20000, 400,
          "e536dface4fe1bacf8020e4f1bfffe50908fced2052ca23d7b1cfc079354ab25" },
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        GeoPointFile file(dir.filePath("points.r"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.setFormat(fixtureFormat()));
        const QList<GeoPoint> points = fixturePoints(c.seed, c.count, c.width, c.height);
        HubPointLevelsWriter writer(CellSize);
        ASSERT_EQ(writer.write(&file, points), HubPointLevelsWriter::Written) << c.what;
        const QByteArray dump = canonicalDump(&file, HubPointLevelsWriter::boundingRect(points));
        EXPECT_EQ(QCryptographicHash::hash(dump, QCryptographicHash::Sha256).toHex().toStdString(),
                  c.digest)
            << c.what;
    }
}
