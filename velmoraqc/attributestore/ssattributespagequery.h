#ifndef SSATTRIBUTESPAGEQUERY_H
#define SSATTRIBUTESPAGEQUERY_H

#include <QList>
#include <QStringList>
#include <QVariantList>

// The statements of the attributes table for one view: the page statement, the record count,
// the record position and the indexes that let SQLite page through the order without sorting
// the records. The order is the manager's (SSAttributesManager::orderTerms), total; the shown
// datasets are an id filter. Orders led by Attributes columns read the page's row ids from one
// covering index first; orders led by Object columns walk Object in order and each dataset's
// records through an Attributes index.
// A page is walked from the nearest record of known position (an anchor: a record shown
// before, or either end) by its order values, forward or in reverse, so that no page skips
// more records than lie between it and the nearest anchor; an OFFSET counted from the first
// record would walk every record before the page.
class SSAttributesPageQuery
{
public:
    // A record at a known position of the order, with its values of orderColumns().
    struct Anchor
    {
        int position = 0;
        QVariantList values;
    };
    // A statement with its values to bind in order.
    struct Statement
    {
        QString text;
        QVariantList values;
    };

    SSAttributesPageQuery() = default;
    // columns: the selected words in order; ids: the shown datasets (no WHERE clause when
    // empty); sortColumn empty for no sort.
    SSAttributesPageQuery(const QStringList &columns, const QList<int> &ids,
                          const QString &sortColumn, Qt::SortOrder order, bool separateFiles,
                          bool putDownUnqualified);

    bool isEmpty() const { return m_select.isEmpty(); }
    // CREATE INDEX IF NOT EXISTS statements, each with the index's name.
    QList<QPair<QString, QString>> indexes() const { return m_indexes; }
    // The page statement without LIMIT.
    QString text() const;
    // The rows from top on, walked from the nearer end of the count records.
    Statement page(int top, int rows, int count) const;
    // The same rows walked from the nearest of the ends and the anchors. Each row holds the
    // columns, then its order values, then top, then 1 when the rows come in reverse order
    // (0 otherwise), then tag. The pages of one walk differ in their values only.
    Statement page(int top, int rows, int count, const QList<Anchor> &anchors, int tag) const;
    // Whether the first order column may hold NULL: a walk towards NULLs then cannot bound
    // that column. Unknown counts as may.
    void setFirstColumnNullable(bool nullable) { m_firstNullable = nullable; }
    // A row when a record's first order column is NULL; empty where no index leads with it.
    QString firstColumnNullText() const;
    QString countText() const;
    // Counts the shown records that order before a record whose order values are bound in the
    // order of orderColumns().
    QString positionText() const;
    // The order values of the record whose dataset id and file offset are bound.
    QString orderValuesText() const;
    // The column of each order term ("ObjId" for the dataset id).
    QStringList orderColumns() const;
    // Counts the shown records that order before (after) a record of these order values, up to
    // limit.
    Statement neighbourCount(const QVariantList &values, bool after, int limit) const;
    // The values of positionText() from the record's order values.
    static QVariantList positionValues(const QVariantList &orderValues);

private:
    enum Form { RowIds, ObjectLed, Joined };
    QString statement(const QString &extra, const QStringList &conditions, bool reverse,
                      const QString &limit) const;
    Statement walk(int top, int rows, const Anchor *from, bool reverse, int skip, int tag) const;
    QString walkCondition(const QVariantList &values, bool reverse, QVariantList *binds) const;
    QString rangeBound(const QVariantList &values, bool reverse, QVariantList *binds) const;
    QString behind(const QVariantList &values, bool reverse, QVariantList *binds) const;
    QString countFrom() const;

    Form m_form = Joined;
    bool m_firstNullable = true;
    QString m_select;
    QString m_from;
    QString m_filter;
    QStringList m_terms;
    QString m_tail;
    QList<QPair<QString, QString>> m_indexes;
};

#endif // SSATTRIBUTESPAGEQUERY_H
