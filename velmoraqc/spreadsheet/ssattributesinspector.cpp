/*
 * Marks the records whose values lie outside the limits set for their attributes. execute() walks
 * all records in one transaction and writes the result of isUnqualified() to the flag column of
 * each record whose object is found. isUnqualified() needs no instance state, and the attributes
 * calculator applies it to a record it has just computed.
 */
#include "ssattributesinspector.h"

#include "dbnamespace.h"
#include "fuzzycompare.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "ssattributesjob.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"

#include <QHash>
#include <QPair>

#include <memory>

struct SSAttributesInspectorPrivate
{
    int objectId = -1;
    AttributesFormat format;
    AttributesParameters parameters;
};

SSAttributesInspector::SSAttributesInspector()
    : d(new SSAttributesInspectorPrivate)
{ }

SSAttributesInspector::~SSAttributesInspector()
{
    delete d;
}

bool SSAttributesInspector::isUnqualified(const AttributesData &data,
                                          const AttributesParameters &parameters, QString *name)
{
    const double blank = AttributesData::blankValue().toDouble();
    // Both limits belong to the valid range: with 10 and 20, the value 20 passes and 20.5 does
    // not. The first offender in parameter order ends the search, and its name is returned if the
    // caller gave a place for it.
    for (AttributeWordParameters *p : parameters) {
        if (!p || !p->isApplyLimitations())
            continue;
        const double v = data.value(p->name()).toDouble();
        // A blank stands for no value, so it is not held against the limits.
        if (fuzzyCompare(v, blank, 1e-20))
            continue;
        if (v < p->minimum() || v > p->maximum()) {
            if (name)
                *name = p->name();
            return true;
        }
    }
    return false;
}

void SSAttributesInspector::setObjectId(int objectId)
{
    d->objectId = objectId;
}

void SSAttributesInspector::setFormat(const AttributesFormat &format)
{
    d->format = format;
}

void SSAttributesInspector::setParameters(const AttributesParameters &parameters)
{
    d->parameters = parameters;
}

bool SSAttributesInspector::execute(ExeSignalRequester *requester)
{
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    HubObjectManager *objects = HubObjectManager::instance(QString());
    SSAttributesJob::Progress progress(requester, manager->recordCount(false));
    progress.send(0);
    const SSKeysFormat keysFormat = manager->keysFormat();
    const QString flag = AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);
    const int name = d->format.index(QStringLiteral("ObjName"));
    const int type = d->format.index(QStringLiteral("TypeId"));
    QHash<QPair<QString, int>, HubObject *> found;
    manager->beginTransaction();
    {
        // The block ends the cursor before the commit below.
        SSAttributesQuery cursor(manager, d->format, 0, -1, false, false);
        for (int rows = 1; cursor.next(); ++rows) {
            const AttributesData &row = cursor.current();
            const auto key = qMakePair(row.value(name).toString(), row.value(type).toInt());
            // The lookup is done once per name and type; a null result is stored as well, so rows
            // of an unknown object do not search again.
            if (!found.contains(key))
                found.insert(
                    key,
                    objects->object(DBNameSpace::ObjectType(key.second), key.first, d->objectId));
            if (HubObject *object = found.value(key))
                manager->setValue(object->objectId(), SSAttributesJob::keysOf(keysFormat, row),
                                  flag, isUnqualified(row, d->parameters, nullptr), false);
            progress.row(rows);
        }
    }
    manager->commitTransaction(false, false);
    progress.send(100);
    return true;
}
