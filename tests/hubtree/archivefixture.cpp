/*
 * Builds a sample project with something of each kind an archive has to carry, and gives tests the
 * means to compare projects and to craft archives by hand. buildProject() fills the project
 * through the manager and the importer. The readers then turn objects, folders, attribute tables
 * and archive manifests into plain lists and maps, leaving out ids where these would differ
 * between a project and its copy. The remaining helpers write zip files, databases and manifests
 * with chosen contents. The attribute store is a single shared instance, so openAttributes()
 * points it at one project at a time and closeAttributes() ends that use.
 */
#include "archivefixture.h"

#include <dbbody.h>
#include <dbmanager.h>
#include <dbobject.h>
#include <dbproject.h>
#include <dburlquery.h>
#include <exemessage.h>
#include <exesignalrequester.h>
#include <hubdatasetsimporter.h>
#include <hubsegyfunctions.h>
#include <ssattributesmanager.h>
#include <tracefixtures.h>

#include <QDir>
#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

#include <quacrc32.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {

// Ignores progress and collects message texts, so that a failed import can print them with the
// assertion. The two-argument setMessage() forwards to the other one, so both end up in the same
// list.
class QuietRequester : public ExeSignalRequester
{
public:
    void setProgress(int) override { }
    void setIntermediateProgress(int) override { }
    void setText(const QString &) override { }
    void setMessage(const ExeMessage &message, const QString &) override { setMessage(message); }
    void setMessage(const ExeMessage &message) override { texts << message.message(); }
    void finish() override { }

    QStringList texts;
};

// SHOTS shots of four channels; the samples differ per survey through SEED.
TraceFixtures::SegyFixture survey(int shots, int seed)
{
    TraceFixtures::SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 8;
    for (int shot = 1; shot <= shots; ++shot) {
        for (int channel = 1; channel <= 4; ++channel) {
            TraceFixtures::SegyTrace trace;
            // Each pair is a position in the trace header and the value put there. Shot 2, channel
            // 3 gives 2 at 8, 3 at 12, 2000 at 72 and 30 at 80, so every trace of a survey can be
            // told apart by its header.
            trace.words4 = { { 8, shot },   { 12, channel },      { 72, 1000 * shot },
                             { 76, 500 },   { 80, 10 * channel }, { 84, 0 },
                             { 180, shot }, { 184, channel } };
            trace.words2 = { { 70, 1 } };
            for (int k = 0; k < fixture.sampleCount; ++k)
                trace.samples.append(((seed + shot + channel + k) % 7) - 3);
            fixture.traces.append(trace);
        }
    }
    return fixture;
}

} // namespace


void ArchiveFixture::SetUp()
{
    HubFixture::SetUp();
    Prompter::setInstance(&chooser);
}

// Needs a fresh store without a project P1. A failed ASSERT only leaves this function, so a test
// that calls it has to check for a fatal failure before it relies on the project.
void ArchiveFixture::buildProject()
{
    project = createWithFolder(DBNameSpace::Project, QStringLiteral("P1"));
    ASSERT_TRUE(project);
    const int projectId = project->objectId();
    manager->setCurrentProjectId(projectId);

    // The key format is written to the project's attributes file before the store opens it, and
    // the store is open before the import starts.
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    const QString attributes =
        static_cast<const DBProject *>(project->dbObject())->attributesFileName();
    ASSERT_TRUE(SSAttributesManager::writeKeysFormat(attributes, keys));
    ASSERT_TRUE(openAttributes(QStringLiteral("P1")));

    QStringList segy;
    for (int i = 1; i <= 2; ++i) {
        segy << dir.filePath(QStringLiteral("in/s%1.sgy").arg(i));
        QDir().mkpath(dir.filePath(QStringLiteral("in")));
        // The surveys differ in size as well as in samples: the first has 3 shots and 12 traces,
        // the second 4 shots and 16 traces.
        ASSERT_TRUE(survey(2 + i, i).write(segy.last()));
    }
    HubDatasetsImporter importer;
    QuietRequester requester;
    importer.setObjectType(DBNameSpace::Survey);
    importer.setParentId(projectId);
    importer.setHeader(defaultDatasetHeader());
    importer.setFileNames(segy);
    importer.setObjectNames({ QStringLiteral("S1"), QStringLiteral("S2") });
    ASSERT_TRUE(importer.execute(&requester)) << qPrintable(requester.texts.join('\n'));
    closeAttributes();

    auto *body = static_cast<DBBody *>(
        create(DBNameSpace::Body, QStringLiteral("Settings"), projectId)->dbObject());
    body->setDataType(DBNameSpace::SettingsBody);
    // The text is hard to carry through XML. Markup and quotes need escaping, a parser turns a raw
    // CR LF into a single LF, and XML 1.0 doesn't allow the character 1 at all. A copy that
    // matches has therefore kept every character.
    body->setData(QStringLiteral("<settings a=\"1\">\r\n\tline\x01</settings>"));
    ASSERT_TRUE(manager->updateObject(body->objectId()));
    HubObject *sps = createWithFolder(DBNameSpace::Sps, QStringLiteral("X"), projectId);
    // Each file holds its own suffix, for example "H26 r" in X.r, so files swapped in a copy would
    // show.
    for (const char *suffix : { "r", "s", "x" })
        writeFile(sps->internalPath() + QStringLiteral("/X.") + QLatin1String(suffix),
                  QByteArray("H26 ") + suffix);
    HubObject *window = create(DBNameSpace::Window, QStringLiteral("W"), projectId);
    // A disabled object checks that state is carried over too. The change is made on the wrapper
    // and reaches the store with updateObject().
    window->setEnabled(false);
    ASSERT_TRUE(manager->updateObject(window->objectId()));
}

// Returns false if there is no such project or its store doesn't open. The file name has to be set
// before open(), as the shared instance may still point at another project.
bool ArchiveFixture::openAttributes(const QString &projectName)
{
    HubObject *object = manager->object(DBNameSpace::Project, projectName, -1);
    if (!object)
        return false;
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    store->setFileName(static_cast<const DBProject *>(object->dbObject())->attributesFileName());
    return store->open();
}

void ArchiveFixture::closeAttributes()
{
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    // The check allows a call when nothing is open, for instance after a failed openAttributes().
    if (store->isOpen())
        store->close(false);
}

// Null stands for a missing project as well as for a missing object in it.
HubObject *ArchiveFixture::child(const QString &projectName, DBNameSpace::ObjectType type,
                                 const QString &name)
{
    HubObject *owner = manager->object(DBNameSpace::Project, projectName, -1);
    return owner ? manager->object(type, name, owner->objectId()) : nullptr;
}

QStringList ArchiveFixture::objectNames(const QString &projectName)
{
    QStringList names;
    HubObject *owner = manager->object(DBNameSpace::Project, projectName, -1);
    if (!owner)
        return names;
    // AnyState brings in disabled objects such as the window W. Entries read as the type's number,
    // a blank and the name, and they are sorted as text so that the order of creation doesn't
    // matter.
    for (HubObject *object :
         manager->objects(DBNameSpace::AllTypes, owner->objectId(), DBNameSpace::AnyState))
        names << QStringLiteral("%1 %2").arg(int(object->typeId())).arg(object->name());
    names.sort();
    return names;
}

QList<QPair<QString, QString>> ArchiveFixture::contentItems(const HubObject *object)
{
    // These items belong to one record rather than to its content, and a restored copy may have
    // other values for them. What is left can be compared directly between two objects.
    static const QStringList identity = { "objectId", "type",         "name",
                                          "parentId", "creationTime", "modificationTime" };
    QUrl url;
    object->dbObject()->writeToUrl(url);
    QList<QPair<QString, QString>> items;
    for (const auto &item : DBUrlQuery::items(url)) {
        if (!identity.contains(item.first))
            items << item;
    }
    return items;
}

// Paths are relative to the folder, so the trees of two projects compare equal if their files do.
// Folders without files leave no entry.
QMap<QString, QByteArray> ArchiveFixture::tree(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        contents.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return contents;
}

QMap<QString, QStringList> ArchiveFixture::attributeRows(const QString &projectName)
{
    QMap<QString, QStringList> rows;
    HubObject *owner = manager->object(DBNameSpace::Project, projectName, -1);
    const QString connection = QStringLiteral("archive-test-reader");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(
            static_cast<const DBProject *>(owner->dbObject())->attributesFileName());
        if (database.open()) {
            QSqlQuery query(database);
            // The join is a left one so that rows whose object is missing are not lost; they
            // gather under an empty name. Sorting by offset gives each object's rows a fixed
            // order.
            query.exec(QStringLiteral("SELECT Object.ObjName, Attributes.* FROM Attributes "
                                      "LEFT JOIN Object ON Attributes.ObjId=Object.ObjId "
                                      "ORDER BY Attributes.ObjId, Attributes.FileOffset"));
            while (query.next()) {
                QStringList values;
                const QSqlRecord record = query.record();
                // Column 0 is the object's name, which becomes the key. ObjId is left out since it
                // differs between a project and its copy. Other columns holding 1 and 2 become
                // "1|2".
                for (int i = 1; i < record.count(); ++i) {
                    if (record.fieldName(i) != QLatin1String("ObjId"))
                        values << query.value(i).toString();
                }
                rows[query.value(0).toString()] << values.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

QStringList ArchiveFixture::archivedNames(const QString &archive)
{
    QStringList names;
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("archive.xml")))
        return names;
    QuaZipFile file(&zip);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(file.readAll());
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("object"))
            names << xml.attributes().value(QStringLiteral("name")).toString();
        // Only the root is entered. Any other element is skipped to its end, because
        // readNextStartElement() would otherwise return false at that element's end tag and stop
        // the loop after the first object. The default manifest() yields P1 and L1.
        if (xml.name() != QLatin1String("projectarchive"))
            xml.skipCurrentElement();
    }
    return names;
}

QStringList ArchiveFixture::allFiles() const
{
    QStringList found;
    // Hidden and system entries are included so that odd leftovers, such as broken symbolic links,
    // are found too.
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(dir.path()).relativeFilePath(it.next());
    return found;
}

// Checks that a failed restore as P2 left no record, no folder and no new file. The archive is
// given relative to the test folder, like the paths from allFiles(), and is taken out of both
// lists because it may have come or gone in between.
void ArchiveFixture::expectNothingLeft(const QStringList &filesBefore,
                                       const QString &archive) const
{
    EXPECT_EQ(manager->object(DBNameSpace::Project, QStringLiteral("P2"), -1), nullptr);
    EXPECT_FALSE(QFileInfo::exists(databasePath + QStringLiteral("/P2")));
    QStringList filesAfter = allFiles();
    filesAfter.removeAll(archive);
    QStringList expected = filesBefore;
    expected.removeAll(archive);
    // The store's own database may have grown companions; nothing else may appear.
    for (const QString &file : filesAfter) {
        if (!expected.contains(file)) {
            EXPECT_TRUE(file.startsWith(QLatin1String("db/hub-"))) << qPrintable(file);
        }
    }
}

// Entries are written in list order, and a name may occur more than once. An entry in links is
// marked as a symbolic link, its data being the target. An entry in declaredSizes states that size
// in its header, whatever its real length is.
bool ArchiveFixture::writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries,
                              const QSet<QString> &links,
                              const QMap<QString, quint64> &declaredSizes)
{
    QuaZip zip(path);
    zip.setZip64Enabled(!declaredSizes.isEmpty());
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &entry : entries) {
        QuaZipNewInfo info(entry.first);
        if (links.contains(entry.first))
            info.externalAttr = quint32(0120777) << 16; // a Unix symbolic link
        QuaZipFile file(&zip);
        const bool declared = declaredSizes.contains(entry.first);
        if (declared) {
            info.uncompressedSize = declaredSizes.value(entry.first);
            // Raw deflate: qCompress's stream without its length, zlib header and checksum.
            const QByteArray deflated = qCompress(entry.second).mid(6).chopped(4);
            // Raw mode writes the bytes as they are and takes size and checksum from the caller.
            // The checksum is that of the real content, so only the declared size is at odds with
            // the data.
            if (!file.open(QIODevice::WriteOnly, info, nullptr, QuaCrc32().calculate(entry.second),
                           Z_DEFLATED, Z_DEFAULT_COMPRESSION, true))
                return false;
            file.write(deflated);
        } else {
            if (!file.open(QIODevice::WriteOnly, info))
                return false;
            file.write(entry.second);
        }
        file.close();
    }
    zip.close();
    // Asked after close(), because closing writes the central directory and can itself fail.
    return zip.getZipError() == 0;
}

namespace {

// Zip files store numbers with the low byte first, so the bytes 50 4B 01 02 read as 0x02014B50 on
// any machine. The caller must make sure that four bytes are there.
quint32 word32(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 word16(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

} // namespace

// Makes two entries share one piece of data by pointing the central record of entry at the local
// header of target. Both names must have the same length, so that the length in that local header
// still agrees with the changed record. If either name is missing, the file stays untouched and
// the result is false.
bool ArchiveFixture::shareData(const QString &path, const QString &entry, const QString &target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = file.readAll();
    // Central records: signature, then the name's length at 28 and the local header's offset at
    // 42; the name follows at 46.
    const QByteArray signature("PK\x01\x02", 4);
    QMap<QString, int> records;
    // With a record at 100 and a name of 5 bytes, the name is read from 146 to 150 and the offset
    // field lies at 142. If a name occurs twice, the later record counts.
    for (int at = data.indexOf(signature); at >= 0; at = data.indexOf(signature, at + 4))
        records.insert(QString::fromUtf8(data.mid(at + 46, word16(data, at + 28))), at);
    if (!records.contains(entry) || !records.contains(target) || entry.size() != target.size())
        return false;
    const quint32 offset = word32(data, records.value(target) + 42);
    qToLittleEndian(offset, data.data() + records.value(entry) + 42);
    // Reading left the position at the end, so without the seek the data would be appended. The
    // length hasn't changed, so the write replaces the file exactly.
    return file.seek(0) && file.write(data) == data.size();
}

// Runs the statements in order on a new SQLite file and returns its bytes, which outlive the
// temporary folder. The connection is closed and removed before the file is read, so that the
// contents are complete.
QByteArray ArchiveFixture::databaseBytes(const QStringList &statements)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("made.db"));
    const QString connection = QStringLiteral("archive-test-writer");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(fileName);
        if (database.open()) {
            QSqlQuery query(database);
            for (const QString &statement : statements)
                query.exec(statement);
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray ArchiveFixture::manifest(const QString &objects)
{
    // A null string selects the default object L1, while an empty but non-null one gives a
    // manifest with the project alone.
    const QString lines = objects.isNull()
        ? QStringLiteral("<object key=\"0\" type=\"4\" name=\"L1\"><item "
                         "name=\"objectId\">7</item></object>")
        : objects;
    return QStringLiteral("<?xml version=\"1.0\"?><projectarchive version=\"1\">"
                          "<object key=\"project\" type=\"1\" name=\"P1\"/>%1</projectarchive>")
        .arg(lines)
        .toUtf8();
}
