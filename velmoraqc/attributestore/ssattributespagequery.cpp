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

// Whether the term orders by a column of Object.
bool isObjectTerm(const Term &term)
{
    return term.expression.startsWith(QLatin1String("Object.")) || isObjectColumn(term.column);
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
    QList<Term> terms;
    QStringList orderExpressions;
    for (const QString &term : qAsConst(m_terms)) {
        terms << split(term);
        orderExpressions << terms.last().expression;
    }
    // The order values ride along with each row: the page's first and last become anchors.
    m_select =
        QStringLiteral("SELECT %1, %2")
            .arg(SSAttributesSql::quotedList(columns), orderExpressions.join(QLatin1String(", ")));
    QList<Term> objectTerms;
    while (objectTerms.size() < terms.size() && isObjectColumn(terms.at(objectTerms.size()).column))
        objectTerms << terms.at(objectTerms.size());
    QList<Term> attributeTerms;
    bool attributesOnly = true;
    for (const Term &term : qAsConst(terms).mid(objectTerms.size())) {
        if (isObjectTerm(term))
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
        m_form = ObjectLed;
        m_from = QStringLiteral("Object CROSS JOIN Attributes ON Attributes.ObjId=Object.ObjId");
    } else if (attributesOnly) {
        // The page's row ids from one covering index, then its rows.
        // The plain sort word's index keeps its name "<word>Index<order>" and holds the tie.
        const QList<Term> named = putDownUnqualified ? terms : terms.mid(0, 1);
        m_indexes << index(QStringLiteral("Attributes"), indexName(QStringLiteral("Attributes"), named),
                           terms, false);
        m_form = RowIds;
        m_from = QStringLiteral("(SELECT Attributes.rowid AS PageRow FROM Attributes");
        m_tail = QStringLiteral(") AS Page CROSS JOIN Attributes ON Attributes.rowid=Page.PageRow "
                                "INNER JOIN Object ON Object.ObjId=Attributes.ObjId ORDER BY ")
            + m_terms.join(QLatin1String(", "));
    } else {
        // Flags before a dataset column: no single index carries it.
        m_from = QStringLiteral("Object") + objectJoin;
    }
}

QString SSAttributesPageQuery::statement(const QString &extra, const QStringList &conditions,
                                         bool reverse, const QString &limit) const
{
    QStringList order;
    for (const QString &text : m_terms) {
        Term term = split(text);
        if (reverse)
            term.direction = term.direction == QLatin1String("ASC") ? QStringLiteral("DESC")
                                                                    : QStringLiteral("ASC");
        order << term.expression + QLatin1Char(' ') + term.direction;
    }
    QStringList where = conditions;
    if (!m_filter.isEmpty())
        where.prepend(m_filter);
    return m_select + extra + QStringLiteral(" FROM ") + m_from
        + (where.isEmpty() ? QString()
                           : QStringLiteral(" WHERE ") + where.join(QLatin1String(" AND ")))
        + QStringLiteral(" ORDER BY ") + order.join(QLatin1String(", ")) + limit + m_tail;
}

QString SSAttributesPageQuery::text() const
{
    return statement(QStringLiteral(", 0, 0, 0"), {}, false, QString());
}

SSAttributesPageQuery::Statement SSAttributesPageQuery::page(int top, int rows, int count) const
{
    return page(top, rows, count, {}, 0);
}

SSAttributesPageQuery::Statement SSAttributesPageQuery::page(int top, int rows, int count,
                                                             const QList<Anchor> &anchors,
                                                             int tag) const
{
    // The cheapest walk: from the first record, back from the last, or from an anchor either
    // way. A record skipped from an anchor is tested against its values: it counts twice.
    top = qMax(top, 0);
    rows = qMax(rows, 0);
    const int last = top + rows - 1;
    const Anchor *from = nullptr;
    bool reverse = false;
    int skip = top;
    if (last < count && count - 1 - last < skip) {
        reverse = true;
        skip = count - 1 - last;
    }
    qint64 cost = skip;
    const auto take = [&](const Anchor *anchor, bool back, int skipped) {
        if (2 * qint64(skipped) >= cost)
            return;
        from = anchor;
        reverse = back;
        skip = skipped;
        cost = 2 * qint64(skipped);
    };
    for (const Anchor &anchor : anchors) {
        if (anchor.values.size() != m_terms.size())
            continue;
        if (top >= anchor.position)
            take(&anchor, false, top - anchor.position);
        if (last <= anchor.position)
            take(&anchor, true, anchor.position - last);
    }
    return walk(top, rows, from, reverse, skip, tag);
}

SSAttributesPageQuery::Statement SSAttributesPageQuery::walk(int top, int rows, const Anchor *from,
                                                             bool reverse, int skip, int tag) const
{
    // The row-id form orders its page forward again; the others hand it over reversed.
    const bool reversedRows = reverse && m_form != RowIds;
    // What changes from page to page is bound, so that the pages of one walk share one text
    // and the query thread compiles it once. The row count stays in the text: SQLite weighs a
    // sort against an index by it.
    Statement s;
    s.values = { top, int(reversedRows), tag };
    QStringList conditions;
    if (from)
        conditions << walkCondition(from->values, reverse, &s.values);
    s.values << skip;
    s.text = statement(QStringLiteral(", ?, ?, ?"), conditions, reverse,
                       QStringLiteral(" LIMIT ?, %1").arg(rows));
    return s;
}

// The records at or after the anchor (at or before it in reverse): within the range SQLite
// seeks to, the records not left behind.
QString SSAttributesPageQuery::walkCondition(const QVariantList &values, bool reverse,
                                             QVariantList *binds) const
{
    const QString bound = rangeBound(values, reverse, binds);
    const QString rest = QStringLiteral("NOT ") + behind(values, reverse, binds);
    return bound.isEmpty() ? rest : bound + QStringLiteral(" AND ") + rest;
}

// A range that holds every record at or after the values (at or before them in reverse), for
// SQLite to seek to in the leading index: the leading terms of one table and one direction.
// Towards NULLs (which order first) a range would leave them out: only columns that hold none.
QString SSAttributesPageQuery::rangeBound(const QVariantList &values, bool reverse,
                                          QVariantList *binds) const
{
    const Term first = split(m_terms.first());
    const bool smallerBehind = (first.direction == QLatin1String("ASC")) != reverse;
    QStringList bound;
    for (int i = 0; i < m_terms.size(); ++i) {
        const Term term = split(m_terms.at(i));
        const bool notNull = isObjectTerm(term) || term.column == QLatin1String("ObjId")
            || term.column == QLatin1String("FileOffset") || (i == 0 && !m_firstNullable);
        if (term.direction != first.direction || isObjectTerm(term) != isObjectTerm(first)
            || values.at(i).isNull() || (!smallerBehind && !notNull))
            break;
        bound << term.expression;
        binds->append(values.at(i));
    }
    if (bound.isEmpty())
        return QString();
    const QString marks = QStringLiteral("?, ").repeated(bound.size());
    return QStringLiteral("(%1) %2 (%3)")
        .arg(bound.join(QLatin1String(", ")),
             smallerBehind ? QStringLiteral(">=") : QStringLiteral("<="),
             marks.left(marks.size() - 2));
}

// The records a walk from the values leaves behind: those before them (after them in
// reverse). Every test gives 0 or 1, never NULL, so that NOT keeps exactly the others.
QString SSAttributesPageQuery::behind(const QVariantList &values, bool reverse,
                                      QVariantList *binds) const
{
    QStringList alternatives;
    QStringList equal;
    for (int i = 0; i < m_terms.size(); ++i) {
        const Term term = split(m_terms.at(i));
        const QVariant &value = values.at(i);
        const QString &e = term.expression;
        const bool smallerBehind = (term.direction == QLatin1String("ASC")) != reverse;
        QString test;
        if (value.isNull())
            test = smallerBehind ? QStringLiteral("0") : e + QStringLiteral(" IS NOT NULL");
        else
            test = smallerBehind ? QStringLiteral("ifnull(%1<?,1)").arg(e)
                                 : QStringLiteral("ifnull(%1>?,0)").arg(e);
        alternatives << QLatin1Char('(') + (equal + QStringList(test)).join(QLatin1String(" AND "))
                + QLatin1Char(')');
        for (int j = 0; j < i; ++j)
            binds->append(values.at(j));
        if (!value.isNull())
            binds->append(value);
        equal << e + QStringLiteral(" IS ?");
    }
    return QLatin1Char('(') + alternatives.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

SSAttributesPageQuery::Statement SSAttributesPageQuery::neighbourCount(const QVariantList &values,
                                                                       bool after, int limit) const
{
    // The records a walk from the values the other way leaves behind, within its range.
    Statement s;
    QStringList conditions;
    if (!m_filter.isEmpty())
        conditions << m_filter;
    const QString bound = rangeBound(values, !after, &s.values);
    if (!bound.isEmpty())
        conditions << bound;
    conditions << behind(values, after, &s.values);
    s.text = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT %3)")
                 .arg(countFrom(), conditions.join(QLatin1String(" AND ")))
                 .arg(qMax(limit, 0));
    return s;
}

QString SSAttributesPageQuery::firstColumnNullText() const
{
    if (m_indexes.isEmpty())
        return QString();
    const Term first = split(m_terms.first());
    return QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1")
        .arg(isObjectTerm(first) ? QStringLiteral("Object") : QStringLiteral("Attributes"),
             first.expression);
}

QString SSAttributesPageQuery::countFrom() const
{
    // The page of an Attributes-led order counts its offset in Attributes alone; so do the
    // count and the position, which then read only the index.
    return m_form == RowIds ? QStringLiteral("Attributes") : QStringLiteral("Object") + objectJoin;
}

QString SSAttributesPageQuery::countText() const
{
    return QStringLiteral("SELECT count(*) FROM ") + countFrom()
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

QString SSAttributesPageQuery::orderValuesText() const
{
    QStringList expressions;
    for (const QString &term : m_terms)
        expressions << split(term).expression;
    return QStringLiteral("SELECT %1 FROM Object").arg(expressions.join(QLatin1String(", ")))
        + objectJoin + QStringLiteral(" WHERE Attributes.ObjId=? AND Attributes.FileOffset=?");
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
