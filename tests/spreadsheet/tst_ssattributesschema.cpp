/*
 * Exercises the SQLite file behind SSAttributesManager: its creation, reopening, column rebuilds,
 * offset rescaling and closing, and the ways an open can fail. Where a test uses both, useKeys
 * puts the key format in the file before openStore opens it. Results are then read from the
 * manager's getters, from the table and column lists of the file, or through the static readers,
 * which take a file name and need no open store. Several tests also compare Qt's global list of
 * connection names, so a connection left behind by any step shows up there.
 */
#include "attributesstorefixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

using namespace AttributesNameSpace;

namespace {

// Runs one statement on the file through a connection of its own.
void execute(const QString &fileName, const QString &sql)
{
    {
        // The inner block destroys the query and the database handle before removeDatabase runs;
        // Qt warns that the connection is still in use if a copy of it outlives the removal.
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        database.setDatabaseName(fileName);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        // An ASSERT macro returns only from this function, which must therefore be void: the
        // failure is recorded, but the calling test carries on.
        ASSERT_TRUE(query.exec(sql)) << qPrintable(sql);
    }
    // Frees the name "raw" for the next call, since a test may run several statements one after
    // another.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

} // namespace

TEST_F(AttributesStoreTest, NewFileGetsTablesDefaultsAndSignalsInOrder)
{
    useKeys(fieldRecordKeys());
    QStringList log;
    // Receiver for the lambdas below. Declared after log, it is destroyed first and cuts the
    // connections while log still exists; the manager outlives the test body.
    QObject context;
    const auto add = [&log](const QString &name) { log << name; };
    QObject::connect(manager, &SSAttributesManager::started, &context, [&] { add("started"); });
    QObject::connect(manager, &SSAttributesManager::keysFormatChanged, &context,
                     [&] { add("keys"); });
    // The enum value is written as its number, so the two formats appear in the log as format1 and
    // format2.
    QObject::connect(manager, &SSAttributesManager::formatChanged, &context,
                     [&](FormatType t) { add(QStringLiteral("format%1").arg(t)); });
    QObject::connect(manager, &SSAttributesManager::parametersChanged, &context,
                     [&](FormatType t) { add(QStringLiteral("parameters%1").arg(t)); });
    QObject::connect(manager, &SSAttributesManager::geometryChanged, &context,
                     [&](FormatType t) { add(QStringLiteral("geometry%1").arg(t)); });
    QObject::connect(manager, QOverload<bool>::of(&SSAttributesManager::updateContents), &context,
                     [&](bool b) { add(QStringLiteral("update%1").arg(b)); });
    ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
    // Comparing the whole list fixes the order and the number of signals: a repeated one fails as
    // well, and started has to come last, once everything else has been announced.
    EXPECT_EQ(log,
              QStringList({ "keys", "format1", "format2", "parameters1", "parameters2", "geometry1",
                            "geometry2", "update1", "started" }));
    EXPECT_TRUE(manager->isOpen());

    const SSKeysFormat keys = fieldRecordKeys();
    // Expected column order: three fixed columns, the key, the geophysical words, then the
    // technical words. The two word lists are joined without removing duplicates, so this holds
    // only while the default formats share no attribute word.
    QStringList expected = { "ObjId", "FileOffset", "SeismogramQuery" };
    expected += manager->attributeWords(SSAttributesManager::defaultFormat(keys, GeophysicalFormat))
                    .names()
                    .mid(0);
    // Index 3 lies just behind the fixed columns 0 to 2, which puts the key ahead of the
    // geophysical words already appended.
    expected.insert(3, QStringLiteral("FFID"));
    expected +=
        manager->attributeWords(SSAttributesManager::defaultFormat(keys, TechnicalFormat)).names();
    EXPECT_EQ(columns(QStringLiteral("Attributes")), expected);
    EXPECT_EQ(manager->format(GeophysicalFormat).names(),
              SSAttributesManager::defaultFormat(keys, GeophysicalFormat).names());
    EXPECT_EQ(manager->parameters(TechnicalFormat).size(), 4);
    EXPECT_EQ(manager->fromRowCalculation(), 0);
    manager->close(true);

    const QStringList present = tables();
    // Names are looked up one by one, so additional tables pass; only the two names checked after
    // the loop must be absent.
    for (const char *table : { "Object", "Attributes", "KeysFormat", "Format1", "Format2",
                               "Geometry1", "Geometry2", "Parameters1", "Parameters2", "System" })
        EXPECT_TRUE(present.contains(QLatin1String(table))) << table;
    EXPECT_FALSE(present.contains(QStringLiteral("Common")));
    EXPECT_FALSE(present.contains(QStringLiteral("BackupAttributes")));
    EXPECT_EQ(SSAttributesManager::readKeysFormat(fileName).names(), QStringList({ "FFID" }));
}

TEST_F(AttributesStoreTest, ReopeningKeepsTablesAndResumeRow)
{
    useKeys(fieldRecordKeys());
    ASSERT_TRUE(openStore());
    AttributesGeometry geometry = manager->geometry(TechnicalFormat);
    geometry[0].setWidth(37);
    manager->setGeometry(geometry, TechnicalFormat);
    EXPECT_TRUE(manager->setFromRowCalculation(120));
    // The refused -1 must leave the 120 in place, which shows after the reopening below.
    EXPECT_FALSE(manager->setFromRowCalculation(-1));
    manager->close(false);
    ASSERT_TRUE(openStore());
    EXPECT_EQ(manager->fromRowCalculation(), 120);
    EXPECT_EQ(manager->geometry(TechnicalFormat).at(0).width(), 37);
    EXPECT_EQ(manager->parameters(GeophysicalFormat).size(), 12);
}

TEST_F(AttributesStoreTest, StoredTechnicalFormatWithoutParametersKeepsNone)
{
    useKeys(fieldRecordKeys());
    AttributesFormat technical =
        SSAttributesManager::defaultFormat(fieldRecordKeys(), TechnicalFormat);
    // Writes the format into the file before the store opens it. A new file gets four technical
    // parameters, but a format found without them has to stay without them.
    ASSERT_TRUE(SSAttributesManager::writeFormat(fileName, technical, TechnicalFormat));
    ASSERT_TRUE(openStore());
    EXPECT_TRUE(manager->parameters(TechnicalFormat).isEmpty());
    EXPECT_EQ(manager->parameters(GeophysicalFormat).size(), 12);
    // The geometry, unlike the parameters, is filled in on opening, with one entry per word of the
    // stored format.
    EXPECT_EQ(manager->geometry(TechnicalFormat).size(), technical.size());
}

TEST_F(AttributesStoreTest, RebuildKeepsUsedColumnsAndRows)
{
    useKeys(SSKeysFormat());
    ASSERT_TRUE(openStore());
    const AttributeWord k(QStringLiteral("K"), 1), a(QStringLiteral("A"), 2),
        b(QStringLiteral("B"), 4), c(QStringLiteral("C"), 2), d(QStringLiteral("D"), 4);
    const AttributeWord name(QStringLiteral("ObjName"), 16), type(QStringLiteral("TypeId"), 1);
    // K belongs to both formats, C only to the technical one, A and B only to the geophysical one.
    // The Attributes table has to hold the columns of both.
    ASSERT_TRUE(manager->updateTableStructure({ name, type, k, c }, TechnicalFormat));
    ASSERT_TRUE(manager->updateTableStructure({ name, type, k, a, b }, GeophysicalFormat));
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L1"));
    const QStringList base = { "ObjId", "FileOffset", "SeismogramQuery" };
    QStringList before = columns(QStringLiteral("Attributes"));
    ASSERT_TRUE(before.contains("K") && before.contains("A") && before.contains("B")
                && before.contains("C"));
    // Leaves exactly one known row, so the rebuild can be checked value by value. The values 1.5,
    // 2.5 and 3.5 are exact in binary and can be compared for equality.
    execute(fileName, QStringLiteral("DELETE FROM Attributes"));
    execute(
        fileName,
        QStringLiteral(
            "INSERT INTO Attributes(ObjId, FileOffset, K, A, B, C) VALUES(%1, 0, 5, 1.5, 2.5, 3.5)")
            .arg(line));

    // Drops B and adds D. C is not in this format either, but must survive because the technical
    // format still uses it.
    ASSERT_TRUE(manager->updateTableStructure({ name, type, k, a, d }, GeophysicalFormat))
        << qPrintable(manager->lastError());
    const QStringList after = columns(QStringLiteral("Attributes"));
    EXPECT_FALSE(after.contains("B"));
    const QStringList tail = after.mid(after.indexOf("K"));
    // Columns that stay keep their old order K, A, C, and the new D goes to the end.
    EXPECT_EQ(tail, QStringList({ "K", "A", "C", "D" }));
    EXPECT_FALSE(tables().contains(QStringLiteral("BackupAttributes")));

    QSqlQuery query(manager->database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT K, A, C, D FROM Attributes")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 5);
    EXPECT_EQ(query.value(1).toDouble(), 1.5);
    EXPECT_EQ(query.value(2).toDouble(), 3.5);
    // The old row has no value for the new column D, which must read -1e6 rather than NULL, since
    // a NULL would convert to 0.
    EXPECT_EQ(query.value(3).toDouble(), -1e6);
    EXPECT_FALSE(query.next());
    EXPECT_EQ(SSAttributesManager::readFormat(fileName, GeophysicalFormat).names(),
              QStringList({ "ObjName", "TypeId", "K", "A", "D" }));
}

TEST_F(AttributesStoreTest, FailedStructureChangeLeavesTheTable)
{
    useKeys(fieldRecordKeys());
    ASSERT_TRUE(openStore());
    const QStringList before = columns(QStringLiteral("Attributes"));
    const QStringList stored = manager->format(GeophysicalFormat).names();
    AttributesFormat format = manager->format(GeophysicalFormat);
    format.removeLast(); // forces a rebuild
    format += AttributeWord(QString(), 2); // a word no table can hold
    EXPECT_FALSE(manager->updateTableStructure(format, GeophysicalFormat));
    EXPECT_EQ(columns(QStringLiteral("Attributes")), before);
    // The format held by the manager must also be unchanged, or it would no longer match the
    // columns of the table.
    EXPECT_EQ(manager->format(GeophysicalFormat).names(), stored);
    EXPECT_FALSE(manager->updateTableStructure(format, FormatType(3)));
}

TEST_F(AttributesStoreTest, RescaleFileOffsets)
{
    useKeys(SSKeysFormat());
    ASSERT_TRUE(openStore());
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L1"));
    // Each insert commits on its own connection, so the manager's connection sees the rows when it
    // rescales.
    for (int offset : { 0, 40, 80 })
        execute(fileName,
                QStringLiteral("INSERT INTO Attributes(ObjId, FileOffset) VALUES(%1, %2)")
                    .arg(line)
                    .arg(offset));
    // A zero old size and a negative new one are refused, and must leave the offsets alone for the
    // final comparison to hold.
    EXPECT_FALSE(manager->rescaleFileOffsets(0, 56));
    EXPECT_FALSE(manager->rescaleFileOffsets(40, -1));
    EXPECT_TRUE(manager->rescaleFileOffsets(40, 56));
    QSqlQuery query(manager->database());
    ASSERT_TRUE(
        query.exec(QStringLiteral("SELECT FileOffset FROM Attributes ORDER BY FileOffset")));
    QList<int> offsets;
    while (query.next())
        offsets << query.value(0).toInt();
    // Offsets scale by new over old size: 40 / 40 * 56 = 56 and 80 / 40 * 56 = 112, while 0 stays
    // 0.
    EXPECT_EQ(offsets, QList<int>({ 0, 56, 112 }));
}

TEST_F(AttributesStoreTest, AttributeNamesCountOnAcrossReopening)
{
    useKeys(SSKeysFormat());
    ASSERT_TRUE(openStore());
    EXPECT_EQ(manager->nextAttributeName(), QStringLiteral("AttrName1"));
    EXPECT_EQ(manager->nextAttributeName(), QStringLiteral("AttrName2"));
    manager->close(true);
    ASSERT_TRUE(openStore());
    // Each call uses up a number even though no format took the names, so the count goes on at 3
    // after the reopening.
    EXPECT_EQ(manager->nextAttributeName(), QStringLiteral("AttrName3"));
}

TEST_F(AttributesStoreTest, StaticReadersLeaveNoConnectionBehind)
{
    const QString missing = dir.filePath(QStringLiteral("none.att"));
    EXPECT_TRUE(SSAttributesManager::readKeysFormat(missing).isEmpty());
    // SQLite by default creates a missing file when opening it, so the reader must not leave an
    // empty one behind.
    EXPECT_FALSE(QFile::exists(missing));
    useKeys(fieldRecordKeys());
    EXPECT_EQ(SSAttributesManager::readKeysFormat(fileName).size(), 1);
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral(".att")).isEmpty());

    ASSERT_TRUE(openStore());
    const QStringList open = QSqlDatabase::connectionNames();
    EXPECT_TRUE(open.contains(fileName));
    EXPECT_EQ(SSAttributesManager::readKeysFormat(fileName).size(), 1);
    // Reading a file that the store has open must neither add a connection nor remove the store's
    // own.
    EXPECT_EQ(QSqlDatabase::connectionNames(), open);
    EXPECT_TRUE(manager->database().isOpen());
}

TEST_F(AttributesStoreTest, CloseCheckpointsAndRemovesConnections)
{
    useKeys(fieldRecordKeys());
    ASSERT_TRUE(openStore());
    EXPECT_TRUE(QFile::exists(fileName + QStringLiteral("-wal")));
    manager->close(true);
    EXPECT_FALSE(manager->isOpen());
    // SQLite deletes the -wal and -shm files when the last connection closes after a checkpoint,
    // so their absence also shows that no connection is left on the file.
    EXPECT_FALSE(QFile::exists(fileName + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(fileName + QStringLiteral("-shm")));
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral(".att")).isEmpty());
}

TEST_F(AttributesStoreTest, FailedOpenStaysClosed)
{
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path needs a folder where a plain file already stands, so it cannot be created.
    manager->setFileName(dir.filePath(QStringLiteral("blocker/sub/P.att")));
    EXPECT_FALSE(manager->open());
    EXPECT_FALSE(manager->isOpen());
    manager->setFileName(dir.filePath(QStringLiteral("folder.att")));
    // Here the file name itself is taken by a folder, so the path exists but cannot be opened as a
    // database.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.att")));
    EXPECT_FALSE(manager->open());
    EXPECT_FALSE(manager->isOpen());
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral(".att")).isEmpty());
    manager->setFileName(fileName);
    EXPECT_TRUE(manager->open());
    const QStringList names = QSqlDatabase::connectionNames();
    // Opening an open store succeeds and must reuse its connection instead of adding another.
    EXPECT_TRUE(manager->open());
    EXPECT_EQ(QSqlDatabase::connectionNames(), names);
}

TEST_F(AttributesStoreTest, InstanceKeepsItsFirstFileName)
{
    // While an instance exists, the name passed is ignored; it counts only for the call that
    // creates the object.
    EXPECT_EQ(SSAttributesManager::instance(QStringLiteral("other")), manager);
    EXPECT_EQ(manager->fileName(), fileName);
    SSAttributesManager::deleteInstance();
    // The old pointer dangles after deleteInstance, so the fixture's manager has to be set again
    // before anything uses it.
    manager = SSAttributesManager::instance(QStringLiteral("B"));
    EXPECT_EQ(manager->fileName(), QStringLiteral("B"));
}
