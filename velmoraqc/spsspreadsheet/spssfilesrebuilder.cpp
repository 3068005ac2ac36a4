/*
 * Goes through the given objects and rebuilds the R file, then the S file, of each one that is an
 * SPS object. For each file the point table's line index is made whole if need be, the points are
 * read out, the file is cleared and everything is written again without indexes, which are then
 * made anew. One transaction spans all of this, so a failure at any step undoes the steps before
 * it.
 */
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
    // Only ever lowered by rebuildFile(), so a later success does not hide an earlier failure.
    bool ok = true;
    for (int id : qAsConst(d->objectIds)) {
        HubObject *object = HubObjectManager::instance()->object(id);
        if (!object || object->typeId() != DBNameSpace::Sps)
            continue;
        auto *sps = static_cast<HubSps *>(object);
        const QString type =
            RussianNameSpace::inSentence(object->typeName(RussianNameSpace::Genitive, 1));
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
    // An object without this file has nothing to rebuild, which does not count as a failure.
    if (!file || rebuild(file))
        return;
    *ok = false;
    if (d->requester) {
        d->requester->setMessage(
            ExeMessage(ExeMessage::Error,
                       tr("Failed: cannot rebuild file '%1' of %2 '%3': %4")
                           .arg(QDir::toNativeSeparators(file->fileName()),
                                RussianNameSpace::inSentence(
                                    sps->typeName(RussianNameSpace::Genitive, 1)),
                                sps->name(),
                                file->lastError())));
    }
}

bool SpsSSFilesRebuilder::rebuild(GeoPointFile *file)
{
    if (d->requester)
        d->requester->setProgress(0);
    QSqlDatabase *db = file->database();
    // Nothing has been changed yet, so there is nothing to roll back here; every later failure
    // goes through the rollback below.
    if (!db || !file->beginTransaction())
        return false;
    // Indexes are built faster once over the new rows than kept up to date row by row; a
    // failed rebuild rolls their removal back with the rest.
    QStringList indexes;
    bool whole = false;
    // The order matters: the check walks the order index and so comes before the indexes are
    // dropped, while renumbering comes after, when no index has to follow the changed rows. A
    // failed step stops the chain, and the rollback follows.
    bool ok = isLineIndexWhole(db, &whole) && dropIndexes(db, &indexes)
        && (whole || SpsSSTableSql::renumber(*db, QStringLiteral("Point")));
    if (ok) {
        // Read after renumbering, so that the points carry whole line indexes, and before clear(),
        // since from then on this list is the source the file is written from.
        const QList<GeoPoint> points = file->points();
        HubPointLevelsWriter writer(CellSize);
        writer.setProgressReporter([this](int percent) {
            if (d->requester)
                d->requester->setProgress(percent);
        });
        ok = file->clear() && writer.write(file, points) == HubPointLevelsWriter::Written;
    }
    QSqlQuery query(*db);
    // Runs the saved CREATE INDEX statements once the rows are in place; one that fails, such as a
    // unique index over duplicate rows, fails the whole rebuild.
    for (int i = 0; ok && i < indexes.size(); ++i)
        ok = GeoSql::exec(query, indexes.at(i));
    if (!ok) {
        file->rollbackTransaction();
        return false;
    }
    // A commit that fails makes the rebuild fail too.
    return file->endTransaction();
}

// The result tells whether the look-up itself worked; the answer goes to WHOLE, which is written
// only on success.
bool SpsSSFilesRebuilder::isLineIndexWhole(QSqlDatabase *database, bool *whole)
{
    // Inserted rows sit between whole numbers; the points carry the line index as an integer,
    // so it must be made whole first, keeping the order. Both look-ups walk the order index.
    QSqlQuery query(*database);
    const QString order = GeoSql::quote(SpsSSTableSql::orderColumn());
    // Orders 1, 1.5, 2 are caught by the first part, as 1.5 differs from its cast 1; orders 1, 2,
    // 2 by the second, as 2 occurs twice. An empty table meets neither condition and counts as
    // whole.
    if (!GeoSql::exec(query,
                      QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"Point\" WHERE %1 <> "
                                     "CAST(%1 AS INTEGER)) OR EXISTS (SELECT 1 FROM \"Point\" "
                                     "GROUP BY %1 HAVING count(*) > 1)")
                          .arg(order))
        || !query.next())
        return false;
    *whole = !query.value(0).toBool();
    return true;
}

bool SpsSSFilesRebuilder::dropIndexes(QSqlDatabase *database, QStringList *statements)
{
    QSqlQuery query(*database);
    // SQLite keeps no SQL text for the indexes it makes itself for UNIQUE and PRIMARY KEY
    // constraints, and refuses to drop them, so they are left out.
    if (!GeoSql::exec(query,
                      QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = "
                                     "'index' AND tbl_name = 'Point' AND sql IS NOT NULL")))
        return false;
    QStringList names;
    while (query.next()) {
        names << query.value(0).toString();
        statements->append(query.value(1).toString());
    }
    // SQLite will not drop an index while a SELECT is still open on the connection, so the names
    // are collected first and the query is closed before the loop.
    query.finish();
    for (const QString &name : qAsConst(names)) {
        if (!GeoSql::exec(query, QStringLiteral("DROP INDEX %1").arg(GeoSql::quote(name))))
            return false;
    }
    return true;
}
