/*
 * Shared half of a storage back end: records, type descriptors and notes of unreadable objects are
 * kept in maps by id, and the helpers here answer from those maps. A concrete back end loads
 * records, hands them to cacheObject() and registers descriptors with registerType(); the
 * factories give it blank ones to fill. Paths and clones are built on the virtual object(),
 * createObject() and updateObject(), so they may reach the store and emit its signals. The maps
 * own what they hold, and clearCache() ends the life of the records but leaves the descriptors
 * alone.
 */
#include "dbmanagerimplementation.h"

#include "dbbasemap.h"
#include "dbbasemaptype.h"
#include "dbbinninggrid.h"
#include "dbbinninggridtype.h"
#include "dbbody.h"
#include "dbbodytype.h"
#include "dbline.h"
#include "dblinetype.h"
#include "dbmanager.h"
#include "dbproject.h"
#include "dbprojecttype.h"
#include "dbsps.h"
#include "dbspstype.h"
#include "dbsurvey.h"
#include "dbsurveytype.h"
#include "dbunreadableobject.h"
#include "dbwindow.h"
#include "dbwindowtype.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

struct DBManagerImplementationPrivate
{
    DBManager *manager = nullptr;
    QString databasePath;
    // Keyed by object id; the map's ascending order is what cachedChildIds() relies on.
    QMap<int, DBObject *> objectCache;
    // Records taken out of the cache: another thread may still read one it was handed.
    QList<DBObject *> retiredObjects;
    QMap<int, DBObjectType *> objectTypes;
    QList<DBObjectType *> replacedTypes;
    QMap<int, DBUnreadableObject> unreadableObjects;
    QString lastError;
};

DBManagerImplementation::DBManagerImplementation(DBManager *manager)
    : QObject(manager)
    , d(new DBManagerImplementationPrivate)
{
    d->manager = manager;
}

DBManagerImplementation::~DBManagerImplementation()
{
    // A back end that has already cleared the cache in its own destructor leaves empty containers
    // here, so the second call deletes nothing twice.
    clearCache();
    qDeleteAll(d->objectTypes);
    qDeleteAll(d->replacedTypes);
}

DBManager *DBManagerImplementation::manager() const
{
    return d->manager;
}
void DBManagerImplementation::setDatabasePath(const QString &path)
{
    d->databasePath = path;
}
QString DBManagerImplementation::databasePath() const
{
    return d->databasePath;
}
QString DBManagerImplementation::lastError() const
{
    return d->lastError;
}
void DBManagerImplementation::setLastError(const QString &error)
{
    d->lastError = error;
}

void DBManagerImplementation::fail(const QString &error)
{
    // The text is stored before the signal, so a slot on failed() can already read it with
    // lastError().
    d->lastError = error;
    emit failed();
}

bool DBManagerImplementation::isValidName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // One bad character is enough: "a/b" is refused, while "a.b" passes because dots are
        // barred only as the whole names above.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool DBManagerImplementation::isValidLogin(const QString &login)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9_\\.]+|[A-Za-z0-9_\\.]+@[A-Za-z0-9]+\\.[a-z]+")));
    return login.size() <= 32 && !login.startsWith(QLatin1Char('.'))
        && pattern.match(login).hasMatch();
}

bool DBManagerImplementation::isValidPassword(const QString &password)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]{6,24}")));
    return pattern.match(password).hasMatch();
}

bool DBManagerImplementation::checkName(const QString &name)
{
    if (isValidName(name))
        return true;
    fail(tr("The name '%1' cannot name an object: it is empty, \".\" or \"..\", or holds "
            "\"/\", \"\\\" or a control character")
             .arg(name));
    return false;
}

DBObject *DBManagerImplementation::cachedObject(int id) const
{
    return d->objectCache.value(id, nullptr);
}

// Scans the whole cache. Should several records match, the one with the lowest id is returned.
// Null says only that no such record is cached, not that the store has none.
DBObject *DBManagerImplementation::findCachedObject(DBNameSpace::ObjectType type,
                                                    const QString &name, int parentId) const
{
    for (DBObject *object : d->objectCache) {
        if (object->type() == type && object->name() == name && object->parentId() == parentId)
            return object;
    }
    return nullptr;
}

void DBManagerImplementation::cacheObject(DBObject *object)
{
    // An earlier record of the same id is retired first; a bare insert would overwrite its pointer
    // and it would never be deleted. The record passed in must not be cached already, or it would
    // stand in both containers and be deleted twice.
    uncacheObject(object->objectId());
    d->objectCache.insert(object->objectId(), object);
}

void DBManagerImplementation::uncacheObject(int id)
{
    if (DBObject *record = d->objectCache.take(id))
        d->retiredObjects << record;
}

QList<int> DBManagerImplementation::cachedChildIds(int parentId) const
{
    // The ids are copied out, so a caller may take records out of the cache while it walks the
    // list.
    QList<int> ids;
    for (const DBObject *object : qAsConst(d->objectCache)) {
        if (object->parentId() == parentId)
            ids << object->objectId();
    }
    return ids;
}

void DBManagerImplementation::clearCache()
{
    for (DBObject *object : qAsConst(d->objectCache))
        delete object;
    d->objectCache.clear();
    for (DBObject *object : qAsConst(d->retiredObjects))
        delete object;
    d->retiredObjects.clear();
    d->unreadableObjects.clear();
}

void DBManagerImplementation::noteUnreadable(const DBUnreadableObject &object)
{
    // Asked before the insert, which makes the id known. A repeated note replaces the older one
    // without a second warning; after forgetUnreadable() or clearCache() the id is logged afresh.
    const bool known = d->unreadableObjects.contains(object.objectId);
    d->unreadableObjects.insert(object.objectId, object);
    if (!known)
        qWarning("Object %d '%s' of type %d cannot be read: %s", object.objectId,
                 qUtf8Printable(object.name), object.typeId, qUtf8Printable(object.reason));
}

void DBManagerImplementation::forgetUnreadable(int id)
{
    d->unreadableObjects.remove(id);
}

QList<DBUnreadableObject> DBManagerImplementation::unreadableObjects(
    int typeMask, int parentId, DBNameSpace::ObjectState state) const
{
    QList<DBUnreadableObject> objects;
    for (const DBUnreadableObject &object : qAsConst(d->unreadableObjects)) {
        // Type ids are single bits, so one AND tests an id against several wanted types. For a
        // state other than AnyState, the comparison in brackets turns the state into the bool that
        // enabled must equal.
        if (object.parentId == parentId && (object.typeId & typeMask)
            && (state == DBNameSpace::AnyState || object.enabled == (state == DBNameSpace::EnabledState)))
            objects << object;
    }
    // The map yields the notes by object id, so they have to be put in list order here.
    std::sort(objects.begin(), objects.end(),
              [](const DBUnreadableObject &a, const DBUnreadableObject &b) {
                  return a.typeId != b.typeId ? a.typeId < b.typeId : a.name < b.name;
              });
    return objects;
}

DBUnreadableObject DBManagerImplementation::unreadableObject(int id) const
{
    return d->unreadableObjects.value(id);
}

void DBManagerImplementation::registerType(DBObjectType *descriptor)
{
    // The old descriptor is only set aside, because objectType() hands out bare pointers to it.
    if (DBObjectType *old = d->objectTypes.value(descriptor->typeId(), nullptr))
        d->replacedTypes << old;
    d->objectTypes.insert(descriptor->typeId(), descriptor);
}

void DBManagerImplementation::clearTypes()
{
    d->replacedTypes << d->objectTypes.values();
    d->objectTypes.clear();
}

// Gives a blank record that belongs to the caller until cacheObject() takes it, or null for a type
// without a class. A new type needs a case here and in createClassObjectType().
DBObject *DBManagerImplementation::createClassObject(DBNameSpace::ObjectType type, int id)
{
    DBManager *m = d->manager;
    switch (type) {
    case DBNameSpace::Project:
        return new DBProject(m, id);
    case DBNameSpace::Body:
        return new DBBody(m, id);
    case DBNameSpace::Line:
        return new DBLine(m, id);
    case DBNameSpace::Survey:
        return new DBSurvey(m, id);
    case DBNameSpace::Sps:
        return new DBSps(m, id);
    case DBNameSpace::Basemap:
        return new DBBasemap(m, id);
    case DBNameSpace::BinningGrid:
        return new DBBinningGrid(m, id);
    case DBNameSpace::Window:
        return new DBWindow(m, id);
    default:
        return nullptr;
    }
}

// The descriptor is still unread: the caller fills it from the store, then passes it to
// registerType(), which takes ownership, or deletes it.
DBObjectType *DBManagerImplementation::createClassObjectType(DBNameSpace::ObjectType type)
{
    switch (type) {
    case DBNameSpace::Project:
        return new DBProjectType;
    case DBNameSpace::Body:
        return new DBBodyType;
    case DBNameSpace::Line:
        return new DBLineType;
    case DBNameSpace::Survey:
        return new DBSurveyType;
    case DBNameSpace::Sps:
        return new DBSpsType;
    case DBNameSpace::Basemap:
        return new DBBasemapType;
    case DBNameSpace::BinningGrid:
        return new DBBinningGridType;
    case DBNameSpace::Window:
        return new DBWindowType;
    default:
        return nullptr;
    }
}

const DBObjectType *DBManagerImplementation::objectType(DBNameSpace::ObjectType type) const
{
    return d->objectTypes.value(type, nullptr);
}

QString DBManagerImplementation::typeName(DBNameSpace::ObjectType type, RussianNameSpace::Case c,
                                          int count) const
{
    const DBObjectType *descriptor = objectType(type);
    // An unregistered type gives an empty string rather than an error; typeNames() and icon()
    // treat it alike.
    return descriptor ? descriptor->typeName(c, count) : QString();
}

QString DBManagerImplementation::typeNames(DBNameSpace::ObjectType type,
                                           RussianNameSpace::Case c) const
{
    const DBObjectType *descriptor = objectType(type);
    return descriptor ? descriptor->typeNames(c) : QString();
}

QIcon DBManagerImplementation::icon(DBNameSpace::ObjectType type) const
{
    const DBObjectType *descriptor = objectType(type);
    return descriptor ? descriptor->icon() : QIcon();
}

DBNameSpace::ObjectType DBManagerImplementation::type(const QString &text) const
{
    // Tries each registered type in ascending id order with the counts 0 to 10 in each grammatical
    // case, since the form of a name may depend on both. The first exact, case-sensitive match
    // wins, so of two types sharing a form the lower id is returned.
    for (const DBObjectType *descriptor : d->objectTypes) {
        for (int count = 0; count <= 10; ++count) {
            // Counting with an int requires the enumerators from Nominative to Locative to have
            // consecutive values.
            for (int c = RussianNameSpace::Nominative; c <= RussianNameSpace::Locative; ++c) {
                const auto grammaticalCase = RussianNameSpace::Case(c);
                if (text == descriptor->typeName(grammaticalCase, count)
                    || text == descriptor->typeNames(grammaticalCase))
                    return descriptor->typeId();
            }
        }
    }
    // Unknown text and the project's own name give the same answer, so a caller cannot tell them
    // apart from the result.
    return DBNameSpace::Project;
}

QString DBManagerImplementation::databasePath(int id)
{
    // Climbs from the record to its root, putting each ancestor's name in front. For a line "L1"
    // in a project "P" the list grows from "L1" to "P", "L1".
    QStringList names;
    QSet<int> visited;
    // The walk ends at a record without parent, at an id that names no record, or where
    // the parents run in a circle.
    while (id >= 0 && !visited.contains(id)) {
        visited.insert(id);
        const DBObject *record = object(id);
        if (!record)
            break;
        names.prepend(record->name());
        id = record->parentId();
    }
    const QString path = names.join(QLatin1Char('/'));
    // Only a path of two or more names gets a leading slash: "/P/L1" for the line, but plain "P"
    // for the project itself.
    return names.size() > 1 ? QLatin1Char('/') + path : path;
}

QString DBManagerImplementation::internalPath(int id)
{
    const DBObject *record = object(id);
    return record ? internalPath(record->type(), record->name(), record->parentId()) : QString();
}

QString DBManagerImplementation::folderPath(DBNameSpace::ObjectType type, const QString &name,
                                            const DBObject *parent) const
{
    // Every part becomes a folder that may later be removed recursively: refuse what could
    // climb out of the database path.
    if (!isValidName(name) || (parent && !isValidName(parent->name())))
        return QString();
    const QChar separator = QDir::separator();
    if (!parent)
        return d->databasePath + separator + name;
    // Only the direct parent enters the path, not its ancestors: "L1" under "P" gives the database
    // path, then "P", the constant plural name of the type, and "L1".
    const DBObjectType *descriptor = objectType(type);
    const QString folder = descriptor ? descriptor->typeNamesConst() : QString();
    return d->databasePath + separator + parent->name() + separator + folder + separator + name;
}

DBObject *DBManagerImplementation::createCloneObject(int id, const QString &name, int parentId,
                                                     bool updateParent)
{
    // The name is checked first, so a bad one fails before anything is looked up or created.
    if (!checkName(name))
        return nullptr;
    DBObject *source = object(id);
    if (!source)
        return nullptr;
    // The parent is not updated yet; the updateObject() below does that once, when the clone is
    // complete. Slots on objectCreated() therefore see the clone before it is filled, and
    // objectUpdated() follows with its contents.
    DBObject *clone = createObject(source->type(), name, parentId, false);
    if (!clone)
        return nullptr;
    clone->fill(source);
    return updateObject(clone->objectId(), updateParent) ? clone : nullptr;
}
