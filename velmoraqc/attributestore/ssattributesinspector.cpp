/*
 * Judges records against the limits of their attributes and stores the verdict as a flag.
 * isUnqualified() is the test itself, static so that other jobs can use it on a row they hold;
 * execute() runs it over the rows of a cursor and writes the results through the manager. The
 * format must hold the object name, type and key columns, since these identify the record to
 * write.
 */
#include "ssattributesinspector.h"

#include "fuzzycompare.h"
#include "hubobject.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"
#include "ssjobprogress.h"
#include "ssrecordobjects.h"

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
    for (AttributeWordParameters *p : parameters) {
        if (!p || !p->isApplyLimitations())
            continue;
        const double v = data.value(p->name()).toDouble();
        // The blank marker is itself a number and could fall outside the limits, so it is skipped
        // before they are tested.
        if (fuzzyCompare(v, blank, 1e-20))
            continue;
        // Both limits are allowed values: with a minimum of 10 and a maximum of 60, 60 passes and
        // 60.5 fails. The first failure ends the search, so the order of the parameters decides
        // which name is given.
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
    SSJobProgress progress(requester, manager->recordCount(false));
    progress.report(0);
    const QString flag = AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);
    const int name = d->format.index(QStringLiteral("ObjName"));
    const int type = d->format.index(QStringLiteral("TypeId"));
    SSRecordObjects objects(d->objectId);
    SSKeysData keys(manager->keysFormat());
    manager->beginTransaction();
    {
        SSAttributesQuery cursor(manager, d->format, 0, -1, false, false);
        while (cursor.next()) {
            const AttributesData &row = cursor.current();
            // A record whose name and type match no object keeps its flag, yet still counts as
            // progress.
            if (HubObject *object =
                    objects.object(row.value(name).toString(), row.value(type).toInt())) {
                keys.fill(row);
                manager->setValue(object->objectId(), keys, flag,
                                  isUnqualified(row, d->parameters, nullptr), false);
            }
            progress.advance();
        }
    }
    manager->commitTransaction(false, false);
    progress.report(100);
    return true;
}
