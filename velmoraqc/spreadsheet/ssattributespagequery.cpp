#include "ssattributespagequery.h"

#include "ssattributesmanager.h"
#include "ssattributessql.h"

using SSAttributesSql::isObjectColumn;
using SSAttributesSql::quote;

namespace {

const QString objectJoin = QStringLiteral(" INNER JOIN Attributes ON Attributes.ObjId=Object.ObjId");

// An order term split into its expression, its column and its direction.
struct Term
{
    QString expression;
    QString column;
    QString direction;
};

Term split(const QString &term)
{
    Term t;
    const int space = term.lastIndexOf(QLatin1Char(' '));
    t.expression = term.left(space);
    t.direction = term.mid(space + 1);
    QString column = t.expression.mid(t.expression.indexOf(QLatin1Char('.')) + 1);
    if (t.expression.startsWith(QLatin1Char('"'))) {
        column = t.expression.mid(1, t.expression.size() - 2);
        column.replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    t.column = column;
    return t;
}

QString indexName(const QString &table, const QList<Term> &terms)
{
    // A single sort word keeps the name "<word>Index<order>".
    if (terms.size() == 1)
        return terms.first().column + QStringLiteral("Index") + terms.first().direction;
    QString name = table;
    for (const Term &term : terms)
        name += term.column + term.direction;
    return name + QStringLiteral("Index");
}

QPair<QString, QString> index(const QString &table, const QString &name, const QList<Term> &terms,
                              bool unique)
{
    QStringList columns;
    for (const Term &term : terms)
        columns << quote(term.column) + QLatin1Char(' ') + term.direction;
    return qMakePair(name,
                     QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                         .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quote(name), table,
                              columns.join(QLatin1String(", "))));
}

} // namespace

SSAttributesPageQuery::SSAttributesPageQuery(const QStringList &columns, const QList<int> &ids,
                                             const QString &sortColumn, Qt::SortOrder order,
                                             bool separateFiles, bool putDownUnqualified)
    : m_terms(SSAttributesManager::orderTerms(sortColumn, order, separateFiles,
                                              putDownUnqualified))
{
    if (!ids.isEmpty())
        m_filter = SSAttributesManager::objectIdFilter(QStringLiteral("Attributes.ObjId"), ids);
    const QString where = m_filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_filter;
    const QString orderBy = QStringLiteral(" ORDER BY ") + m_terms.join(QLatin1String(", "));
    const QString select =
        QStringLiteral("SELECT %1 FROM ").arg(SSAttributesSql::quotedList(columns));

    QList<Term> terms;
    for (const QString &term : qAsConst(m_terms))
        terms << split(term);
    QList<Term> objectTerms;
    while (objectTerms.size() < terms.size() && isObjectColumn(terms.at(objectTerms.size()).column))
        objectTerms << terms.at(objectTerms.size());
    QList<Term> attributeTerms;
    bool attributesOnly = true;
    for (const Term &term : qAsConst(terms).mid(objectTerms.size())) {
        if (term.expression.startsWith(QLatin1String("Object.")) || isObjectColumn(term.column))
            attributesOnly = false;
        else if (term.column != QLatin1String("ObjId"))
            attributeTerms << term;
    }

    if (!objectTerms.isEmpty()) {
        // Object in order as the outer loop, each dataset's records through an index on the
        // dataset id and the rest of the order.
        // Both name and type: unique, so SQLite knows each entry is one dataset.
        const bool unique = objectTerms.size() == 2;
        const QList<Term> datasetTerms =
            QList<Term> { { QString(), QStringLiteral("ObjId"), QStringLiteral("ASC") } }
            + attributeTerms;
        m_indexes << index(QStringLiteral("Object"), indexName(QStringLiteral("Object"), objectTerms),
                           objectTerms, unique)
                  << index(QStringLiteral("Attributes"),
                           indexName(QStringLiteral("Attributes"), datasetTerms), datasetTerms,
                           false);
        m_head = select + QStringLiteral("Object CROSS JOIN Attributes ON Attributes.ObjId=Object.ObjId")
            + where + orderBy;
    } else if (attributesOnly) {
        // The page's row ids from one covering index, then its rows.
        // The plain sort word's index keeps its name "<word>Index<order>" and holds the tie.
        const QList<Term> named = putDownUnqualified ? terms : terms.mid(0, 1);
        m_indexes << index(QStringLiteral("Attributes"), indexName(QStringLiteral("Attributes"), named),
                           terms, false);
        m_head = select
            + QStringLiteral("(SELECT Attributes.rowid AS PageRow FROM Attributes") + where
            + orderBy;
        m_tail = QStringLiteral(") AS Page CROSS JOIN Attributes ON Attributes.rowid=Page.PageRow "
                                "INNER JOIN Object ON Object.ObjId=Attributes.ObjId")
            + orderBy;
    } else {
        // Flags before a dataset column: no single index carries it.
        m_head = select + QStringLiteral("Object") + objectJoin + where + orderBy;
    }
}

QString SSAttributesPageQuery::page(int top, int rows) const
{
    return m_head + QStringLiteral(" LIMIT %1, %2").arg(qMax(top, 0)).arg(qMax(rows, 0)) + m_tail;
}

QString SSAttributesPageQuery::countText() const
{
    // The page of an Attributes-led order counts its offset in Attributes alone; so do the
    // count and the position, which then read only the index.
    const QString from = m_tail.isEmpty() ? QStringLiteral("Object") + objectJoin
                                          : QStringLiteral("Attributes");
    return QStringLiteral("SELECT count(*) FROM ") + from
        + (m_filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_filter);
}

QString SSAttributesPageQuery::positionText() const
{
    // Lexicographic: the first differing term decides, in its own direction.
    QStringList alternatives;
    QStringList equal;
    for (const QString &text : m_terms) {
        const Term term = split(text);
        const QString before = term.direction == QLatin1String("DESC") ? QStringLiteral(">")
                                                                        : QStringLiteral("<");
        alternatives << QLatin1Char('(') + (equal + QStringList(term.expression + before + QLatin1Char('?'))).join(QLatin1String(" AND ")) + QLatin1Char(')');
        equal << term.expression + QStringLiteral("=?");
    }
    // The first term's bound alone, redundant, lets SQLite read only that part of the index.
    const Term first = split(m_terms.first());
    const QString bound = first.expression
        + (first.direction == QLatin1String("DESC") ? QStringLiteral(">=?") : QStringLiteral("<=?"));
    return countText() + (m_filter.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
        + bound + QStringLiteral(" AND (") + alternatives.join(QLatin1String(" OR "))
        + QLatin1Char(')');
}

QStringList SSAttributesPageQuery::orderColumns() const
{
    QStringList columns;
    for (const QString &term : m_terms)
        columns << split(term).column;
    return columns;
}

QVariantList SSAttributesPageQuery::positionValues(const QVariantList &orderValues)
{
    QVariantList values = orderValues.mid(0, 1);
    for (int i = 0; i < orderValues.size(); ++i)
        values << orderValues.mid(0, i + 1);
    return values;
}
