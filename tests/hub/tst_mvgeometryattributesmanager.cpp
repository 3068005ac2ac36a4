/*
 * Tests the geometry attributes store through its file: opening loads a word format and a
 * parameter list, closing writes them to the tables Format and Parameters. Edits go in through
 * setFormat() and setParameters() and are checked either by reopening the file or by reading its
 * tables over a separate connection. The store is a single shared object that outlives a close, so
 * the tests also check that one project's lists do not reach the next.
 */
#include <geometryattributesparameters.h>
#include <mvgeometryattributesmanager.h>
#include <offsetlimitationparameters.h>

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

class GeometryAttributesStore : public ::testing::Test
{
protected:
    void SetUp() override { store = MVGeometryAttributesManager::instance(QString()); }
    // Destroying the instance gives the next test a store with no lists, which the test of the
    // unopenable file relies on. An open store is closed first, while the temporary folder still
    // exists.
    void TearDown() override
    {
        if (store->isOpen())
            store->close();
        MVGeometryAttributesManager::destroy();
    }

    bool openFile(const QString &name)
    {
        store->setFileName(dir.filePath(name));
        return store->open();
    }

    // Rows of a column, by WordId, read behind the store's back.
    QList<QPair<int, QString>> rows(const QString &name, const QString &table,
                                    const QString &column)
    {
        // The inner block ends the lives of the query and the database handle before
        // removeDatabase(), which Qt requires; otherwise the connection would still be in use. Its
        // own name keeps it apart from the store's connection.
        QList<QPair<int, QString>> result;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(dir.filePath(name));
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            // Table and column names cannot be bound as SQL values, so they are put into the text.
            EXPECT_TRUE(query.exec(
                QStringLiteral("SELECT WordId, %1 FROM %2 ORDER BY WordId").arg(column, table)));
            while (query.next())
                result.append({ query.value(0).toInt(), query.value(1).toString() });
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        return result;
    }

    static QStringList names(const GeometryAttributesParameters &parameters)
    {
        QStringList result;
        for (const GeometryAttributeWordParameters *word : parameters)
            result.append(word->name());
        return result;
    }

    QTemporaryDir dir;
    MVGeometryAttributesManager *store = nullptr;
};

} // namespace

TEST_F(GeometryAttributesStore, NewFileOpensWithStandardListsAndCloseWritesBothTablesInOrder)
{
    // The spies are attached before the open, or the first signal would be missed.
    QSignalSpy started(store, &MVGeometryAttributesManager::started);
    QSignalSpy stopped(store, &MVGeometryAttributesManager::stopped);
    ASSERT_TRUE(openFile(QStringLiteral("p.gaf")));
    EXPECT_TRUE(store->isOpen());
    EXPECT_EQ(started.count(), 1);
    const QStringList standard = GeometryAttributesNameSpace::standartFormat().names();
    EXPECT_EQ(store->format().names(), standard);
    EXPECT_EQ(names(store->parameters()), standard);

    // The tables are read only after this call, since closing is what writes the lists.
    store->close();
    EXPECT_FALSE(store->isOpen());
    EXPECT_EQ(stopped.count(), 1);
    for (const QString &table : { QStringLiteral("Format"), QStringLiteral("Parameters") }) {
        const auto written = rows(QStringLiteral("p.gaf"), table, QStringLiteral("Name"));
        ASSERT_EQ(written.size(), standard.size()) << qPrintable(table);
        for (int i = 0; i < written.size(); ++i) {
            // WordId counts from 1 in list order: the word at index 0 has id 1.
            EXPECT_EQ(written.at(i).first, i + 1);
            EXPECT_EQ(written.at(i).second, standard.at(i));
        }
    }
}

TEST_F(GeometryAttributesStore, CloseAndReopenKeepWordsParametersAndQuotes)
{
    ASSERT_TRUE(openFile(QStringLiteral("p.gaf")));
    GeometryAttributesParameters edited = store->parameters().clone();
    // The cast relies on the OffsetRose word being an OffsetLimitationParameters object.
    auto *rose = static_cast<OffsetLimitationParameters *>(edited[QStringLiteral("OffsetRose")]);
    rose->setEnableOffsetLimitation(true);
    // Both offsets are exact in a float, so their text form can be compared without rounding.
    rose->setMinimumOffset(100.5f);
    rose->setMaximumOffset(2500.25f);
    // The apostrophes in the name, and in the description below, would end an SQL string early if
    // they were not escaped or bound.
    edited.append(GeometryAttributeWordParameters::create(QStringLiteral("Rose 'near'"), 5, false));
    store->setParameters(edited);
    GeoFormat format = store->format();
    format += GeoWord(QStringLiteral("Rose 'near'"), QStringLiteral("It's near"), 1);
    store->setFormat(format);
    // The texts are taken before the close, for comparison with the list read back. The local
    // names hides the helper of that name.
    QStringList texts, names;
    for (const GeometryAttributeWordParameters *word : store->parameters()) {
        texts.append(word->toString());
        names.append(word->name());
    }
    store->close();

    ASSERT_TRUE(openFile(QStringLiteral("p.gaf")));
    EXPECT_EQ(store->format(), format);
    const GeometryAttributesParameters read = store->parameters();
    ASSERT_EQ(read.size(), texts.size());
    for (int i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read.at(i)->toString(), texts.at(i));
        EXPECT_EQ(read.at(i)->name(), names.at(i));
    }
    // Index 4 is OffsetRose, the last standard word. Its text is the enabled flag, the minimum and
    // the maximum joined by semicolons.
    EXPECT_EQ(read.at(4)->toString(), QStringLiteral("1;100.5;2500.25"));
    EXPECT_EQ(read.last()->name(), QStringLiteral("Rose 'near'"));
    EXPECT_FALSE(read.last()->isEnabled());
    // The appended word makes six in all: two rose words and four others.
    EXPECT_EQ(MVGeometryAttributesManager::roseWordParameters(read).size(), 2);
    EXPECT_EQ(MVGeometryAttributesManager::nonRoseWordParameters(read).size(), 4);
}

TEST_F(GeometryAttributesStore, SecondProjectDoesNotMixLists)
{
    ASSERT_TRUE(openFile(QStringLiteral("a.gaf")));
    GeometryAttributesParameters parameters = store->parameters().clone();
    parameters.append(GeometryAttributeWordParameters::create(QStringLiteral("Extra"), 5, true));
    store->setParameters(parameters);
    GeoFormat format = store->format();
    format += GeoWord(QStringLiteral("Extra"), QStringLiteral("Extra"), 1);
    store->setFormat(format);
    store->close();

    // Closing does not replace the instance, so the lists of the first project are still at hand
    // when the second file opens, and opening must replace them.
    EXPECT_EQ(MVGeometryAttributesManager::instance(QString()), store);
    ASSERT_TRUE(openFile(QStringLiteral("b.gaf")));
    EXPECT_EQ(store->format().names(), GeometryAttributesNameSpace::standartFormat().names());
    EXPECT_FALSE(store->parameters().contains(QStringLiteral("Extra")));
    store->close();
    EXPECT_FALSE(store->parameters().contains(QStringLiteral("Extra")))
        << "a closed store keeps the lists of the project closed last";
}

TEST_F(GeometryAttributesStore, UnopenableFileEmitsNothingAndKeepsLists)
{
    QSignalSpy started(store, &MVGeometryAttributesManager::started);
    // SQLite creates a missing file but not a missing folder, so this open has to fail.
    store->setFileName(dir.filePath(QStringLiteral("missing/folder/p.gaf")));
    EXPECT_FALSE(store->open());
    EXPECT_FALSE(store->isOpen());
    EXPECT_EQ(started.count(), 0);
    // The store is new in this test, so keeping its lists means they are still empty.
    EXPECT_TRUE(store->format().isEmpty());
    EXPECT_TRUE(openFile(QStringLiteral("p.gaf"))) << "a failed open leaves nothing in the way";
}
