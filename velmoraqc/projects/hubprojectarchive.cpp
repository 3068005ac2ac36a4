/*
 * Packs a project with chosen objects into a zip archive and makes a new project from such an
 * archive. Writing puts an XML description of the records first, then the files of each folder
 * under "files/", the object's key and the path inside the folder. Reading walks the archive
 * twice: the first pass checks entries, description, names and sizes while store and disk stay
 * untouched; the second creates the records, extracts the files, checks the databases and gives
 * the attribute rows their new ids. A failure in the second pass removes the new project again.
 * The steps share one error text and one cancel flag, and return false once the error is set.
 */
#include "hubprojectarchive.h"

#include "hubarchiveddatabase.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "hubobjectoperations.h"

#include <dbmanager.h>
#include <dbobject.h>
#include <dbproject.h>
#include <dbprojecttype.h>
#include <dburlquery.h>
#include <filesystemnamespace.h>
#include <geopointfile.h>
#include <objectname.h>

#include <QAtomicInt>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>
#include <unzip.h>

#include <algorithm>

namespace {

// These names make up the archive's format: the writer emits them and the reader compares with
// them, so changing one makes existing archives unreadable.
const QString manifestName = QStringLiteral("archive.xml");
// The slash belongs to the prefix, because the reader cuts the prefix off by its length.
const QString filesFolder = QStringLiteral("files/");
// The key reserved for the project. The writer numbers the other objects "0", "1" and so on, so
// their keys cannot meet it.
const QString projectKey = QStringLiteral("project");
const QString rootTag = QStringLiteral("projectarchive");
const QString objectTag = QStringLiteral("object");
const QString itemTag = QStringLiteral("item");
const QString base64 = QStringLiteral("base64");
// Compared for equality on reading: an archive with another version is refused as no project
// archive.
const QString version = QStringLiteral("1");
// The manifest is read whole; a real one is a few kilobytes per object.
const qint64 manifestLimit = 1024 * 1024;
// Also the step at which a running copy looks at the cancel flag.
const qint64 chunkSize = 1024 * 1024;
// The longest file name and path, in bytes, that the file systems we extract to take.
const int nameLimit = 255;
const int pathLimit = 4095;
// Room left free beside the extracted files: the store's records, the journal of the
// attributes update and what the file system spends on them.
const quint64 spaceMargin = 64 * 1024 * 1024;

// Items that identify a record in its own store: a read record keeps those of its new row.
bool isIdentityItem(const QString &key)
{
    // The archived objectId is not lost by this: oldId() still reads it from the items, to find
    // the attribute rows that belong to the object.
    static const QStringList keys = {
        QStringLiteral("objectId"),     QStringLiteral("type"),
        QStringLiteral("name"),         QStringLiteral("parentId"),
        QStringLiteral("creationTime"), QStringLiteral("modificationTime")
    };
    return keys.contains(key);
}

// Values that XML text keeps as they are; anything with control characters travels in Base64.
bool isPlainText(const QString &text)
{
    // Line breaks count as control characters here, since an XML parser turns CR LF into LF and
    // would change the value. Surrogates are tested per QChar, so a character outside the basic
    // plane sends the whole text to Base64.
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c.unicode() < 0x20 || c.isSurrogate(); });
}

// A relative path of plain entries below a folder: no root, no "." or "..", no empty part and
// no backslash (which another system would take for a separator).
bool isSafeRelativePath(const QString &path)
{
    // The split keeps empty parts, so "a//b" gives an empty middle part and "a/" an empty last
    // one. That is why readFileEntry takes the slash off a folder entry before it asks here.
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || QDir::isAbsolutePath(path))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    return std::all_of(parts.cbegin(), parts.cend(), FileSystemNameSpace::isPlainName);
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A name as a message shows it: the start of an over-long one.
QString shown(const QString &name)
{
    // Entry names come from the archive and can be very long; a message gets at most 83 characters
    // of one, the dots included.
    const int limit = 80;
    return name.size() > limit ? name.left(limit) + QStringLiteral("...") : name;
}

// Whether the file system takes the path: no part over the name limit, the whole within the
// path limit.
bool fitsFileSystem(const QString &path)
{
    // The limits count encoded bytes, not characters: where names are stored as UTF-8, 200 letters
    // of two bytes each make 400 bytes and do not fit into one name.
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.size() > pathLimit)
        return false;
    // An absolute path starts with an empty part, which passes with its size of 0.
    const QList<QByteArray> parts = encoded.split('/');
    return std::all_of(parts.cbegin(), parts.cend(),
                       [](const QByteArray &part) { return part.size() <= nameLimit; });
}

// Adds sizes that an archive declares, stopping at the largest value. A sum that wrapped around
// would come out small and pass the space and overlap checks.
quint64 saturatedSum(quint64 a, quint64 b)
{
    // Compares by subtraction, as a + b itself could already have wrapped.
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max()
                                                       : a + b;
}

QString mebibytes(quint64 bytes)
{
    // Rounds down: anything below one MiB is shown as 0.
    return QString::number(bytes / (1024 * 1024));
}

// One "object" element of the description. The items are the record's fields in the form that
// DBUrlQuery gives and takes.
struct ArchivedObject
{
    // Ties the object to its files: the first part of their entry names after "files/".
    QString key;
    int type = 0;
    QString name;
    QList<DBUrlQuery::Item> items;

    // The id the object had in the store it was archived from. It serves only as the key for
    // renumbering the attribute rows; -1 when the record carries no objectId.
    int oldId() const
    {
        for (const DBUrlQuery::Item &item : items) {
            if (item.first == QLatin1String("objectId"))
                return item.second.toInt();
        }
        return -1;
    }
};

// One file entry: the object it belongs to, its path inside that object's folder and the size
// it declares.
struct ArchivedFile
{
    // Taken from the entry name and matched with the objects only in checkObjects, because the
    // description may come after the file in the archive.
    QString key;
    QString path;
    // The free space check adds up these sizes, and extract() holds each entry to its own, so the
    // estimate cannot be exceeded by an entry that unpacks to more.
    quint64 size = 0;
};

// The bytes of the archive that hold an entry's data.
struct DataRange
{
    quint64 start = 0;
    // The first byte after the data: 50 bytes at 100 give 100 to 150, and the next entry may start
    // at 150.
    quint64 end = 0;
    QString entry;
};

// What the first pass found. The second pass extracts only entries listed here, so an entry that
// did not go through the checks is never written.
struct Contents
{
    ArchivedObject project;
    QList<ArchivedObject> objects;
    // Entry name to file; directory entries are checked and then left to the files.
    QHash<QString, ArchivedFile> files;
};

} // namespace

// The steps of both directions with the state they share. Each returns false after setting the
// error, which lets callers chain them with && and keep the first reason.
struct HubProjectArchivePrivate
{
    QString error;
    // Atomic, so that cancel() can come from another thread while a run is going on. It stays set
    // once raised, also for later calls on the same object.
    QAtomicInt cancelled;

    // Returns false so that a check can end in "return fail(...)" or "|| fail(...)". It replaces
    // an earlier text, so it must not run after a step that has already reported its own reason.
    bool fail(const QString &text)
    {
        error = text;
        return false;
    }

    // True, with the error set, once cancel() was called.
    bool checkCancelled()
    {
        if (!cancelled.loadAcquire())
            return false;
        fail(HubProjectArchive::tr("The operation was cancelled"));
        return true;
    }

    // Copies at most LIMIT bytes when one is given: more fails before it is written.
    bool copy(QIODevice *from, QIODevice *to, const QString &entry, qint64 limit = -1)
    {
        // Counts the bytes read, not those written, so the limit is tested before a chunk reaches
        // the target: an entry that declares 10 bytes and yields 500 leaves nothing in the file.
        qint64 copied = 0;
        while (!from->atEnd()) {
            if (checkCancelled())
                return false;
            const QByteArray chunk = from->read(chunkSize);
            copied += chunk.size();
            // A negative limit means none, as for the project's own files on writing.
            if (limit >= 0 && copied > limit)
                return fail(
                    HubProjectArchive::tr("The archive entry '%1' is larger than it declares")
                        .arg(shown(entry)));
            // An empty chunk although the source is not at its end is a read error; without this
            // test the loop would never finish.
            if (chunk.isEmpty() || to->write(chunk) != chunk.size())
                return fail(HubProjectArchive::tr("Cannot copy '%1'").arg(shown(entry)));
        }
        return true;
    }

    // Writing.
    QByteArray manifest(HubObject *project, const QList<HubObject *> &objects) const;
    static void writeRecord(QXmlStreamWriter &xml, const QString &key, const HubObject *object);
    bool writeZip(const QString &zipName, HubObject *project, const QList<HubObject *> &objects);
    // Puts the finished archive in the place of the file, replacing an earlier one.
    bool moveInPlace(const QString &partName, const QString &fileName);
    bool addEntry(QuaZip &zip, const QString &entry, const QByteArray &data);
    bool addFile(QuaZip &zip, const QString &entry, const QString &path);
    bool addFolder(QuaZip &zip, const QString &key, const QString &folder, bool recursive);

    // Reading.
    bool checkProjectName(HubObjectManager *manager, const QString &name);
    bool readContents(QuaZip &zip, Contents *contents);
    bool readFileEntry(const QString &entry, quint64 size, Contents *contents);
    bool dataRange(QuaZip &zip, const QuaZipFileInfo64 &info, QList<DataRange> *ranges);
    bool checkOverlaps(QList<DataRange> ranges);
    bool checkFreeSpace(const QString &folder, const Contents &contents);
    bool readManifest(QuaZip &zip, const QuaZipFileInfo64 &info, Contents *contents);
    bool parseManifest(const QByteArray &data, Contents *contents);
    bool checkObjects(HubObjectManager *manager, const Contents &contents);
    bool fillProject(QuaZip &zip, const Contents &contents, HubObject *project);
    bool applyItems(HubObject *object, const QList<DBUrlQuery::Item> &items);
    bool extract(QuaZip &zip, const QString &target, const QString &entry, quint64 size);
    bool checkDatabases(const QMap<QString, QString> &extracted, const QStringList &databases);
    bool failDatabase(const HubArchivedDatabase &database, const QString &text);
    bool remapAttributeIds(const QString &fileName, const QMap<int, int> &ids);
};

HubProjectArchive::HubProjectArchive()
    : d(new HubProjectArchivePrivate)
{ }

HubProjectArchive::~HubProjectArchive() = default;

void HubProjectArchive::cancel()
{
    // The running call notices this at its next check, between two chunks, entries or objects, and
    // then fails with its own clean-up.
    d->cancelled.storeRelease(1);
}

QString HubProjectArchive::lastError() const
{
    // Belongs to the latest run, since write() and read() both clear it at their start.
    return d->error;
}

// Writing ----------------------------------------------------------------------------------

bool HubProjectArchive::write(int projectId, const QList<int> &objectIds, const QString &fileName)
{
    d->error.clear();
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *project = manager->object(projectId);
    if (!project || project->typeId() != DBNameSpace::Project)
        return d->fail(tr("There is no project with id %1").arg(projectId));
    if (fileName.isEmpty())
        return d->fail(tr("No archive file was given"));

    // The project's bodies (its settings) always go with it.
    QList<HubObject *> objects =
        manager->objects(DBNameSpace::Body, projectId, DBNameSpace::AnyState);
    // Ids that are unknown, belong to another project or name a project are passed over without an
    // error. The test for objects already in the list matters for a body or a repeated id: packed
    // twice, the object would be refused on reading for its repeated type and name.
    for (int id : objectIds) {
        HubObject *object = manager->object(id);
        if (object && object->parentId() == projectId && object->typeId() != DBNameSpace::Project
            && !objects.contains(object))
            objects << object;
    }

    // The archive is built beside its place: one that cannot be written leaves an earlier file
    // as it was.
    const QString partName = fileName + QStringLiteral(".part");
    // Clears what an interrupted run may have left under the same name.
    QFile::remove(partName);
    // The earlier archive is touched only after the new one has been written and closed without
    // error.
    const bool ok = d->writeZip(partName, project, objects) && d->moveInPlace(partName, fileName);
    if (!ok)
        QFile::remove(partName);
    return ok;
}

bool HubProjectArchivePrivate::moveInPlace(const QString &partName, const QString &fileName)
{
    // QFile::rename does not overwrite an existing file, so the earlier archive has to go first.
    if (QFile::exists(fileName) && !QFile::remove(fileName))
        return fail(
            HubProjectArchive::tr("Cannot replace archive file '%1'").arg(native(fileName)));
    return QFile::rename(partName, fileName)
        || fail(HubProjectArchive::tr("Cannot write archive file '%1'").arg(native(fileName)));
}

bool HubProjectArchivePrivate::writeZip(const QString &zipName, HubObject *project,
                                        const QList<HubObject *> &objects)
{
    QuaZip zip(zipName);
    // Entry names go out as UTF-8, which is the codec that read() sets.
    zip.setUtf8Enabled(true);
    // Lets entries and the archive itself grow beyond 4 GiB.
    zip.setZip64Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return fail(HubProjectArchive::tr("Cannot create archive file '%1'").arg(native(zipName)));
    // The project's folder is packed without its subfolders: those of its objects lie below it and
    // travel under their own keys. A recursive walk would pack them twice and take along objects
    // that were not chosen.
    bool ok = addEntry(zip, manifestName, manifest(project, objects))
        && addFolder(zip, projectKey, project->internalPath(), false);
    // The index is the object's key, so this loop and manifest() must go through the same list in
    // the same order.
    for (int i = 0; ok && i < objects.size(); ++i)
        ok = addFolder(zip, QString::number(i), objects.at(i)->internalPath(), true);
    // Closing writes the zip's directory, so an error there, such as a full disk, shows only in
    // the check that follows.
    zip.close();
    // Asked only when the steps before succeeded, to keep their more exact message.
    if (ok && zip.getZipError() != UNZ_OK)
        return fail(HubProjectArchive::tr("Cannot write archive file '%1'").arg(native(zipName)));
    return ok;
}

QByteArray HubProjectArchivePrivate::manifest(HubObject *project,
                                              const QList<HubObject *> &objects) const
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    // Puts white space between elements only; the parser goes from one start element to the next
    // and does not see it.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(rootTag);
    xml.writeAttribute(QStringLiteral("version"), version);
    writeRecord(xml, projectKey, project);
    for (int i = 0; i < objects.size(); ++i)
        writeRecord(xml, QString::number(i), objects.at(i));
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

void HubProjectArchivePrivate::writeRecord(QXmlStreamWriter &xml, const QString &key,
                                           const HubObject *object)
{
    // The record travels as the items of its URL form, which applyItems() hands back to
    // readFromUrl() on reading. Identity items are written too: the reader needs the old objectId.
    QUrl url;
    object->dbObject()->writeToUrl(url);
    xml.writeStartElement(objectTag);
    xml.writeAttribute(QStringLiteral("key"), key);
    xml.writeAttribute(QStringLiteral("type"), QString::number(int(object->typeId())));
    xml.writeAttribute(QStringLiteral("name"), object->name());
    for (const DBUrlQuery::Item &item : DBUrlQuery::items(url)) {
        xml.writeStartElement(itemTag);
        xml.writeAttribute(QStringLiteral("name"), item.first);
        if (isPlainText(item.second)) {
            xml.writeCharacters(item.second);
        } else {
            // Attributes are possible only before the element's text, so this comes first. As an
            // example, "a", a line feed and "b" are written as "YQpi" and marked as Base64.
            xml.writeAttribute(QStringLiteral("encoding"), base64);
            xml.writeCharacters(QString::fromLatin1(item.second.toUtf8().toBase64()));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

bool HubProjectArchivePrivate::addEntry(QuaZip &zip, const QString &entry, const QByteArray &data)
{
    QuaZipFile file(&zip);
    const bool ok =
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry)) && file.write(data) == data.size();
    // Closed before the error is asked for, because closing finishes the entry and can itself
    // fail.
    file.close();
    return (ok && file.getZipError() == UNZ_OK)
        || fail(HubProjectArchive::tr("Cannot write '%1' into the archive").arg(entry));
}

bool HubProjectArchivePrivate::addFile(QuaZip &zip, const QString &entry, const QString &path)
{
    // Streams the file in chunks rather than loading it, as point files and databases can be
    // large.
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return fail(HubProjectArchive::tr("Cannot read file '%1'").arg(native(path)));
    QuaZipFile file(&zip);
    // Given the path as well, the entry takes over the file's modification time.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry, path)))
        return fail(HubProjectArchive::tr("Cannot write '%1' into the archive").arg(entry));
    const bool ok = copy(&source, &file, entry);
    file.close();
    // A failed copy has set its reason already, cancellation included; the zip message is meant
    // only for an error on closing the entry.
    return ok
        && (file.getZipError() == UNZ_OK
            || fail(HubProjectArchive::tr("Cannot write '%1' into the archive").arg(entry)));
}

bool HubProjectArchivePrivate::addFolder(QuaZip &zip, const QString &key, const QString &folder,
                                         bool recursive)
{
    // An object without a folder is no error: its record is in the description and it simply has
    // no files.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return true;
    const QDir root(folder);
    // Hidden files are included. Only files are listed, so an empty folder leaves no trace in the
    // archive, and the iterator does not descend into linked folders.
    QDirIterator it(folder, QDir::Files | QDir::Hidden,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        // A link could lead anywhere: only the folder's own files travel.
        if (it.fileInfo().isSymLink())
            continue;
        // With key "2" and folder "/p/a", the file "/p/a/sub/x.dat" becomes "files/2/sub/x.dat".
        if (!addFile(zip, filesFolder + key + QLatin1Char('/') + root.relativeFilePath(path), path))
            return false;
    }
    return true;
}

// Reading ----------------------------------------------------------------------------------

int HubProjectArchive::read(const QString &fileName, const QString &projectName)
{
    d->error.clear();
    HubObjectManager *manager = HubObjectManager::instance();
    // Needs no archive, so a bad name is refused before the file is opened.
    if (!d->checkProjectName(manager, projectName))
        return -1;
    QuaZip zip(fileName);
    // Must be set before the entries are listed, or names beyond ASCII could be decoded
    // differently from how writeZip() stored them.
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip)) {
        d->fail(tr("Cannot open archive file '%1'").arg(native(fileName)));
        return -1;
    }
    Contents contents;
    // The order matters: the later two checks work on what readContents() has gathered. Up to here
    // a refusal has nothing to undo.
    if (!d->readContents(zip, &contents) || !d->checkObjects(manager, contents)
        || !d->checkFreeSpace(manager->filesRoot(), contents))
        return -1;

    // From here on the store is changed, so each failure has to pass through the removal at the
    // end.
    HubObject *project = manager->createObject(DBNameSpace::Project, projectName, -1);
    if (!project) {
        d->fail(tr("Cannot create project '%1': %2")
                    .arg(projectName, manager->dbManager()->lastError()));
        return -1;
    }
    // Kept as a number because the object is looked up anew before it is removed.
    const int id = project->objectId();
    if (d->fillProject(zip, contents, project))
        return id;
    // Nothing of a failed read stays: records first, then the folder.
    if (HubObject *created = manager->object(id))
        removeObject(created);
    // removeObject() is called without an error string, so lastError() still gives the reason why
    // the read failed.
    return -1;
}

bool HubProjectArchivePrivate::checkProjectName(HubObjectManager *manager, const QString &name)
{
    // Comes first, because the folder's path is then built from the name.
    if (!isObjectName(name))
        return fail(HubProjectArchive::tr("'%1' is not a valid project name").arg(name));
    if (manager->object(DBNameSpace::Project, name, -1))
        return fail(HubProjectArchive::tr("A project named '%1' exists already").arg(name));
    // The path is worked out before a record exists, so a refusal leaves no trace. Of the tests on
    // it, QFileInfo::exists() follows links and is false for one whose target is gone; isSymLink()
    // catches that case.
    const QString folder = manager->internalPath(DBNameSpace::Project, name, -1);
    if (!FileSystemNameSpace::isContainedFolder(folder, name, manager->filesRoot()))
        return fail(HubProjectArchive::tr("The folder of project '%1' lies outside the project "
                                          "folders")
                        .arg(name));
    // Only a fresh folder is certain to hold nothing that leads elsewhere.
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
        return fail(HubProjectArchive::tr("The folder '%1' exists already").arg(native(folder)));
    return true;
}

bool HubProjectArchivePrivate::readContents(QuaZip &zip, Contents *contents)
{
    // The description may stand anywhere in the archive, so what depends on both it and the files
    // waits until the walk is over.
    bool manifestFound = false;
    QSet<QString> entries;
    QList<DataRange> ranges;
    QuaZipFileInfo64 info;
    // goToNextFile() returns false at the end and on an error alike; the error check after the
    // loop tells the two apart.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        if (checkCancelled())
            return false;
        if (!zip.getCurrentFileInfo(&info))
            return fail(HubProjectArchive::tr("The archive cannot be read"));
        const QString entry = info.name;
        // Our own archives hold none, since addFolder() passes links over.
        if (info.isSymbolicLink())
            return fail(HubProjectArchive::tr("The archive entry '%1' is a link").arg(shown(entry)));
        // The files are kept in a hash by entry name, where a second entry would silently replace
        // the first one's size.
        if (entries.contains(entry))
            return fail(
                HubProjectArchive::tr("The archive holds the entry '%1' twice").arg(shown(entry)));
        entries << entry;
        // Taken for the description and folder entries too, as their data can overlap with a
        // file's just as well.
        if (!dataRange(zip, info, &ranges))
            return false;
        if (entry == manifestName) {
            if (!readManifest(zip, info, contents))
                return false;
            manifestFound = true;
        } else if (!readFileEntry(entry, info.uncompressedSize, contents)) {
            return false;
        }
    }
    if (zip.getZipError() != UNZ_OK)
        return fail(HubProjectArchive::tr("The archive cannot be read"));
    if (!manifestFound)
        return fail(HubProjectArchive::tr("The file is no project archive"));
    // Only now are all ranges known; entries need not be listed in the order of their data.
    return checkOverlaps(ranges);
}

bool HubProjectArchivePrivate::readFileEntry(const QString &entry, quint64 size,
                                             Contents *contents)
{
    if (!fitsFileSystem(entry))
        return fail(HubProjectArchive::tr("The archive entry '%1' has a name longer than the "
                                          "file system allows")
                        .arg(shown(entry)));
    // Zip archives mark a folder entry by a slash at its end.
    const bool isFolder = entry.endsWith(QLatin1Char('/'));
    const QString path = isFolder ? entry.chopped(1) : entry;
    if (!path.startsWith(filesFolder) || !isSafeRelativePath(path.mid(filesFolder.size())))
        return fail(
            HubProjectArchive::tr("The archive entry '%1' is not allowed").arg(shown(entry)));
    // For "files/0/sub/x.dat" this is "0/sub/x.dat": the first slash, at 1, parts the key "0" from
    // the path "sub/x.dat". Without a slash there is a key but no file, and the entry is refused.
    const QString inner = path.mid(filesFolder.size());
    const int slash = inner.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return fail(
            HubProjectArchive::tr("The archive entry '%1' is not allowed").arg(shown(entry)));
    // Folder entries are checked and then left to the files.
    if (!isFolder)
        contents->files.insert(entry, { inner.left(slash), inner.mid(slash + 1), size });
    return true;
}

bool HubProjectArchivePrivate::dataRange(QuaZip &zip, const QuaZipFileInfo64 &info,
                                         QList<DataRange> *ranges)
{
    // Opened raw: only the place of the data is wanted, not its contents.
    QuaZipFile file(&zip);
    // The raw open hands back method and level through these; their values are not used.
    int method = 0;
    int level = 0;
    if (!file.open(QIODevice::ReadOnly, &method, &level, true))
        return fail(HubProjectArchive::tr("The archive cannot be read"));
    // The data start after a local header of varying length, so the position can be asked for only
    // while the entry is open. The end is a saturated sum, since a wrapped one would lie before
    // the start and hide an overlap.
    const quint64 start = unzGetCurrentFileZStreamPos64(zip.getUnzFile());
    file.close();
    *ranges << DataRange { start, saturatedSum(start, info.compressedSize), info.name };
    return true;
}

// Entries whose data share bytes of the archive would let a small archive unpack many times
// over.
bool HubProjectArchivePrivate::checkOverlaps(QList<DataRange> ranges)
{
    // Sorted by start, so one walk is enough: a range can only run into what began before it. The
    // list is a copy, which leaves the caller's order alone.
    std::sort(ranges.begin(), ranges.end(),
              [](const DataRange &a, const DataRange &b) { return a.start < b.start; });
    // Points into the list, which therefore must not change or detach during the loop; qAsConst
    // keeps the iteration from detaching it.
    const DataRange *furthest = nullptr;
    for (const DataRange &range : qAsConst(ranges)) {
        // Touching ranges pass: 40 to 100 followed by 100 to 160 is fine, while 90 to 120 after 40
        // to 100 is refused.
        if (furthest && range.start < furthest->end)
            return fail(HubProjectArchive::tr("The archive entries '%1' and '%2' share their data")
                            .arg(shown(furthest->entry), shown(range.entry)));
        // A range that ends no further, such as an empty one, does not replace the furthest.
        if (!furthest || range.end > furthest->end)
            furthest = &range;
    }
    return true;
}

bool HubProjectArchivePrivate::checkFreeSpace(const QString &folder, const Contents &contents)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return fail(HubProjectArchive::tr("Cannot find the free space of '%1'").arg(native(folder)));
    // Each file takes whole blocks, so that many small files count too.
    const quint64 block = quint64(std::max(storage.blockSize(), 1));
    quint64 total = 0;
    // Rounds each size up to whole blocks: with blocks of 4096, 5000 bytes give (5000 + 4095) /
    // 4096 = 2 blocks, or 8192 bytes. An empty file adds nothing.
    for (const ArchivedFile &file : contents.files)
        total = saturatedSum(total, saturatedSum(file.size, block - 1) / block * block);
    // An unknown size is reported as -1, which would turn into an enormous number when made
    // unsigned; it counts as no space instead.
    const quint64 available = quint64(std::max<qint64>(storage.bytesAvailable(), 0));
    // Asks for a tenth more than the files plus the fixed margin: 1000 MiB of files need 1000 +
    // 100 + 64 = 1164 MiB.
    if (saturatedSum(saturatedSum(total, total / 10), spaceMargin) <= available)
        return true;
    // The message names the files' total without these extras, so it can be smaller than the free
    // space beside it.
    return fail(HubProjectArchive::tr("The archive unpacks to %1 MiB, more than the %2 MiB free "
                                      "in '%3' can take")
                    .arg(mebibytes(total), mebibytes(available), native(folder)));
}

bool HubProjectArchivePrivate::readManifest(QuaZip &zip, const QuaZipFileInfo64 &info,
                                            Contents *contents)
{
    // Refused before anything is read: parsing costs many times the text's size.
    if (info.uncompressedSize > quint64(manifestLimit))
        return fail(HubProjectArchive::tr("The archive description is larger than %1 MiB")
                        .arg(mebibytes(manifestLimit)));
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return fail(HubProjectArchive::tr("The archive cannot be read"));
    // Reads one byte more than allowed, so that text longer than its declared size shows up as too
    // long instead of being cut off unnoticed.
    const QByteArray data = file.read(manifestLimit + 1);
    file.close();
    // Closing an entry that was read to its end compares its checksum, so the error is asked for
    // after close().
    if (data.size() > manifestLimit || file.getZipError() != UNZ_OK)
        return fail(HubProjectArchive::tr("The archive cannot be read"));
    return parseManifest(data, contents);
}

bool HubProjectArchivePrivate::parseManifest(const QByteArray &data, Contents *contents)
{
    QXmlStreamReader xml(data);
    bool projectFound = false;
    // Stops other XML early; the version is checked before any object is looked at.
    if (!xml.readNextStartElement() || xml.name() != rootTag
        || xml.attributes().value(QStringLiteral("version")) != version)
        return fail(HubProjectArchive::tr("The file is no project archive"));
    // Also ends on a parse error, which is why hasError() is asked after the loop and before the
    // result is used.
    while (xml.readNextStartElement()) {
        if (xml.name() != objectTag) {
            // Unknown elements are skipped with their content, here and among the items, rather
            // than refused.
            xml.skipCurrentElement();
            continue;
        }
        ArchivedObject object;
        const QXmlStreamAttributes attributes = xml.attributes();
        object.key = attributes.value(QStringLiteral("key")).toString();
        // Gives 0 when the attribute is missing or no number; whether the type may stand in a
        // project is decided in checkObjects().
        object.type = attributes.value(QStringLiteral("type")).toInt();
        object.name = attributes.value(QStringLiteral("name")).toString();
        while (xml.readNextStartElement()) {
            if (xml.name() != itemTag) {
                xml.skipCurrentElement();
                continue;
            }
            const QString key = xml.attributes().value(QStringLiteral("name")).toString();
            // Both attributes are read before readElementText(), which moves the reader on to the
            // end of the element, where they are gone.
            const bool encoded = xml.attributes().value(QStringLiteral("encoding")) == base64;
            const QString text = xml.readElementText();
            object.items << DBUrlQuery::Item(
                key, encoded ? QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())) : text);
        }
        // The project is known by its key alone; that its type is really that of a project is
        // checked at the end.
        if (object.key == projectKey) {
            if (projectFound)
                return fail(HubProjectArchive::tr("The archive holds two projects"));
            projectFound = true;
            contents->project = object;
        } else {
            contents->objects << object;
        }
    }
    if (xml.hasError())
        return fail(
            HubProjectArchive::tr("The archive description is damaged: %1").arg(xml.errorString()));
    if (!projectFound || contents->project.type != DBNameSpace::Project)
        return fail(HubProjectArchive::tr("The archive holds no project"));
    return true;
}

bool HubProjectArchivePrivate::checkObjects(HubObjectManager *manager, const Contents &contents)
{
    // The cast relies on the manager keeping a DBProjectType for the project type.
    const auto *projectType =
        static_cast<const DBProjectType *>(manager->objectType(DBNameSpace::Project));
    // Without a project type the list is empty, and an archive with any further object is refused.
    const QList<DBNameSpace::ObjectType> childTypes =
        projectType ? projectType->childTypes() : QList<DBNameSpace::ObjectType>();
    // Starts with the project's key, as its files have no entry in the object list.
    QSet<QString> keys = { projectKey };
    // The type is part of the key: a line and a survey may share a name, two lines may not. Found
    // here, a repeated name is refused before anything is created.
    QSet<QPair<int, QString>> names;
    for (const ArchivedObject &object : contents.objects) {
        if (!childTypes.contains(DBNameSpace::ObjectType(object.type)) || !isObjectName(object.name)
            || object.key.isEmpty() || keys.contains(object.key)
            || names.contains({ object.type, object.name }))
            return fail(
                HubProjectArchive::tr("The archive object '%1' is not allowed").arg(object.name));
        keys << object.key;
        names << qMakePair(object.type, object.name);
    }
    for (auto it = contents.files.cbegin(); it != contents.files.cend(); ++it) {
        if (!keys.contains(it->key))
            return fail(
                HubProjectArchive::tr("The archive entry '%1' belongs to no object").arg(it.key()));
    }
    return true;
}

// The second pass: records, then files, then databases. It returns as soon as something fails and
// leaves a partly filled project, which read() removes.
bool HubProjectArchivePrivate::fillProject(QuaZip &zip, const Contents &contents,
                                           HubObject *project)
{
    HubObjectManager *manager = project->manager();
    const int projectId = project->objectId();
    const QString projectFolder = project->internalPath();
    if (!applyItems(project, contents.project.items))
        return false;
    if (!QDir().mkpath(projectFolder))
        return fail(HubProjectArchive::tr("Cannot build database path of project '%1'")
                        .arg(project->name()));

    // Archive key to the folder of the newly made object, where its files will go.
    QHash<QString, QString> folders = { { projectKey, projectFolder } };
    // Old object id to new one, for the rows of the attributes database.
    QMap<int, int> ids;
    for (const ArchivedObject &archived : contents.objects) {
        if (checkCancelled())
            return false;
        HubObject *object =
            manager->createObject(DBNameSpace::ObjectType(archived.type), archived.name, projectId);
        if (!object)
            return fail(HubProjectArchive::tr("Cannot create object '%1': %2")
                            .arg(archived.name, manager->dbManager()->lastError()));
        if (!applyItems(object, archived.items))
            return false;
        // The folder comes from the new record, so the archive has no say in where an object's
        // files are placed.
        folders.insert(archived.key, object->internalPath());
        ids.insert(archived.oldId(), object->objectId());
    }

    // The project's own files are named after the project.
    const QString oldPrefix = contents.project.name + QLatin1Char('.');
    // When "north" is read as "south", "north.db" becomes "south.db". The dot is part of the
    // prefix, so "northern.db" keeps its name.
    const QString newPrefix = project->name() + QLatin1Char('.');
    // Entry to the file it became.
    QMap<QString, QString> extracted;
    QuaZipFileInfo64 info;
    // Starts over from the first entry; the first pass left the archive at its end.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        if (!zip.getCurrentFileInfo(&info))
            return fail(HubProjectArchive::tr("The archive cannot be read"));
        const QString entry = info.name;
        // The description and the folder entries are not among the files and are passed over here.
        if (!contents.files.contains(entry))
            continue;
        const ArchivedFile file = contents.files.value(entry);
        QString path = file.path;
        // Only files directly in the project's folder are renamed; one in a subfolder keeps its
        // name even if it begins with the prefix.
        if (file.key == projectKey && path.startsWith(oldPrefix)
            && !path.contains(QLatin1Char('/')))
            path = newPrefix + path.mid(oldPrefix.size());
        const QString folder = folders.value(file.key);
        // Cleaned before it is compared, so that both tests below judge the path that will really
        // be opened.
        const QString target =
            FileSystemNameSpace::cleanAbsolutePath(folder + QLatin1Char('/') + path);
        if (folder.isEmpty() || !FileSystemNameSpace::isStrictlyBelow(target, folder)
            || !FileSystemNameSpace::isStrictlyBelow(target, projectFolder))
            return fail(
                HubProjectArchive::tr("The archive entry '%1' is not allowed").arg(shown(entry)));
        // The entry fitted by itself in the first pass, but the folder in front of it and a longer
        // project name can take the whole over the limit.
        if (!fitsFileSystem(target))
            return fail(HubProjectArchive::tr("The archive entry '%1' makes a path longer than "
                                              "the file system allows")
                            .arg(shown(entry)));
        if (!extract(zip, target, entry, file.size))
            return false;
        extracted.insert(entry, target);
    }
    // Every entry that was checked must have been written: none may go missing on the way.
    if (zip.getZipError() != UNZ_OK || extracted.size() != contents.files.size())
        return fail(HubProjectArchive::tr("The archive cannot be read"));
    const auto *record = static_cast<const DBProject *>(project->dbObject());
    // Asked of the record after applyItems(), as that has read the archived fields into it.
    const QString attributes = record->attributesFileName();
    // The databases are checked before the renumbering opens one of them for writing. A project
    // without an attributes file has nothing to renumber and is complete at this point.
    return checkDatabases(extracted,
                          { attributes, record->geometryAttributesFormatFileName() })
        && (!QFileInfo::exists(attributes) || remapAttributeIds(attributes, ids));
}

bool HubProjectArchivePrivate::applyItems(HubObject *object, const QList<DBUrlQuery::Item> &items)
{
    DBObject *record = object->dbObject();
    QUrl current;
    // Supplies the identity items of the new row. If the archive says objectId 12 and the row got
    // 40, the merged record keeps 40 and takes the other fields from the archive.
    record->writeToUrl(current);
    QUrl url;
    for (const DBUrlQuery::Item &item : DBUrlQuery::items(current)) {
        if (isIdentityItem(item.first))
            DBUrlQuery::addItem(url, item.first, item.second);
    }
    for (const DBUrlQuery::Item &item : items) {
        if (!isIdentityItem(item.first))
            DBUrlQuery::addItem(url, item.first, item.second);
    }
    // Reads the merged set in one go, so identity and archived fields have to be in the same URL.
    record->readFromUrl(url);
    HubObjectManager *manager = object->manager();
    // Writes the changed record to the store; before this only the object in memory has the
    // archived values.
    return manager->updateObject(object->objectId())
        || fail(HubProjectArchive::tr("Cannot store object '%1': %2")
                    .arg(object->name(), manager->dbManager()->lastError()));
}

bool HubProjectArchivePrivate::extract(QuaZip &zip, const QString &target, const QString &entry,
                                       quint64 size)
{
    if (checkCancelled())
        return false;
    // Folders are made as files need them, because folder entries are not extracted.
    if (!QDir().mkpath(QFileInfo(target).path()))
        return fail(HubProjectArchive::tr("Cannot create folder '%1'")
                        .arg(native(QFileInfo(target).path())));
    // Opens the entry the archive currently stands on, so the caller must not move on before this
    // returns.
    QuaZipFile source(&zip);
    if (!source.open(QIODevice::ReadOnly))
        return fail(HubProjectArchive::tr("Cannot read '%1' from the archive").arg(shown(entry)));
    // A second entry of the same name must not overwrite the first.
    QFile file(target);
    // NewOnly fails on an existing file. That also covers different entries that end up as one
    // file, such as "north.db" renamed to "south.db" beside an archived "south.db", or names that
    // differ only in case on a file system that ignores it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(HubProjectArchive::tr("Cannot write file '%1'").arg(native(target)));
    // Capped before the conversion: a declared size above the signed range would become negative,
    // and copy() takes a negative limit for none.
    const bool ok = copy(&source, &file, entry, qint64(std::min<quint64>(size, INT64_MAX)));
    // As in readManifest(), a wrong checksum is reported only once the entry is closed.
    source.close();
    return ok
        && (source.getZipError() == UNZ_OK
            || fail(HubProjectArchive::tr("The archive entry '%1' is damaged").arg(shown(entry))));
}

namespace {

// The triggers our own files carry: those of a new point file.
HubArchivedDatabase::Triggers ourTriggers()
{
    // Deleted with its content when the function returns.
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("points"));
    {
        // The block ends the sample's life before the same file is opened again below.
        GeoPointFile points(fileName);
        if (!folder.isValid() || !points.open())
            return {};
    }
    // A flag of its own that stays 0, so cancelling the archive does not interrupt this look at
    // the sample.
    const QAtomicInt never;
    HubArchivedDatabase database(fileName, &never);
    return database.open() ? database.triggers() : HubArchivedDatabase::Triggers();
}

// The attributes database names datasets by object id: rows of objects left out are dropped and
// the others take their new ids. Ids move through a range above every id in use first, so that
// no new id meets an old one on the way. Ids are numbers, so they stand in the text.
QStringList remapStatements(QSqlDatabase database, const QMap<int, int> &ids)
{
    const QStringList tables = database.tables();
    QStringList kept;
    // Wide enough for any id an archived file may hold.
    qint64 shift = 1;
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        kept << QString::number(it.key());
        // Ends up above each old and new id in the map; the queries below raise it above the ids
        // in the tables as well.
        shift = std::max({ shift, qint64(it.key()) + 1, qint64(it.value()) + 1 });
    }
    QStringList present;
    QSqlQuery query(database);
    // Tables that the file does not have are left out, as a statement on a missing table would
    // fail the whole update.
    for (const QString &table : { QStringLiteral("Object"), QStringLiteral("Attributes") }) {
        if (!tables.contains(table))
            continue;
        present << table;
        // On an empty table max() is null, which converts to 0 and leaves the shift as it is.
        if (query.exec(QStringLiteral("SELECT max(ObjId) FROM %1").arg(table)) && query.next())
            shift = std::max(shift, query.value(0).toLongLong() + 1);
    }
    QStringList statements;
    for (const QString &table : present) {
        // With an empty map the list is "NOT IN ()", which SQLite accepts and which is true for
        // every row, so the table is emptied.
        statements << QStringLiteral("DELETE FROM %1 WHERE ObjId NOT IN (%2)")
                          .arg(table, kept.join(QLatin1Char(',')))
                   << QStringLiteral("UPDATE %1 SET ObjId=ObjId+%2").arg(table).arg(shift);
        // With 3 to 5, 5 to 3 and a highest id of 9, the shift is 10: the rows move to 13 and 15,
        // then 13 becomes 5 and 15 becomes 3. Without the detour both would end as 3.
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            statements << QStringLiteral("UPDATE %1 SET ObjId=%2 WHERE ObjId=%3")
                              .arg(table)
                              .arg(it.value())
                              .arg(it.key() + shift);
    }
    // The order is part of the result: delete, shift, then assign, for one table after the other.
    return statements;
}

} // namespace

// The project's databases, and any other SQLite file the archive carries, are opened by the
// program later with triggers on: a damaged one, a view or a trigger we do not make is refused
// here.
bool HubProjectArchivePrivate::checkDatabases(const QMap<QString, QString> &extracted,
                                              const QStringList &databases)
{
    // Made once for all files, since it creates and opens a sample file.
    const HubArchivedDatabase::Triggers allowed = ourTriggers();
    for (auto it = extracted.cbegin(); it != extracted.cend(); ++it) {
        // The project's own databases are checked even when they do not look like one, so a
        // damaged file under their name is refused instead of being passed over.
        if (!databases.contains(it.value()) && !HubArchivedDatabase::isDatabaseFile(it.value()))
            continue;
        // Gets the cancel flag, so that a long check can be stopped.
        HubArchivedDatabase database(it.value(), &cancelled);
        if (!database.open() || !database.checkIntegrity() || !database.checkSchema(allowed))
            return failDatabase(database, HubProjectArchive::tr("The database '%1' of the "
                                                                "archive is refused: %2")
                                              .arg(shown(it.key())));
    }
    return true;
}

bool HubProjectArchivePrivate::failDatabase(const HubArchivedDatabase &database,
                                            const QString &text)
{
    // A cancelled check also looks like a failed database. Asking for the cancellation first keeps
    // that reason as the error; otherwise the text's remaining marker takes the database's own
    // message.
    return !checkCancelled() && fail(text.arg(database.lastError()));
}

bool HubProjectArchivePrivate::remapAttributeIds(const QString &fileName, const QMap<int, int> &ids)
{
    HubArchivedDatabase database(fileName, &cancelled);
    // The statements are built only after the file is open, as they depend on its tables and
    // highest id. They run in one transaction, because the ids between two of them are not valid
    // ones.
    return (database.open() && database.runInTransaction(remapStatements(database.database(), ids)))
        || failDatabase(database,
                        HubProjectArchive::tr("Cannot update the attributes of the project: %1"));
}
