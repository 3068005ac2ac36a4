/*
 * Turns each database operation into a request URL, sends it through the shared DBNetworkClient
 * and reads the items of the reply URL back into records. The usual path is request() to build,
 * exchange() to send and to sort out failures, isNo() to spot a refusal, then readRecord() to fill
 * a record and put it in the cache kept by the base class. Lookups try that cache first, so a
 * known record costs no exchange. Changes go to the server before the cached records are dropped
 * or the completion signals are sent. open() registers the type descriptors that the removal code
 * later consults to tell containers from other types.
 */
#include "dbmanagerremoteimplementation.h"

#include "dbnetworkclient.h"
#include "dbobject.h"
#include "dbobjecttype.h"
#include "dbserverreply.h"
#include "dbunreadableobject.h"
#include "dburlquery.h"

#include <QDir>
#include <QStringList>

namespace {

const int timeoutOut = 30000;
const int timeoutIn = 5000;

QString item(const QUrl &url, const char *key)
{
    return DBUrlQuery::itemValue(url, QLatin1String(key));
}

// The reply's error as the user reads it.
QString replyError(const QUrl &reply)
{
    return DBServerReply::translated(item(reply, "error"));
}

// Any text other than "no", a missing item included, counts as not refused, so callers still check
// the items they need.
bool isNo(const QUrl &reply)
{
    return item(reply, "result") == QLatin1String("no");
}

QString number(int value)
{
    return QString::number(value);
}

// The ids of a list item: empty means none; false when any part is no positive number.
bool parseIds(const QString &text, QList<int> *ids)
{
    // Empty text is handled apart because split() would turn it into one empty part, which toInt()
    // rejects. "3,7" gives 3 and 7, while "3,,7" fails on its middle part.
    for (const QString &part : text.isEmpty() ? QStringList() : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = part.toInt(&ok, 10);
        // toInt() would read "+5" as 5, so the sign is refused separately. Ids before a bad part
        // are already in the list: "3,x" returns false with 3 in it, so the caller must discard
        // the list on failure.
        if (!ok || id <= 0 || part.startsWith(QLatin1Char('+')))
            return false;
        *ids << id;
    }
    return true;
}

} // namespace

DBManagerRemoteImplementation::DBManagerRemoteImplementation(DBManager *manager)
    : DBManagerImplementation(manager)
{ }

QUrl DBManagerRemoteImplementation::request(const char *query,
                                            const QList<QPair<QString, QString>> &items)
{
    QUrl url;
    {
        // The inner block ends the writer's life before the URL is returned, so nothing it might
        // hold back until its destruction can be missed.
        DBUrlQuery::Writer writer(url);
        writer.add(QStringLiteral("query"), query);
        writer.add(QStringLiteral("login"), DBNetworkClient::instance()->login());
        for (const auto &pair : items)
            writer.add(pair.first, pair.second);
    }
    return url;
}

bool DBManagerRemoteImplementation::exchange(const QUrl &request, bool autoconnect, QUrl *reply)
{
    DBNetworkClient *client = DBNetworkClient::instance();
    *reply = client->execute(request, autoconnect, timeoutOut, timeoutIn);
    // A given-up exchange is empty; a reply without the echo is no answer to this request.
    if (reply->isEmpty() || !DBUrlQuery::hasItem(*reply, QStringLiteral("test"))) {
        const QString error = client->lastError();
        fail(error.isEmpty() ? tr("No reply from the project-database server") : error);
        return false;
    }
    // Error text fails the exchange whatever "result" says. A "no" that a caller still sees after
    // true therefore carries no error text.
    const QString error = replyError(*reply);
    if (!error.isEmpty()) {
        fail(error);
        return false;
    }
    return true;
}

bool DBManagerRemoteImplementation::open()
{
    QUrl reply;
    // Sent with autoconnect off, unlike the other requests here.
    if (!exchange(request("openDatabase"), false, &reply))
        return false;
    if (isNo(reply)) {
        fail(replyError(reply));
        return false;
    }
    clearTypes();
    // Doubling visits one bit at a time, so this relies on the type values being consecutive
    // powers of two from Project to Window. If one request fails, open() returns false with just
    // the earlier types registered.
    for (int type = DBNameSpace::Project; type <= DBNameSpace::Window; type <<= 1) {
        if (!exchange(request("getType", { { QStringLiteral("type"), number(type) } }), true,
                      &reply))
            return false;
        DBObjectType *descriptor = createClassObjectType(DBNameSpace::ObjectType(type));
        descriptor->readFromUrl(reply);
        registerType(descriptor);
    }
    return true;
}

bool DBManagerRemoteImplementation::isOpen()
{
    // Goes round exchange() so that a lost connection or an empty reply simply reads as not open,
    // without being recorded through fail().
    const QUrl reply = DBNetworkClient::instance()->execute(request("databaseIsOpen"), true,
                                                            timeoutOut, timeoutIn);
    return item(reply, "result") == QLatin1String("yes");
}

void DBManagerRemoteImplementation::close()
{
    QUrl reply;
    exchange(request("closeDatabase"), true, &reply);
}

DBObject *DBManagerRemoteImplementation::readRecord(DBNameSpace::ObjectType type, int id,
                                                    const QUrl &reply)
{
    DBObject *record = createClassObject(type, id);
    if (!record) {
        // A type of a newer server: the record is named, not read.
        DBUnreadableObject object;
        object.objectId = id;
        object.typeId = int(type);
        object.name = item(reply, "name");
        object.parentId = item(reply, "parentId").toInt();
        // QVariant takes an empty text, "0" and "false" as false and other text as true.
        object.enabled = QVariant(item(reply, "enabled")).toBool();
        object.reason = tr("Object %1 has the unknown type %2").arg(id).arg(int(type));
        noteUnreadable(object);
        return nullptr;
    }
    // The record is filled before it is cached, so a lookup cannot meet a half-read one. An
    // earlier unreadable note for the same id no longer holds and is dropped.
    record->readFromUrl(reply);
    cacheObject(record);
    forgetUnreadable(id);
    return record;
}

void DBManagerRemoteImplementation::noteRefusal(const QUrl &reply)
{
    const DBUnreadableObject object = DBUnreadableObject::fromUrl(reply);
    if (object.isValid())
        noteUnreadable(object);
}

DBObject *DBManagerRemoteImplementation::object(int id)
{
    if (DBObject *record = cachedObject(id))
        return record;
    QUrl reply;
    if (!exchange(request("getObjectById", { { QStringLiteral("objectId"), number(id) } }), true,
                  &reply))
        return nullptr;
    // A plain "no" is an answer, not a failure: null is returned without fail(), and a note is
    // kept if the reply describes an unreadable object. Nothing is cached, so the next call for
    // this id asks the server again.
    if (isNo(reply)) {
        noteRefusal(reply);
        return nullptr;
    }
    bool ok = false;
    const int type = item(reply, "type").toInt(&ok, 10);
    if (!ok) {
        fail(tr("Malformed reply"));
        return nullptr;
    }
    return readRecord(DBNameSpace::ObjectType(type), id, reply);
}

DBObject *DBManagerRemoteImplementation::object(DBNameSpace::ObjectType type, const QString &name,
                                                int parentId)
{
    if (DBObject *record = findCachedObject(type, name, parentId))
        return record;
    QUrl reply;
    if (!exchange(request("getObjectByUniqueSet",
                          { { QStringLiteral("type"), number(type) },
                            { QStringLiteral("name"), name },
                            { QStringLiteral("parentId"), number(parentId) } }),
                  true, &reply))
        return nullptr;
    if (isNo(reply)) {
        noteRefusal(reply);
        return nullptr;
    }
    bool ok = false;
    const int id = item(reply, "objectId").toInt(&ok, 10);
    if (!ok) {
        fail(tr("Malformed reply"));
        return nullptr;
    }
    return readRecord(type, id, reply);
}

// Costs one exchange for the ids and one more for each id not yet cached: ten readable ids with
// seven cached take four. An empty list may mean no matches or a failed exchange.
QList<DBObject *> DBManagerRemoteImplementation::objects(int typeMask, int parentId,
                                                         DBNameSpace::ObjectState state)
{
    QUrl reply;
    if (!exchange(request("getObjectIds",
                          { { QStringLiteral("types"), number(typeMask) },
                            { QStringLiteral("parentId"), number(parentId) },
                            { QStringLiteral("state"), number(state) } }),
                  true, &reply))
        return {};
    QList<int> ids, unreadableIds;
    if (!parseIds(item(reply, "objectIds"), &ids)
        || !parseIds(item(reply, "unreadableIds"), &unreadableIds)) {
        fail(tr("Malformed reply"));
        return {};
    }
    // The server names the records it cannot read; each is asked for once, for its note.
    for (int id : qAsConst(unreadableIds)) {
        if (!unreadableObject(id).isValid())
            object(id);
    }
    QList<DBObject *> result;
    for (int id : qAsConst(ids)) {
        // One that went meanwhile, or cannot be read, is left out; the others stay listed.
        if (DBObject *record = object(id))
            result << record;
    }
    return result;
}

DBObject *DBManagerRemoteImplementation::createObject(DBNameSpace::ObjectType type,
                                                      const QString &name, int parentId,
                                                      bool updateParent)
{
    if (!checkName(name))
        return nullptr;
    QUrl reply;
    if (!exchange(request("createObject",
                          { { QStringLiteral("type"), number(type) },
                            { QStringLiteral("name"), name },
                            { QStringLiteral("parentId"), number(parentId) } }),
                  true, &reply))
        return nullptr;
    if (isNo(reply)) {
        fail(replyError(reply));
        return nullptr;
    }
    bool ok = false;
    const int id = item(reply, "objectId").toInt(&ok, 10);
    if (!ok) {
        fail(tr("Malformed reply"));
        return nullptr;
    }
    // The creation reply is used just for its id. Fetching the record afterwards puts the server's
    // own version in the cache.
    DBObject *record = object(id);
    if (!record)
        return nullptr;
    const int parent = record->parentId();
    if (updateParent && parent >= 0 && object(parent) && !updateObject(parent, true))
        return nullptr;
    emit objectCreated(id);
    // Looked up again because a slot run by the signal may have dropped the record, which would
    // leave the earlier pointer dangling.
    return cachedObject(id);
}

// Sends the cached record as it now stands, so callers change that record first and then call
// this.
bool DBManagerRemoteImplementation::updateObject(int id, bool updateParent)
{
    DBObject *record = object(id);
    if (!record || !checkName(record->name()))
        return false;
    QUrl query = request("updateObject");
    record->writeToUrl(query);
    QUrl reply;
    if (!exchange(query, true, &reply))
        return false;
    if (isNo(reply)) {
        fail(replyError(reply));
        return false;
    }
    // Recursion climbs until a negative parent id or a parent that cannot be loaded. With 9 inside
    // 4 inside 1, the requests go out as 9, 4, 1, but objectUpdated comes as 1, 4, 9. A failure
    // higher up makes the result false, yet this object's signal is still sent because its own
    // update went through.
    const int parentId = record->parentId();
    bool result = true;
    if (updateParent && parentId >= 0 && object(parentId))
        result = updateObject(parentId, true);
    emit objectUpdated(id);
    return result;
}

// aboutToRemoveObject comes before any check, so listeners may get it without a following
// objectRemoved when the removal fails.
bool DBManagerRemoteImplementation::removeObject(int id, bool withChildren, bool updateParent)
{
    emit aboutToRemoveObject(id);
    // Must run before the unreadable note is looked up, since a refused fetch is what creates that
    // note.
    const DBObject *record = object(id);
    // An object whose record cannot be read is removed by its id all the same.
    const DBUnreadableObject unreadable = unreadableObject(id);
    if (!record && !unreadable.isValid()) {
        // Nothing is sent for a record nobody can find, as in the local back end.
        fail(tr("There is no object %1").arg(id));
        return false;
    }
    // Copied now because the record and the note are both dropped before these values are last
    // needed.
    const int parentId = record ? record->parentId() : unreadable.parentId;
    const int typeId = record ? int(record->type()) : unreadable.typeId;
    QUrl reply;
    if (!exchange(request("removeObject", { { QStringLiteral("objectId"), number(id) } }), true,
                  &reply))
        return false;
    if (isNo(reply)) {
        fail(replyError(reply));
        return false;
    }
    if (withChildren) {
        const QList<DBObject *> children =
            objects(DBNameSpace::AllTypes, id, DBNameSpace::AnyState);
        // Ids are collected first, as each removal below drops records from the cache and would
        // leave pointers in the list dangling.
        QList<int> childIds;
        for (const DBObject *child : children)
            childIds << child->objectId();
        for (int childId : qAsConst(childIds))
            removeObject(childId, withChildren, false);
    }
    // Runs while this object is still known, so its descendants' signals come before its own
    // objectRemoved. The type id is passed along because an unreadable object has no record to
    // ask.
    forgetDescendants(id, typeId);
    uncacheObject(id);
    forgetUnreadable(id);
    bool result = true;
    if (updateParent && parentId >= 0 && object(parentId))
        result = updateObject(parentId, true);
    emit objectRemoved(id);
    return result;
}

// The server removes a container together with its children, as the local back end does, so
// the list of children above comes back empty from it: the cached ones, and those noted as
// unreadable, are dropped here, each between its own removal signals, as if they had been
// removed one by one.
void DBManagerRemoteImplementation::forgetDescendants(int id, int typeId)
{
    const DBObjectType *descriptor = objectType(DBNameSpace::ObjectType(typeId));
    if (!descriptor || !descriptor->isContainer())
        return;
    for (int childId : cachedChildIds(id)) {
        // The type is read before the signal, whose slots may drop the record. The walk goes depth
        // first: if the removed object holds 2 and 2 holds 3, the signals are about 2, about 3,
        // removed 3, removed 2.
        const DBObject *child = cachedObject(childId);
        const int childType = child ? int(child->type()) : 0;
        emit aboutToRemoveObject(childId);
        forgetDescendants(childId, childType);
        uncacheObject(childId);
        emit objectRemoved(childId);
    }
    for (const DBUnreadableObject &child :
         unreadableObjects(DBNameSpace::AllTypes, id, DBNameSpace::AnyState)) {
        emit aboutToRemoveObject(child.objectId);
        forgetUnreadable(child.objectId);
        emit objectRemoved(child.objectId);
    }
}

QString DBManagerRemoteImplementation::internalPath(DBNameSpace::ObjectType type,
                                                    const QString &name, int parentId)
{
    // The login becomes a folder name in the path, so one that fails the check gives an empty
    // path.
    const QString login = DBNetworkClient::instance()->login();
    if (!isValidLogin(login))
        return QString();
    const DBObject *parent = parentId >= 0 ? object(parentId) : nullptr;
    // The result has to begin with databasePath(), as that many characters are cut off below to
    // insert the login. With "/data", login "ann" and "/data/a/b", the outcome is "/data/ann/a/b"
    // where the separator is a slash.
    const QString path = folderPath(type, name, parent);
    if (path.isEmpty())
        return QString();
    // The login's folder sits between the database path and the object folders.
    return databasePath() + QDir::separator() + login + path.mid(databasePath().size());
}
