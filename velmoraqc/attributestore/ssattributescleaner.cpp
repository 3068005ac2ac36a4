/*
 * Clears the named attributes in the store, then writes the records again to the attribute file of
 * each dataset that can be opened. The object id and names are set first, and execute() does the
 * rest in order: blank the columns, fetch formats and limits, then walk the datasets inside one
 * transaction. A row passes from the cursor to the file; on the way a raised flag may be judged
 * again, and database and file then get the same answer.
 */
#include "ssattributescleaner.h"

#include "attributesfile.h"
#include "dbnamespace.h"
#include "exesignalrequester.h"
#include "hubdataset.h"
#include "hubobjectmanager.h"
#include "ssattributesinspector.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"

struct SSAttributesCleanerPrivate
{
    int objectId = -1;
    QStringList names;
};

SSAttributesCleaner::SSAttributesCleaner()
    : d(new SSAttributesCleanerPrivate)
{ }

SSAttributesCleaner::~SSAttributesCleaner()
{
    delete d;
}

void SSAttributesCleaner::setObjectId(int objectId)
{
    d->objectId = objectId;
}

void SSAttributesCleaner::setAttributeNames(const QStringList &names)
{
    d->names = names;
}

bool SSAttributesCleaner::execute(ExeSignalRequester *requester)
{
    using AttributesNameSpace::GeophysicalFormat;
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    manager->clearValues(d->names);
    const SSKeysFormat keysFormat = manager->keysFormat();
    const AttributesFormat format = manager->recordFormat();
    const AttributesParameters parameters = manager->parameters(GeophysicalFormat);
    const QString flag = AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);
    const int flagIndex = format.index(flag);
    SSKeysData keys(keysFormat);
    manager->beginTransaction();
    const QList<HubObject *> datasets = HubObjectManager::instance(QString())->objects(
        DBNameSpace::Line | DBNameSpace::Survey, d->objectId, DBNameSpace::AnyState);
    for (HubObject *object : datasets) {
        auto *dataset = dynamic_cast<HubDataset *>(object);
        if (!dataset || (!dataset->isOpen() && !dataset->open()))
            continue;
        AttributesFile *file = dataset->attributesFile();
        file->setFormat(format);
        SSAttributesQuery cursor(manager, format, dataset->objectId(), 0, -1);
        while (cursor.next()) {
            AttributesData row = cursor.data();
            // A blank never breaks a limit, so clearing cannot turn a good row bad; only rows
            // already flagged are tested again. An index of -1 means the format has no flag
            // column.
            if (flagIndex >= 0 && row.value(flagIndex).toBool()) {
                const bool unqualified =
                    SSAttributesInspector::isUnqualified(row, parameters, nullptr);
                keys.fill(row);
                manager->setValue(dataset->objectId(), keys, flag, unqualified, false);
                // The row was read before setValue(), so the copy bound for the file is corrected
                // by hand.
                row.setValue(flagIndex, unqualified ? 1 : 0);
            }
            file->add(row);
        }
    }
    manager->commitTransaction(false, false);
    if (requester)
        requester->finish();
    return true;
}
