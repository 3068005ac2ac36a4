#include "attributesordercases.h"
#include "ssattributespagequery.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>

using namespace AttributesNameSpace;

namespace {

const QString amplitude = toString(AmplitudeAttribute);
const QString userMark = toString(UserUnqualifiedAttribute);
const QString flag = toString(UnqualifiedAttribute);

// The shown columns of each row, without the order values and page marks that follow them.
const QStringList columns = { QStringLiteral("ObjName"), QStringLiteral("TypeId"),
                              QStringLiteral("FFID"), QStringLiteral("FileOffset") };

using Rows = QList<QVariantList>;

// A database of the store's two tables whose columns allow NULL: a line and a survey of one
// name, equal amplitudes across datasets and within one, NULL amplitudes and marks; dataset 4
// is not shown.
class PageQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pages"));
        database.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(database.open());
        run(QStringLiteral("CREATE TABLE Object (ObjId INTEGER, ObjName TEXT, TypeId INTEGER)"));
        run(QStringLiteral("CREATE TABLE Attributes (ObjId INTEGER, FileOffset INTEGER, FFID "
                           "INTEGER, \"%1\" REAL, \"%2\" INTEGER, \"%3\" INTEGER)")
                .arg(amplitude, userMark, flag));
        const struct
        {
            int id;
            const char *name;
            int type;
            int records;
        } datasets[] = { { 1, "Alpha", 4, 9 },
                         { 2, "Alpha", 3, 8 },
                         { 3, "Beta", 4, 7 },
                         { 4, "Gamma", 3, 6 },
                         { 5, "Delta", 3, 5 } };
        for (const auto &d : datasets) {
            run(QStringLiteral("INSERT INTO Object VALUES (%1, '%2', %3)")
                    .arg(d.id)
                    .arg(d.name)
                    .arg(d.type));
            for (int f = 1; f <= d.records; ++f) {
                const QString value = (f + d.id) % 5 == 0 ? QStringLiteral("NULL")
                                                          : QString::number((f * d.id) % 4 / 2.0);
                const QString mark =
                    f % 4 == 0 ? QStringLiteral("NULL") : QString::number(f % 3 == 1);
                run(QStringLiteral("INSERT INTO Attributes VALUES (%1, %2, %3, %4, %5, %6)")
                        .arg(d.id)
                        .arg((d.records - f) * 100) // file order against key order
                        .arg(f)
                        .arg(value, mark)
                        .arg(f % 2));
            }
        }
    }

    void TearDown() override
    {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("pages"));
    }

    void run(const QString &sql)
    {
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec(sql)) << qPrintable(sql);
    }

    Rows select(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(database);
        EXPECT_TRUE(query.prepare(sql)) << qPrintable(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        EXPECT_TRUE(query.exec()) << qPrintable(sql);
        Rows rows;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            rows << row;
        }
        return rows;
    }

    QSqlDatabase database;
    const QList<int> shown = { 1, 2, 3, 5 };
};

// The shown columns of rows in the table's order: reversed rows turned round.
Rows shownRows(Rows rows)
{
    if (!rows.isEmpty() && rows.first().at(rows.first().size() - 2).toInt() == 1)
        std::reverse(rows.begin(), rows.end());
    for (QVariantList &row : rows)
        row = row.mid(0, columns.size());
    return rows;
}

} // namespace

// Every page of 4 rows walked from each record as anchor, forward or back, and from either
// end holds the rows of the whole order at its place, and each record's neighbours count its
// place from either end, for every order the table offers.
TEST_F(PageQueryTest, PagesWalkedFromAnchorsAreTheRowsAtTheirPlaceInTheOrder)
{
    const int rows = 4;
    for (const OrderCase &c : orderCases()) {
        SSAttributesPageQuery query(columns, shown, c.word, c.order, c.separate, c.putDown);
        SCOPED_TRACE(qPrintable(query.text()));
        for (const auto &index : query.indexes())
            run(index.second);
        const Rows all = select(query.text());
        ASSERT_EQ(all.size(), 29);
        const Rows expected = shownRows(all);
        const int count = all.size();
        const int terms = query.orderColumns().size();
        const int width = all.first().size();
        // Told that the first order column holds no NULL only where the check finds none, as
        // the table tells it.
        const QString nulls = query.firstColumnNullText();
        for (bool nullable : { true, false }) {
            if (!nullable && (nulls.isEmpty() || !select(nulls).isEmpty()))
                continue;
            query.setFirstColumnNullable(nullable);
            for (int top = 0; top + rows <= count; ++top) {
                const SSAttributesPageQuery::Statement fromEnd = query.page(top, rows, count);
                ASSERT_EQ(shownRows(select(fromEnd.text, fromEnd.values)), expected.mid(top, rows))
                    << "top " << top;
                for (int a = 0; a < count; ++a) {
                    const SSAttributesPageQuery::Anchor anchor {
                        a, all.at(a).mid(width - 3 - terms, terms)
                    };
                    const SSAttributesPageQuery::Statement page =
                        query.page(top, rows, count, { anchor }, 7);
                    const Rows got = select(page.text, page.values);
                    ASSERT_EQ(shownRows(got), expected.mid(top, rows))
                        << "top " << top << " anchor " << a;
                    EXPECT_EQ(got.first().at(width - 3).toInt(), top);
                    EXPECT_EQ(got.first().at(width - 1).toInt(), 7);
                }
            }
        }
        // Each record's neighbours, counted either way and up to a limit.
        for (int a = 0; a < count; ++a) {
            const QVariantList values = all.at(a).mid(width - 3 - terms, terms);
            const auto neighbours = [&](bool after, int limit) {
                const SSAttributesPageQuery::Statement s =
                    query.neighbourCount(values, after, limit);
                return select(s.text, s.values).value(0).value(0).toInt();
            };
            EXPECT_EQ(neighbours(false, count), a);
            EXPECT_EQ(neighbours(true, count), count - 1 - a);
            EXPECT_EQ(neighbours(false, 10), qMin(a, 10));
        }
        for (const auto &index : query.indexes())
            run(QStringLiteral("DROP INDEX \"%1\"").arg(index.first));
    }
}
// A page far from the first record is walked from the nearer end or anchor, not counted off
// from the first record.
TEST_F(PageQueryTest, APageIsWalkedFromTheNearestAnchor)
{
    SSAttributesPageQuery query(columns, shown, amplitude, Qt::AscendingOrder, false, false);
    query.setFirstColumnNullable(false);
    const QVariantList values = { 0.5, 3, 200 };
    const struct
    {
        int top;
        QList<SSAttributesPageQuery::Anchor> anchors;
        int skip;
        bool anchored;
    } cases[] = {
        { 2, {}, 2, false }, // the first record is nearest
        { 25, {}, 0, false }, // the last one, in reverse
        { 12, { { 10, values } }, 2, true }, // forward from 10
        { 12, { { 17, values } }, 2, true }, // back from 17
        { 3, { { 17, values } }, 3, false }, // the first is nearer
        { 8, { { 2, values } }, 8, false }, // not by half: tests cost
    };
    for (const auto &c : cases) {
        const SSAttributesPageQuery::Statement page = query.page(c.top, 4, 29, c.anchors, 1);
        EXPECT_TRUE(page.text.contains(QStringLiteral("LIMIT ?, 4"))) << qPrintable(page.text);
        EXPECT_EQ(page.values.last().toInt(), c.skip) << qPrintable(page.text);
        // Besides the page's top, direction, tag and skip: the anchor's values.
        EXPECT_EQ(page.values.size() > 4, c.anchored) << qPrintable(page.text);
    }
}

// The pages of one walk share one text, so that the query thread compiles it once: what
// changes from page to page is bound.
TEST_F(PageQueryTest, ThePagesOfOneWalkDifferInTheirValuesOnly)
{
    SSAttributesPageQuery query(columns, shown, amplitude, Qt::AscendingOrder, false, false);
    query.setFirstColumnNullable(false);
    const QVariantList values = { 0.5, 3, 200 };
    const QVariantList later = { 1.0, 1, 100 };
    const struct
    {
        const char *walk;
        int tops[2];
        QList<SSAttributesPageQuery::Anchor> anchors[2];
    } cases[] = {
        { "from the first record", { 1, 5 }, {} },
        { "back from the last record", { 24, 20 }, {} },
        { "forward from a record", { 12, 14 }, { { { 10, values } }, { { 13, later } } } },
        { "back from a record", { 12, 9 }, { { { 17, values } }, { { 14, later } } } },
    };
    for (const auto &c : cases) {
        const SSAttributesPageQuery::Statement first = query.page(c.tops[0], 4, 29, c.anchors[0], 1);
        const SSAttributesPageQuery::Statement second =
            query.page(c.tops[1], 4, 29, c.anchors[1], 2);
        EXPECT_EQ(first.text, second.text) << c.walk;
        EXPECT_NE(first.values, second.values) << c.walk;
    }
}
