#ifndef MVNEWBINNINGGRID_H
#define MVNEWBINNINGGRID_H

#include <QPointF>
#include <QSizeF>
#include <QString>

// What adding a binning grid sets on its new map object (and through it on its layer) before the
// object is bound to its project object. Found on the binning-grid object.
class MVNewBinningGrid
{
public:
    virtual ~MVNewBinningGrid();

    // The name shown until the object is bound.
    virtual void setName(const QString &name) = 0;
    virtual void setRowCount(int count) = 0;
    virtual void setColumnCount(int count) = 0;
    virtual void setCellSize(const QSizeF &size) = 0;
    // The grid's corner with the smallest coordinates.
    virtual void setBindingPoint(const QPointF &point) = 0;
};

#endif // MVNEWBINNINGGRID_H
