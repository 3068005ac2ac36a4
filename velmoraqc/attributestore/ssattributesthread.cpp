/*
 * Supplies what the attribute threads share: the words behind a window limitation, the guarded
 * write into a record, and a blocking hand-over of work to a pool.
 */
#include "ssattributesthread.h"

#include "attributesdata.h"
#include "datasetnamespace.h"
#include "windownamespace.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QThreadPool>
#include <cmath>

namespace {
// One lock for all records, so writers to different records also wait for each other.
QMutex recordMutex;

bool isFinite(const QVariant &value)
{
    // Only floating-point variants can hold NaN or infinity; other types pass unchanged.
    switch (int(value.type())) {
    case QMetaType::Float:
        return std::isfinite(value.toFloat());
    case QMetaType::Double:
        return std::isfinite(value.toDouble());
    default:
        return true;
    }
}
} // namespace

SSAttributesThread::SSAttributesThread()
    : m_blankValue(AttributesData::blankValue().toFloat())
{ }

SSAttributesThread::~SSAttributesThread() = default;

QString SSAttributesThread::headerWordLabel(int limitationType)
{
    switch (limitationType) {
    case WindowNameSpace::OffsetLimitation:
        return QObject::tr("OFFSET");
    case WindowNameSpace::ChannelLimitation:
        return QObject::tr("CHAN");
    default:
        return QString();
    }
}

QString SSAttributesThread::headerWordName(int limitationType)
{
    switch (limitationType) {
    case WindowNameSpace::OffsetLimitation:
        return DatasetNameSpace::toString(DatasetNameSpace::OffsetWord);
    case WindowNameSpace::ChannelLimitation:
        return DatasetNameSpace::toString(DatasetNameSpace::ChannelWord);
    default:
        return QString();
    }
}

void SSAttributesThread::writeValue(AttributesData *data, const QString &name,
                                    const QVariant &value)
{
    if (!data)
        return;
    QMutexLocker locker(&recordMutex);
    data->setValue(name, isFinite(value) ? value : AttributesData::blankValue());
}

// The caller blocks until the work ends, so it must not itself occupy the last free thread of the
// same pool: the work would stay queued and the wait would not end.
void SSAttributesThread::runOn(QThreadPool *pool, const std::function<void()> &work)
{
    if (!pool) {
        work();
        return;
    }
    QSemaphore done;
    // Capturing by reference holds because acquire() keeps both objects alive until release().
    pool->start([&work, &done] {
        work();
        done.release();
    });
    done.acquire();
}
