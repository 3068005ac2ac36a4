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
class SSAttributesPageQuery
{
public:
    SSAttributesPageQuery() = default;
    // columns: the selected words in order; ids: the shown datasets (no WHERE clause when
    // empty); sortColumn empty for no sort.
    SSAttributesPageQuery(const QStringList &columns, const QList<int> &ids,
                          const QString &sortColumn, Qt::SortOrder order, bool separateFiles,
                          bool putDownUnqualified);

    bool isEmpty() const { return m_head.isEmpty(); }
    // CREATE INDEX IF NOT EXISTS statements, each with the index's name.
    QList<QPair<QString, QString>> indexes() const { return m_indexes; }
    // The page statement without LIMIT, and with it.
    QString text() const { return m_head + m_tail; }
    QString page(int top, int rows) const;
    QString countText() const;
    // Counts the shown records that order before a record whose order values are bound in the
    // order of orderColumns().
    QString positionText() const;
    // The column of each order term ("ObjId" for the dataset id).
    QStringList orderColumns() const;
    // The values of positionText() from the record's order values.
    static QVariantList positionValues(const QVariantList &orderValues);

private:
    QString m_filter;
    QStringList m_terms;
    QString m_head;
    QString m_tail;
    QList<QPair<QString, QString>> m_indexes;
};

#endif // SSATTRIBUTESPAGEQUERY_H
