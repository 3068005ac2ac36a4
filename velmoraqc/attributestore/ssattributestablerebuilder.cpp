/*
 * Converts a project's attribute files from one record size to another in two phases. First every
 * dataset's records are read through the manager and written to a side file; then, inside one
 * database transaction, the stored offsets are rescaled and each dataset's point file and
 * attribute file are switched over. The flags in each Dataset entry record how far it got, and
 * undo() reads them to reverse just those steps. The object id and both formats must be set before
 * execute() runs.
 */
#include "ssattributestablerebuilder.h"

#include "attributesfile.h"
#include "dbdataset.h"
#include "exemessage.h"
#include "exesignalrequester.h"
#include "geopointfile.h"
#include "hubdataset.h"
#include "hubobjectmanager.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"
#include "updateoffsets.h"

#include <QCoreApplication>
#include <QFile>
#include <memory>
#include <vector>

namespace {

const QString rebuiltSuffix = QStringLiteral(".rebuilt");
// The old file waits under this name until the commit has succeeded, so that undo() can rename it
// back.
const QString previousSuffix = QStringLiteral(".previous");

// One dataset of the project and what the rebuild changes of it.
struct Dataset
{
    HubDataset *object;
    QString name;
    QString attributesFileName;
    QString pointFileName;
    // Refers to the dataset's own file object or to ownPointFile; undo() uses it again, so it has
    // to stay valid as long as the entry.
    GeoPointFile *pointFile = nullptr;
    std::unique_ptr<GeoPointFile> ownPointFile; // when the dataset's own one is not open
    // This flag and the next are set only once their step has succeeded; undo() skips a step whose
    // flag is false.
    bool offsetsUpdated = false;
    bool fileReplaced = false;
};

} // namespace

struct SSAttributesTableRebuilder::Private
{
    int objectId = -1;
    AttributesFormat format;
    AttributesFormat newFormat;
    ExeSignalRequester *requester = nullptr;
    QString error;

    bool writeRebuilt(SSAttributesManager *manager, const Dataset &dataset);
    bool updatePointOffsets(Dataset &dataset, int oldSize, int newSize);
    bool replaceFile(Dataset &dataset);
    void undo(std::vector<Dataset> &datasets, int oldSize, int newSize);
    bool fail(const QString &text);
};

bool SSAttributesTableRebuilder::Private::fail(const QString &text)
{
    error = text;
    if (requester)
        requester->setMessage(ExeMessage(ExeMessage::Error, text));
    return false;
}

// The dataset's records in file order, in the new layout, into a file beside the old one.
bool SSAttributesTableRebuilder::Private::writeRebuilt(SSAttributesManager *manager,
                                                       const Dataset &dataset)
{
    const QString fileName = dataset.attributesFileName + rebuiltSuffix;
    // Starting from no file keeps records left by an earlier run out of the new one.
    QFile::remove(fileName);
    AttributesFile file(fileName);
    file.setFormat(newFormat);
    if (!file.open())
        return false;
    std::unique_ptr<SSAttributesQuery> query(
        manager->records(newFormat, dataset.object->objectId(), 0, -1));
    bool ok = query->lastError().isEmpty();
    while (ok && query->next())
        ok = file.add(query->current()) >= 0;
    // A loop cut short by a read error looks like one that reached the last record; only
    // lastError() tells them apart.
    ok = ok && query->lastError().isEmpty();
    file.close();
    if (!ok)
        QFile::remove(fileName);
    return ok;
}

bool SSAttributesTableRebuilder::Private::updatePointOffsets(Dataset &dataset, int oldSize,
                                                             int newSize)
{
    // An open point file is used as it is. Otherwise a second object is opened and kept in the
    // entry, still open, so that undo() can scale the offsets back through it.
    if (!dataset.pointFile->isOpen()) {
        if (!QFile::exists(dataset.pointFileName))
            return true; // a dataset imported without points keeps no offsets
        dataset.ownPointFile.reset(new GeoPointFile(dataset.pointFileName));
        if (!dataset.ownPointFile->open())
            return false;
        dataset.pointFile = dataset.ownPointFile.get();
    }
    dataset.offsetsUpdated = updateOffsets(dataset.pointFile, oldSize, newSize);
    return dataset.offsetsUpdated;
}

// The rebuilt file takes the old one's name; the old one stays aside until the end.
bool SSAttributesTableRebuilder::Private::replaceFile(Dataset &dataset)
{
    AttributesFile *file = dataset.object->attributesFile();
    const bool wasOpen = file->isOpen();
    file->close();
    const QString name = dataset.attributesFileName;
    // QFile::rename() does not overwrite, so a leftover of this name would make the renaming below
    // fail.
    QFile::remove(name + previousSuffix);
    const bool hadFile = QFile::exists(name);
    if (hadFile && !QFile::rename(name, name + previousSuffix))
        return false;
    if (!QFile::rename(name + rebuiltSuffix, name)) {
        // The old name is restored here because fileReplaced is still false and undo() would not
        // do it.
        if (hadFile)
            QFile::rename(name + previousSuffix, name);
        return false;
    }
    // Set before the reopening, so that undo() brings the old file back even when open() fails.
    dataset.fileReplaced = true;
    file->setFileName(name);
    file->setFormat(newFormat);
    return !wasOpen || file->open();
}

// Can be called at any stage: an entry the change has not reached has both flags false and loses
// only its side file. The sizes are passed as for the change itself and swapped here, so after a
// change from 40 to 48 updateOffsets() gets 48 first, then 40.
void SSAttributesTableRebuilder::Private::undo(std::vector<Dataset> &datasets, int oldSize,
                                               int newSize)
{
    for (Dataset &dataset : datasets) {
        if (dataset.offsetsUpdated)
            updateOffsets(dataset.pointFile, newSize, oldSize);
        const QString name = dataset.attributesFileName;
        if (dataset.fileReplaced) {
            AttributesFile *file = dataset.object->attributesFile();
            const bool wasOpen = file->isOpen();
            file->close();
            QFile::remove(name);
            // For a dataset that had no attribute file there is nothing to rename, and it is again
            // without one.
            QFile::rename(name + previousSuffix, name);
            file->setFileName(name);
            file->setFormat(format);
            if (wasOpen)
                file->open();
        }
        // After a successful replaceFile() this name no longer exists, and remove() merely returns
        // false.
        QFile::remove(name + rebuiltSuffix);
    }
}

SSAttributesTableRebuilder::SSAttributesTableRebuilder()
    : d(new Private)
{ }

SSAttributesTableRebuilder::~SSAttributesTableRebuilder()
{
    delete d;
}

void SSAttributesTableRebuilder::setObjectId(int id)
{
    d->objectId = id;
}

void SSAttributesTableRebuilder::setFormat(const AttributesFormat &format)
{
    d->format = format;
}

void SSAttributesTableRebuilder::setNewFormat(const AttributesFormat &format)
{
    d->newFormat = format;
}

bool SSAttributesTableRebuilder::execute(ExeSignalRequester *requester)
{
    d->requester = requester;
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    // The kind of keys decides which of a dataset's two point files has its offsets rescaled.
    const bool receivers = manager->keysFormat().isReceiverKeys();
    const int oldSize = d->format.dataSize(15);
    const int newSize = d->newFormat.dataSize(15);
    const QList<HubObject *> objects =
        HubObjectManager::instance(QString())->objects(12, d->objectId, DBNameSpace::AnyState);

    std::vector<Dataset> datasets;
    for (HubObject *object : objects) {
        const auto *record = static_cast<const DBDataset *>(object->dbObject());
        auto *hubDataset = static_cast<HubDataset *>(object);
        Dataset dataset { hubDataset,
                          object->name(),
                          record->attributesFileName(),
                          receivers ? record->receiversFileName() : record->sourcesFileName(),
                          receivers ? hubDataset->receiversFile() : hubDataset->sourcesFile(),
                          nullptr };
        // The entry owns a unique_ptr, so it can be moved but not copied.
        datasets.push_back(std::move(dataset));
    }

    // 1. Every new file aside; nothing else changes yet.
    for (const Dataset &dataset : datasets) {
        if (!d->writeRebuilt(manager, dataset)) {
            d->undo(datasets, oldSize, newSize);
            return d->fail(
                tr("Failed: cannot rebuild the attribute file of '%1'.").arg(dataset.name));
        }
    }
    // 2. Offsets and files, each step undone when a later one fails.
    if (!manager->beginTransaction()) {
        d->undo(datasets, oldSize, newSize);
        return d->fail(
            tr("Failed: cannot change the attributes table: %1").arg(manager->lastError()));
    }
    QString failure;
    // The rollback reverts this step; the point and attribute files are outside the transaction
    // and depend on undo().
    if (!manager->rescaleFileOffsets(oldSize, newSize))
        failure = tr("Failed: cannot change the attributes table: %1").arg(manager->lastError());
    for (Dataset &dataset : datasets) {
        if (!failure.isEmpty())
            break;
        if (!d->updatePointOffsets(dataset, oldSize, newSize))
            failure = tr("Failed: cannot update the point file of '%1'.").arg(dataset.name);
        else if (!d->replaceFile(dataset))
            failure = tr("Failed: cannot replace the attribute file of '%1'.").arg(dataset.name);
    }
    // The commit comes after all file work: until it succeeds, the old files still exist and each
    // step can be reversed.
    if (failure.isEmpty() && !manager->commitTransaction(false, false))
        failure = tr("Failed: cannot change the attributes table: %1").arg(manager->lastError());
    if (!failure.isEmpty()) {
        if (manager->inTransaction())
            manager->rollbackTransaction();
        d->undo(datasets, oldSize, newSize);
        return d->fail(failure);
    }
    // Without the previous files undo() could restore nothing, so they are deleted only after the
    // commit.
    for (const Dataset &dataset : datasets)
        QFile::remove(dataset.attributesFileName + previousSuffix);
    if (requester)
        requester->finish();
    return true;
}
