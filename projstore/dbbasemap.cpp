/*
 * Carries a basemap's rectangle and two point lists between memory, a URL and the object's
 * database row. In the URL and in the row each of the three is one packed text, made and read back
 * by the PackNameSpace functions. Every override runs the DBObject part first and then adds its
 * own. The setters change only the object in memory; write() brings the values to the database. A
 * new member has to be added to fill(), writeItems(), readFromUrl(), read() and write() alike.
 */
#include "dbbasemap.h"

#include "dburlquery.h"

#include <packnamespace.h>

#include <QStringList>

using namespace PackNameSpace;

namespace {

// For display only. Coordinates are parted by a semicolon because the decimal sign of the locale
// may be a comma. In an English locale (1, 2) and (3.5, 4) give "(1.00;2.00), (3.50;4.00)"; an
// empty list gives an empty text.
QString pointsText(const QVector<QPointF> &points)
{
    QStringList texts;
    for (const QPointF &p : points)
        texts << QStringLiteral("(%L1;%L2)").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
    return texts.join(QLatin1String(", "));
}

} // namespace

DBBasemap::DBBasemap(DBManager *manager, int objectId)
    : DBObject(manager, objectId)
{ }

DBNameSpace::ObjectType DBBasemap::type() const
{
    return DBNameSpace::Basemap;
}
QRectF DBBasemap::initRect() const
{
    return m_initRect;
}
void DBBasemap::setInitRect(const QRectF &rect)
{
    m_initRect = rect;
}
QVector<QPointF> DBBasemap::vertexes() const
{
    return m_vertexes;
}
void DBBasemap::setVertexes(const QVector<QPointF> &vertexes)
{
    m_vertexes = vertexes;
}
QVector<QPointF> DBBasemap::anchorPoints() const
{
    return m_anchorPoints;
}
void DBBasemap::setAnchorPoints(const QVector<QPointF> &points)
{
    m_anchorPoints = points;
}
QString DBBasemap::fileName() const
{
    return filePath(name());
}

void DBBasemap::fill(DBObject *other)
{
    DBObject::fill(other);
    // An object of another type passes on only its DBObject part, and the three members here keep
    // their values.
    if (const DBBasemap *basemap = dynamic_cast<const DBBasemap *>(other)) {
        m_initRect = basemap->m_initRect;
        m_vertexes = basemap->m_vertexes;
        m_anchorPoints = basemap->m_anchorPoints;
    }
}

void DBBasemap::writeItems(DBUrlQuery::Writer &writer) const
{
    DBObject::writeItems(writer);
    // The keys must match those in readFromUrl(), or the value is lost on the way.
    writer.add(QStringLiteral("initRect"), packRectF(m_initRect));
    writer.add(QStringLiteral("vertexes"), packPolygonF(QPolygonF(m_vertexes)));
    writer.add(QStringLiteral("anchorPoints"), packPolygonF(QPolygonF(m_anchorPoints)));
}

void DBBasemap::readFromUrl(const QUrl &url)
{
    DBObject::readFromUrl(url);
    m_initRect = unpackRectF(DBUrlQuery::itemValue(url, QStringLiteral("initRect")));
    m_vertexes = unpackPolygonF(DBUrlQuery::itemValue(url, QStringLiteral("vertexes")));
    m_anchorPoints = unpackPolygonF(DBUrlQuery::itemValue(url, QStringLiteral("anchorPoints")));
}

bool DBBasemap::read(QSqlDatabase *database, QString *error)
{
    QVariantList row;
    // The own columns are selected only after the base part was read. If either step fails, the
    // three members stay as they were.
    if (!DBObject::read(database, error)
        || !selectOwnRow(database,
                         { QStringLiteral("InitRect"), QStringLiteral("Vertexes"),
                           QStringLiteral("AnchorPoints") },
                         &row, error))
        return false;
    // The indexes follow the order of the column names in the call above.
    m_initRect = unpackRectF(row.value(0).toString());
    m_vertexes = unpackPolygonF(row.value(1).toString());
    m_anchorPoints = unpackPolygonF(row.value(2).toString());
    return true;
}

bool DBBasemap::write(QSqlDatabase *database, QString *error) const
{
    // A failed base write stops here, before the own columns are updated.
    return DBObject::write(database, error)
        && updateOwnRow(
               database,
               { { QStringLiteral("InitRect"), packRectF(m_initRect) },
                 { QStringLiteral("Vertexes"), packPolygonF(QPolygonF(m_vertexes)) },
                 { QStringLiteral("AnchorPoints"), packPolygonF(QPolygonF(m_anchorPoints)) } },
               error);
}

QString DBBasemap::objectInfo() const
{
    const QString rect = QObject::tr("(%L1;%L2), width=%L3, height=%L4")
                             .arg(m_initRect.x(), 0, 'f', 2)
                             .arg(m_initRect.y(), 0, 'f', 2)
                             .arg(m_initRect.width(), 0, 'f', 2)
                             .arg(m_initRect.height(), 0, 'f', 2);
    const QString rows = infoRow(QObject::tr("Init rect"), rect)
        + infoRow(QObject::tr("Vertexes"), pointsText(m_vertexes))
        + infoRow(QObject::tr("Anchor points"), pointsText(m_anchorPoints));
    // The own section follows the base text, with numbers in the user's locale and rounded to two
    // decimals.
    return DBObject::objectInfo() + sectionInfo(rows);
}
