/*
 * Compares a prepared-statement class with Qt's SQLite driver by writing values through both into
 * one table and asking SQLite which type and value it stored. The Source column labels each row,
 * so a value written one way can be looked up beside the same value written the other way. Further
 * tests cover reading rows, reporting errors, having no connection and caching statements by their
 * text. The fixture opens a named connection to a new database before each test and removes it
 * afterwards.
 */
#include <geonamespace.h>
#include <geostatement.h>
#include <geostatementcache.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// SetUp() adds the connection under this name; db() and TearDown() find it by the name instead of
// keeping a handle.
const QString Connection = QStringLiteral("geostatement-test");

class GeoStatementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        db.setDatabaseName(dir.filePath(QStringLiteral("t.sqlite")));
        ASSERT_TRUE(db.open());
        // V has no declared type, so SQLite converts nothing on insert and typeof() shows what was
        // really bound.
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T(\"Source\" TEXT, \"V\")"));
    }

    // Qt warns if a connection is removed while handles or queries still use it. Those of the
    // tests are locals, gone before this runs.
    void TearDown() override { QSqlDatabase::removeDatabase(Connection); }

    // The false keeps the lookup from opening the connection by itself.
    static QSqlDatabase db() { return QSqlDatabase::database(Connection, false); }

    // How the stored value of each source looks to SQLite.
    static QString stored(const QString &source)
    {
        // Type and SQL literal are joined so that one comparison covers both: the integer 1 gives
        // integer:1, empty text gives text:'' and NULL gives null:NULL.
        QSqlQuery query(db());
        query.prepare(QStringLiteral("SELECT typeof(\"V\") || ':' || quote(\"V\") FROM T "
                                     "WHERE \"Source\" = ?"));
        query.addBindValue(source);
        query.exec();
        return query.next() ? query.value(0).toString() : QStringLiteral("missing");
    }

    QTemporaryDir dir;
};

} // namespace

// Values bound by the statement are stored exactly as the driver stores them (floats as reals,
// which the geo files always asked for).
TEST_F(GeoStatementTest, BindsEveryValueAsTheDriverDoes)
{
    // Covers an invalid variant, null strings, an empty string that is not null, a quote mark, a
    // non-ASCII letter, integers beyond the signed 32-bit range and raw bytes.
    const QList<QVariant> values = { QVariant(),
                                     QVariant(QString()),
                                     QString(),
                                     QStringLiteral("O'Brien \u00e9"),
                                     QStringLiteral(""),
                                     42,
                                     true,
                                     qlonglong(9000000000LL),
                                     uint(4000000000u),
                                     6543210.25,
                                     QByteArray("\x01\x02", 2) };
    {
        GeoStatement statement(db(),
                               QStringLiteral("INSERT INTO T(\"Source\", \"V\") VALUES(?, ?)"));
        ASSERT_TRUE(statement.isValid()) << qPrintable(statement.lastError());
        EXPECT_EQ(statement.parameterCount(), 2);
        QSqlQuery query(db());
        query.prepare(QStringLiteral("INSERT INTO T(\"Source\", \"V\") VALUES(?, ?)"));
        // Both sides reuse one prepared insert for every value, so a binding left over from the
        // round before would show up as a difference.
        for (int i = 0; i < values.size(); ++i) {
            statement.bind(0, QStringLiteral("statement %1").arg(i));
            statement.bind(1, values.at(i));
            ASSERT_TRUE(statement.exec()) << qPrintable(statement.lastError());
            query.bindValue(0, QStringLiteral("driver %1").arg(i));
            query.bindValue(1, values.at(i));
            ASSERT_TRUE(query.exec());
        }
    }
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(stored(QStringLiteral("statement %1").arg(i)),
                  stored(QStringLiteral("driver %1").arg(i)))
            << i;
    GeoStatement floats(db(), QStringLiteral("INSERT INTO T(\"Source\", \"V\") VALUES('f', ?)"));
    // 2.5 has an exact binary form, so widening the float to a double adds no stray digits to the
    // expected text.
    floats.bind(0, 2.5f);
    ASSERT_TRUE(floats.exec());
    EXPECT_EQ(stored(QStringLiteral("f")), QStringLiteral("real:2.5"));
    GeoStatement texts(db(), QStringLiteral("INSERT INTO T(\"Source\", \"V\") VALUES('t', ?)"));
    // bindText() turns a null string into empty text, not into NULL.
    texts.bindText(0, QString());
    ASSERT_TRUE(texts.exec());
    EXPECT_EQ(stored(QStringLiteral("t")), QStringLiteral("text:''"));
}

TEST_F(GeoStatementTest, BindCodedStoresWhatToCodingGives)
{
    // A plain int as the coding lets the table carry 99 beside the named constants.
    struct Case
    {
        QVariant value;
        int coding;
    };
    const QList<Case> cases = {
        { 2.6, GeoNameSpace::Int32Coding },
        { QStringLiteral("12"), GeoNameSpace::Int32Coding },
        { QStringLiteral("abc"), GeoNameSpace::Int32Coding },
        { 0.1, GeoNameSpace::FloatCoding },
        { QStringLiteral("0.1"), GeoNameSpace::DoubleCoding },
        { 7, GeoNameSpace::DoubleCoding },
        { 9000000000.0, GeoNameSpace::Int64Coding },
        { 12, GeoNameSpace::TextCoding },
        { QVariant(), GeoNameSpace::DoubleCoding },
        { 5, 99 },
    };
    GeoStatement statement(db(), QStringLiteral("INSERT INTO T(\"Source\", \"V\") VALUES(?, ?)"));
    // Each value goes in twice: bindCoded() converts while binding, the other row is converted by
    // toCoding() first and then bound. No conversion rule is spelled out here; "abc" as
    // Int32Coding, for instance, only has to come out the same both ways.
    for (int i = 0; i < cases.size(); ++i) {
        statement.bind(0, QStringLiteral("coded %1").arg(i));
        statement.bindCoded(1, cases.at(i).value, cases.at(i).coding);
        ASSERT_TRUE(statement.exec());
        statement.bind(0, QStringLiteral("converted %1").arg(i));
        statement.bind(1, GeoNameSpace::toCoding(cases.at(i).value, cases.at(i).coding));
        ASSERT_TRUE(statement.exec());
    }
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(stored(QStringLiteral("coded %1").arg(i)),
                  stored(QStringLiteral("converted %1").arg(i)))
            << i;
}

TEST_F(GeoStatementTest, ReadsRowsAndReportsErrors)
{
    // One row for each SQLite storage class. The labels a to e let ORDER BY fix the positions
    // checked below.
    QSqlQuery(db()).exec(QStringLiteral(
        "INSERT INTO T VALUES('a', 1), ('b', 2.5), ('c', 'x'), ('d', NULL), ('e', x'00ff')"));
    GeoStatement select(db(), QStringLiteral("SELECT \"V\" FROM T ORDER BY \"Source\""));
    QVariantList values;
    while (select.next())
        values << select.value(0);
    select.reset();
    ASSERT_EQ(values.size(), 5);
    // Even the small value 1 comes back as a 64-bit integer.
    EXPECT_EQ(values.at(0).userType(), QMetaType::LongLong);
    EXPECT_EQ(values.at(0).toLongLong(), 1);
    EXPECT_EQ(values.at(1), QVariant(2.5));
    EXPECT_EQ(values.at(2), QVariant(QStringLiteral("x")));
    EXPECT_TRUE(values.at(3).isNull());
    // The length is given because the first byte is zero, where a length taken from a C string
    // would stop.
    EXPECT_EQ(values.at(4), QVariant(QByteArray("\x00\xff", 2)));
    // The statement runs again from the start after a reset.
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.int64Value(0), 1);
    EXPECT_FALSE(select.isNull(0));
    // Only one of the five rows was read this time, so it is the reset that ends the read before
    // the next table is created.
    select.reset();

    // A text that cannot be prepared fails in the constructor; exec() on such a statement just
    // returns false.
    GeoStatement broken(db(), QStringLiteral("SELECT nothing FROM nowhere"));
    EXPECT_FALSE(broken.isValid());
    EXPECT_FALSE(broken.lastError().isEmpty());
    EXPECT_FALSE(broken.exec());

    QSqlQuery(db()).exec(QStringLiteral("CREATE TABLE U(\"K\" INTEGER UNIQUE)"));
    GeoStatement unique(db(), QStringLiteral("INSERT INTO U VALUES(?)"));
    unique.bind(0, 1);
    EXPECT_TRUE(unique.exec());
    // There is no reset() between these runs. SQLite refuses new bindings on a statement that has
    // run and was not reset, so the class has to see to that itself, after a failed run too.
    unique.bind(0, 1);
    EXPECT_FALSE(unique.exec());
    EXPECT_TRUE(unique.lastError().contains(QStringLiteral("UNIQUE")))
        << qPrintable(unique.lastError());
    // A failed run leaves the statement usable.
    unique.bind(0, 2);
    EXPECT_TRUE(unique.exec());
}

TEST_F(GeoStatementTest, WithoutAnOpenConnectionNothingIsPrepared)
{
    // A default-constructed QSqlDatabase is invalid and has no SQLite handle to prepare on.
    GeoStatement statement(QSqlDatabase(), QStringLiteral("SELECT 1"));
    EXPECT_FALSE(statement.isValid());
    EXPECT_FALSE(statement.next());
}

// A text is prepared once and its statement kept; a text that cannot be prepared gives none
// and says why, and a cleared cache prepares anew.
TEST_F(GeoStatementTest, CacheKeepsOneStatementPerText)
{
    GeoStatementCache cache;
    const QString insert = QStringLiteral("INSERT INTO T VALUES (?, ?)");
    // The pointer is borrowed: the test does not delete it and does not use it after clear().
    GeoStatement *first = cache.statement(db(), insert);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.statement(db(), insert), first);
    EXPECT_NE(cache.statement(db(), QStringLiteral("SELECT \"V\" FROM T")), first);
    QString error;
    EXPECT_EQ(cache.statement(db(), QStringLiteral("SELECT * FROM Missing"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("Missing"))) << qPrintable(error);
    // By now another text has been prepared and one has failed; the first statement must still
    // work at the same address.
    first->bind(0, QStringLiteral("kept"));
    first->bind(1, 1);
    EXPECT_TRUE(first->exec());
    EXPECT_EQ(stored(QStringLiteral("kept")), "integer:1");
    cache.clear();
    // Only non-null is checked, since a newly prepared statement may happen to land at the old
    // address.
    EXPECT_NE(cache.statement(db(), insert), nullptr);
}
