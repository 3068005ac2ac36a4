#include "updateoffsets.h"

#include <geopointfile.h>

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <limits>

namespace {

// VALUE * NUMERATOR / DENOMINATOR rounded to the nearest integer, halves upward, in exact
// arithmetic; false when the result does not fit 64 bits. DENOMINATOR is not 0.
bool rescale(qint64 value, qint64 numerator, qint64 denominator, qint64 *result)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // floor((2 * value * numerator + denominator) / (2 * denominator))
    const __int128 dividend = __int128(value) * numerator * 2 + denominator;
    const __int128 divisor = __int128(denominator) * 2;
    __int128 quotient = dividend / divisor;
    if (dividend % divisor != 0 && dividend < 0)
        --quotient;
    if (quotient > std::numeric_limits<qint64>::max()
        || quotient < std::numeric_limits<qint64>::min())
        return false;
    *result = qint64(quotient);
    return true;
}

// BinData with the number after each record's last "," rescaled; a record without a number
// counts as 0.
bool rescaleRecords(const QString &binData, int oldSize, int newSize, QString *result)
{
    QStringList records = binData.split(QLatin1Char(';'));
    for (QString &record : records) {
        const int kept = record.lastIndexOf(QLatin1Char(',')) + 1;
        const qint64 offset = record.midRef(kept).toLongLong();
        qint64 scaled = 0;
        if (!rescale(offset, newSize, oldSize, &scaled))
            return false;
        record = record.left(kept) + QString::number(scaled);
    }
    *result = records.join(QLatin1Char(';'));
    return true;
}

bool exec(QSqlDatabase *database, const QString &statement)
{
    QSqlQuery query(*database);
    return query.exec(statement);
}

// The rescaled BinData of every row by CubeId.
bool rescaledRows(QSqlDatabase *database, int oldSize, int newSize, QMap<qint64, QString> *rows)
{
    QSqlQuery select(*database);
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("SELECT CubeId, BinData FROM Bin")))
        return false;
    while (select.next()) {
        QString binData;
        if (!rescaleRecords(select.value(1).toString(), oldSize, newSize, &binData))
            return false;
        rows->insert(select.value(0).toLongLong(), binData);
    }
    return true;
}

bool writeRows(QSqlDatabase *database, const QMap<qint64, QString> &rows)
{
    QSqlQuery update(*database);
    if (!update.prepare(QStringLiteral("UPDATE Bin SET BinData = ? WHERE CubeId = ?")))
        return false;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        update.bindValue(0, it.value());
        update.bindValue(1, it.key());
        if (!update.exec())
            return false;
    }
    return true;
}

} // namespace

bool updateOffsets(GeoPointFile *file, int oldSize, int newSize)
{
    if (!file || oldSize == 0)
        return false;
    QSqlDatabase *database = file->database();
    if (!database || !file->beginTransaction())
        return false;
    // A savepoint of our own undoes exactly this update, also inside a caller's transaction.
    const QString savepoint = QStringLiteral("updateOffsets");
    bool ok = exec(database, QStringLiteral("SAVEPOINT ") + savepoint);
    if (ok) {
        QMap<qint64, QString> rows;
        ok = rescaledRows(database, oldSize, newSize, &rows) && writeRows(database, rows);
        if (!ok)
            exec(database, QStringLiteral("ROLLBACK TO ") + savepoint);
        ok = exec(database, QStringLiteral("RELEASE ") + savepoint) && ok;
    }
    return file->endTransaction() && ok;
}
