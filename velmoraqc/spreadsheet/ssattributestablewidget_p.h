#ifndef SSATTRIBUTESTABLEWIDGET_P_H
#define SSATTRIBUTESTABLEWIDGET_P_H

// The attributes table's private record and what its source files share.

#include "attributesformat.h"
#include "attributesgeometry.h"
#include "attributesparameters.h"
#include "ssattributespagequery.h"
#include "sskeysdata.h"
#include "sskeysformat.h"

#include <hubobjectmanager.h>
#include <pagerepainthold.h>
#include <pagerownumbers.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class QScrollBar;
class QTableWidget;
class QWidget;
class SqlQueryThread;

struct SSAttributesTableWidgetPrivate
{
    SSKeysFormat keysFormat;
    AttributesFormat format;
    AttributesGeometry geometry;
    AttributesParameters parameters;
    bool separateFiles = false;
    bool putDownUnqualified = false;
    SSAttributesPageQuery query;
    // Records of known position in the query's order: the last page's first and last rows and
    // a record just found. A page is walked from the nearest one.
    QList<SSAttributesPageQuery::Anchor> anchors;
    // Each page statement's tag; the last one sent before the query changed: rows of a later
    // tag are of the query's order and may give anchors.
    int pageTag = 0;
    int queryTag = 0;
    // The rows shown, in the table's order.
    QList<QVector<QVariant>> pageRows;
    int recordCount = 0;
    int shownTopRecord = 0;
    bool keepSelection = true;
    int hiddenCurrentRow = 0;
    int hiddenCurrentColumn = -1;
    QList<QPair<int, int>> hiddenSelection;
    int activatedObjectId = -1;
    SSKeysData activatedKeys;
    bool activateAfterFill = false;
    SqlQueryThread *queryThread = nullptr;
    QTableWidget *table = nullptr;
    QScrollBar *pager = nullptr;
    QWidget *pagerSpacer = nullptr;
    // The shown datasets of the last update, for the record position.
    QList<int> shownIds;
    // Why the last count failed; shown until the next update.
    QString countError;
    int pendingPages = 0;
    std::unique_ptr<PageRepaintHold> repaintHold;
    std::unique_ptr<PageRowNumbers> rowNumbers;
    // A header click changes the order only: the count of the same filter stands.
    bool orderOnly = false;
    QString countedFilter;
    // The columns that name a record (dataset name, type, keys), -1 when absent; found again
    // when the format or the keys change, not for every refreshed row.
    int nameColumn = -1;
    int typeColumn = -1;
    QList<int> keyColumns;

    void findRecordColumns()
    {
        nameColumn = format.index(QStringLiteral("ObjName"));
        typeColumn = format.index(QStringLiteral("TypeId"));
        keyColumns.clear();
        for (const AttributeWord &word : qAsConst(keysFormat))
            keyColumns << format.index(word.name());
    }
};

namespace {

inline HubObjectManager *objectManager()
{
    return HubObjectManager::instance(QString());
}

} // namespace

#endif // SSATTRIBUTESTABLEWIDGET_P_H
