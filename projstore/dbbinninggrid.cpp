/*
 * Carries the geometry of a binning grid between memory, a URL and its database row, and derives
 * the names of the grid's files. Counts and angle travel as plain numbers, while cell size and
 * binding point travel as packed text. Every override runs the DBObject part as well as its own.
 * The setters accept any count; the range is enforced by checkCounts(), which read() calls after
 * loading and write() before storing. A new member has to be added to fill(), writeItems(),
 * readFromUrl(), read() and write() alike.
 */
#include "dbbinninggrid.h"

#include "dburlquery.h"

#include <packnamespace.h>

using namespace PackNameSpace;

DBBinningGrid::DBBinningGrid(DBManager *manager, int objectId)
    : DBObject(manager, objectId)
{ }

DBNameSpace::ObjectType DBBinningGrid::type() const
{
    return DBNameSpace::BinningGrid;
}
int DBBinningGrid::rowCount() const
{
    return m_rowCount;
}
void DBBinningGrid::setRowCount(int count)
{
    // Stored unchecked; a count out of range makes a later write() fail.
    m_rowCount = count;
}
int DBBinningGrid::columnCount() const
{
    return m_columnCount;
}
void DBBinningGrid::setColumnCount(int count)
{
    m_columnCount = count;
}
QSizeF DBBinningGrid::cellSize() const
{
    return m_cellSize;
}
void DBBinningGrid::setCellSize(const QSizeF &size)
{
    m_cellSize = size;
}
QPointF DBBinningGrid::bindingPoint() const
{
    return m_bindingPoint;
}
void DBBinningGrid::setBindingPoint(const QPointF &point)
{
    m_bindingPoint = point;
}
double DBBinningGrid::rotationAngle() const
{
    return m_rotationAngle;
}
void DBBinningGrid::setRotationAngle(double angle)
{
    m_rotationAngle = angle;
}

QString DBBinningGrid::pointFileName() const
{
    // A grid named "north" gives "north.gap". Both parts are passed to one arg() call, so a "%2"
    // inside the name is not taken for a placeholder. The result follows name(), so it changes
    // when the grid is renamed.
    return filePath(QStringLiteral("%1.%2").arg(name(), QStringLiteral("gap")));
}

QString DBBinningGrid::attributesFileName() const
{
    return filePath(QStringLiteral("%1.%2").arg(name(), QStringLiteral("gaa")));
}

QString DBBinningGrid::cacheFileName(const QString &word) const
{
    // Built from the word and not from the grid's name, so each word has a file of its own: "Fold"
    // gives "Fold.gac".
    return filePath(QStringLiteral("%1.%2").arg(word, QStringLiteral("gac")));
}

void DBBinningGrid::fill(DBObject *other)
{
    DBObject::fill(other);
    // An object of another type passes on only its DBObject part, and the grid values here stay.
    if (const DBBinningGrid *grid = dynamic_cast<const DBBinningGrid *>(other)) {
        m_rowCount = grid->m_rowCount;
        m_columnCount = grid->m_columnCount;
        m_cellSize = grid->m_cellSize;
        m_bindingPoint = grid->m_bindingPoint;
        m_rotationAngle = grid->m_rotationAngle;
    }
}

void DBBinningGrid::writeItems(DBUrlQuery::Writer &writer) const
{
    DBObject::writeItems(writer);
    // The keys must match those in readFromUrl().
    writer.add(QStringLiteral("rowCount"), m_rowCount);
    writer.add(QStringLiteral("columnCount"), m_columnCount);
    writer.add(QStringLiteral("cellSize"), packSizeF(m_cellSize));
    writer.add(QStringLiteral("bindingPoint"), packPointF(m_bindingPoint));
    writer.add(QStringLiteral("rotationAngle"), m_rotationAngle);
}

void DBBinningGrid::readFromUrl(const QUrl &url)
{
    DBObject::readFromUrl(url);
    const DBUrlQuery::Reader items(url);
    // Wraps the item in a QVariant for the conversions below, where a text that is no number
    // becomes 0.
    auto item = [&items](const char *key) { return QVariant(items.value(QLatin1String(key))); };
    // The counts are taken as they come, without a range check; write() makes that check before it
    // stores them.
    m_rowCount = item("rowCount").toInt();
    m_columnCount = item("columnCount").toInt();
    m_cellSize = unpackSizeF(item("cellSize").toString());
    m_bindingPoint = unpackPointF(item("bindingPoint").toString());
    m_rotationAngle = item("rotationAngle").toDouble();
}

bool DBBinningGrid::read(QSqlDatabase *database, QString *error)
{
    QVariantList row;
    // If either step fails, the five members stay as they were.
    if (!DBObject::read(database, error)
        || !selectOwnRow(database,
                         { QStringLiteral("RowCount"), QStringLiteral("ColumnCount"),
                           QStringLiteral("CellSize"), QStringLiteral("BindingPoint"),
                           QStringLiteral("RotationAngle") },
                         &row, error))
        return false;
    // The indexes follow the order of the column names in the call above.
    m_rowCount = row.value(0).toInt();
    m_columnCount = row.value(1).toInt();
    m_cellSize = unpackSizeF(row.value(2).toString());
    m_bindingPoint = unpackPointF(row.value(3).toString());
    m_rotationAngle = row.value(4).toDouble();
    // The members are already set at this point, so after a refused count the object holds the
    // values from the row although read() returns false.
    return checkCounts(error);
}

bool DBBinningGrid::checkCounts(QString *error) const
{
    // Both ends are allowed: 0 passes, as for a grid not yet laid out, and so does maximumCount
    // itself, while -1 fails.
    const auto valid = [](int count) { return count >= 0 && count <= maximumCount; };
    if (valid(m_rowCount) && valid(m_columnCount))
        return true;
    // The caller may pass null when it needs only the result.
    if (error)
        *error = QObject::tr("Binning grid '%1' has %L2 rows and %L3 columns: each count must "
                             "lie between 0 and %L4")
                     .arg(name())
                     .arg(m_rowCount)
                     .arg(m_columnCount)
                     .arg(maximumCount);
    return false;
}

bool DBBinningGrid::write(QSqlDatabase *database, QString *error) const
{
    // The check comes first, so a count out of range fails before anything is written, the base
    // part included.
    return checkCounts(error) && DBObject::write(database, error)
        && updateOwnRow(database,
                        { { QStringLiteral("RowCount"), m_rowCount },
                          { QStringLiteral("ColumnCount"), m_columnCount },
                          { QStringLiteral("CellSize"), packSizeF(m_cellSize) },
                          { QStringLiteral("BindingPoint"), packPointF(m_bindingPoint) },
                          { QStringLiteral("RotationAngle"), m_rotationAngle } },
                        error);
}

QString DBBinningGrid::objectInfo() const
{
    // Rounded for reading only: one decimal for cell sizes and angle, three for the binding point.
    // In an English locale a binding point of (1000.5, 2000) shows as "(1,000.500;2,000.000)". The
    // semicolon keeps the coordinates apart where the locale writes decimals with a comma.
    const QString rows = infoRow(QObject::tr("Rows count"), QStringLiteral("%L1").arg(m_rowCount))
        + infoRow(QObject::tr("Columns count"), QStringLiteral("%L1").arg(m_columnCount))
        + infoRow(QObject::tr("Cell sizes"),
                  QObject::tr("width=%L1, height=%L2")
                      .arg(m_cellSize.width(), 0, 'f', 1)
                      .arg(m_cellSize.height(), 0, 'f', 1))
        + infoRow(QObject::tr("Binding point"),
                  QStringLiteral("(%L1;%L2)")
                      .arg(m_bindingPoint.x(), 0, 'f', 3)
                      .arg(m_bindingPoint.y(), 0, 'f', 3))
        + infoRow(QObject::tr("Rotation angle"),
                  QStringLiteral("%L1").arg(m_rotationAngle, 0, 'f', 1));
    return DBObject::objectInfo() + sectionInfo(rows);
}
