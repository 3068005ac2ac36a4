#ifndef DBBINNINGGRID_H
#define DBBINNINGGRID_H

#include "dbobject.h"

#include <QPointF>
#include <QSizeF>

// A rotated grid of CDP bins.
class PROJSTORE_EXPORT DBBinningGrid : public DBObject
{
public:
    DBNameSpace::ObjectType type() const override;
    QString objectInfo() const override;
    void fill(DBObject *other) override;
    void readFromUrl(const QUrl &url) override;

    // The most rows or columns a grid has, as its settings page offers. A stored count outside
    // 0..maximumCount (0: a record just made, its geometry not yet stored) marks a damaged
    // record: it is neither read nor written, for a painted grid walks its rows.
    static constexpr int maximumCount = 1000000;

    int rowCount() const;
    void setRowCount(int count);
    int columnCount() const;
    void setColumnCount(int count);
    QSizeF cellSize() const;
    void setCellSize(const QSizeF &size);
    QPointF bindingPoint() const;
    void setBindingPoint(const QPointF &point);
    double rotationAngle() const;
    void setRotationAngle(double angle);

    QString pointFileName() const;
    QString attributesFileName() const;
    // One cache file per attribute word, named after the word (not the grid).
    QString cacheFileName(const QString &word) const;

protected:
    void writeItems(DBUrlQuery::Writer &writer) const override;
    DBBinningGrid(DBManager *manager, int objectId);
    bool read(QSqlDatabase *database, QString *error) override;
    bool write(QSqlDatabase *database, QString *error) const override;

private:
    friend class DBManagerImplementation;

    // False, with the reason, for counts outside 0..maximumCount.
    bool checkCounts(QString *error) const;

    int m_rowCount = 0;
    int m_columnCount = 0;
    QSizeF m_cellSize; // invalid (-1, -1) until set
    QPointF m_bindingPoint;
    double m_rotationAngle = 0.0;
};

#endif // DBBINNINGGRID_H
