#include "spssfilesrebuilder.h"

#include "spssstablesql.h"

#include <exemessage.h>
#include <exesignalrequester.h>
#include <geopointfile.h>
#include <geosql.h>
#include <hubobjectmanager.h>
#include <hubpointlevelswriter.h>
#include <hubsps.h>

#include <QDir>
#include <QSqlQuery>

namespace {

const double CellSize = 50.0;

} // namespace

struct SpsSSFilesRebuilderPrivate
{
    QList<int> objectIds;
    ExeSignalRequester *requester = nullptr;
};

SpsSSFilesRebuilder::SpsSSFilesRebuilder()
    : d(new SpsSSFilesRebuilderPrivate)
{ }

SpsSSFilesRebuilder::~SpsSSFilesRebuilder()
{
    delete d;
}

void SpsSSFilesRebuilder::setObjectIds(const QList<int> &ids)
{
    d->objectIds = ids;
}

bool SpsSSFilesRebuilder::execute(ExeSignalRequester *requester)
{
    d->requester = requester;
    if (requester)
        requester->setProgress(0);
    bool ok = true;
    for (int id : qAsConst(d->objectIds)) {
        HubObject *object = HubObjectManager::instance()->object(id);
        if (!object || object->typeId() != DBNameSpace::Sps)
            continue;
        auto *sps = static_cast<HubSps *>(object);
        const QString type = object->typeName(RussianNameSpace::Genitive, 1).toLower();
        if (requester)
            requester->setText(tr("Rebuild SPS files (for %1 '%2') is in progress (step 1/ 2)...")
                                   .arg(type, object->name()));
        rebuildFile(sps, sps->rFile(), &ok);
        if (requester)
            requester->setText(tr("Rebuild SPS files (for %1 '%2') is in progress (step 2/ 2)...")
                                   .arg(type, object->name()));
        rebuildFile(sps, sps->sFile(), &ok);
    }
    if (requester)
        requester->setProgress(100);
    return ok;
}

void SpsSSFilesRebuilder::rebuildFile(HubSps *sps, GeoPointFile *file, bool *ok)
{
    if (!file || rebuild(file))
        return;
    *ok = false;
    if (d->requester) {
        d->requester->setMessage(ExeMessage(
            ExeMessage::Error,
            tr("Failed: cannot rebuild file '%1' of %2 '%3': %4")
                .arg(QDir::toNativeSeparators(file->fileName()),
                     sps->typeName(RussianNameSpace::Genitive, 1).toLower(), sps->name(),
                     file->lastError())));
    }
}

bool SpsSSFilesRebuilder::rebuild(GeoPointFile *file)
{
    if (d->requester)
        d->requester->setProgress(0);
    QSqlDatabase *db = file->database();
    if (!db || !file->beginTransaction())
        return false;
    // Inserted rows sit between whole numbers; the points carry the line index as an integer,
    // so it is made whole first, keeping the order.
    QSqlQuery check(*db);
    const QString order = GeoSql::quote(SpsSSTableSql::orderColumn());
    const bool numbered =
        GeoSql::exec(check,
                     QStringLiteral("SELECT count(*) = count(DISTINCT %1) AND "
                                    "count(*) = sum(%1 = CAST(%1 AS INTEGER)) FROM \"Point\"")
                         .arg(order))
        && check.next() && (check.value(0).toBool() || check.isNull(0));
    check.finish();
    if (!numbered && !SpsSSTableSql::renumber(*db, QStringLiteral("Point"))) {
        file->rollbackTransaction();
        return false;
    }
    const QList<GeoPoint> points = file->points();
    HubPointLevelsWriter writer(CellSize);
    writer.setProgressReporter([this](int percent) {
        if (d->requester)
            d->requester->setProgress(percent);
    });
    if (!file->clear() || writer.write(file, points) != HubPointLevelsWriter::Written) {
        file->rollbackTransaction();
        return false;
    }
    return file->endTransaction();
}
