#ifndef SSATTRIBUTESTABLEVIEW_H
#define SSATTRIBUTESTABLEVIEW_H

#include "attributesdata.h"
#include "attributesformat.h"
#include "attributesgeometry.h"
#include "attributesparameters.h"
#include "sskeysdata.h"
#include "sskeysformat.h"

#include <QString>
#include <Qt>

class QSqlDatabase;

// What the attributes manager asks of the table that shows its records: the manager hands it
// the open database, the keys, columns, widths and limits, has it refill, refresh a record in
// place and move its current record, and reads back its order and the widths the user dragged.
// The main window's table implements it; the store knows no widget.
class SSAttributesTableView
{
public:
    virtual ~SSAttributesTableView() = default;

    // Not owned; null stops the table's fetching.
    virtual void setDatabase(QSqlDatabase *database) = 0;
    virtual void setKeysFormat(const SSKeysFormat &keysFormat) = 0;
    virtual void setAttributesFormat(const AttributesFormat &format) = 0;
    virtual AttributesFormat format() const = 0;
    virtual void setAttributesGeometry(const AttributesGeometry &geometry) = 0;
    // The geometry with the present widths of the visible columns.
    virtual AttributesGeometry attributesGeometry() = 0;
    // Shared, not owned.
    virtual void setParameters(const AttributesParameters &parameters) = 0;
    // The switches take effect at the next update.
    virtual void setSeparateFiles(bool separateFiles) = 0;
    virtual bool separateFiles() const = 0;
    virtual void setPutDownUnqualified(bool putDownUnqualified) = 0;
    virtual bool putDownUnqualified() const = 0;
    // The column the table is sorted by (empty for none) and its order.
    virtual QString sortColumn() const = 0;
    virtual Qt::SortOrder sortOrder() const = 0;

    // Refetches the records from the first; the active record too when asked.
    virtual void update(bool updateActivatedSeismogram) = 0;
    virtual void clear() = 0;
    // The row that shows the dataset's record takes the values; false when no row shows it.
    virtual bool refreshRecord(const QString &name, int typeId, const SSKeysData &keys,
                               const AttributesData &values) = 0;

    virtual void activateSeismogram(int objId, const SSKeysData &keys) = 0;
    virtual void activateFirstSeismogram() = 0;
    virtual void activatePreviousSeismogram() = 0;
    virtual void activateNextSeismogram() = 0;
    virtual bool canActivatePrevious() const = 0;
    virtual bool canActivateNext() const = 0;
};

#endif // SSATTRIBUTESTABLEVIEW_H
