/*
 * Turns left clicks on the map into two requests, both sent as signals: select a trace, or
 * activate a seismogram. A plain click weighs the pattern on display against a dataset's points,
 * while a Ctrl click steps through a cached list of key sets read at the marker's place. Both look
 * traces up through the dataset's shared reader inside a ReaderScope and pass the result to
 * activateSeismogram(); a hit on the pattern itself needs no reading. A plain click that leads to
 * a signal also drops the cached list.
 */
#include "mvactivetraceeventhandler.h"

#include "mvactivepatternlayer.h"
#include "mvactivepatternobject.h"
#include "mvactivetracelayer.h"
#include "mvactivetraceobject.h"
#include "mvobjectmanager.h"
#include "mvpointpick.h"

#include <datasetpoint.h>
#include <datasettrace.h>
#include <datasetyindexfile.h>
#include <fuzzycompare.h>
#include <hubdataset.h>
#include <hubobjectmanager.h>
#include <ssattributesmanager.h>

#include <QApplication>
#include <QGraphicsSceneMouseEvent>

namespace {

SSAttributesManager *attributesManager()
{
    return SSAttributesManager::instance(QString());
}

// Null when the object is not a dataset, so callers test the result.
HubDataset *dataset(int id)
{
    return dynamic_cast<HubDataset *>(HubObjectManager::instance()->object(id));
}

// The grouping-key values of the trace, in the format's order.
SSKeysData keysOf(const DatasetTrace &trace)
{
    const SSKeysFormat format = attributesManager()->keysFormat();
    SSKeysData keys(format);
    for (int i = 0; i < format.size(); ++i)
        keys.setValue(i, trace.scaleHeaderValue(format.at(i).name()));
    return keys;
}

// One reading of a dataset's shared trace reader: a busy cursor while it runs, and the reader
// closed and the cursor restored on every way out, so the reader serves the next user.
class ReaderScope
{
public:
    explicit ReaderScope(DatasetYIndexFile *reader)
        : m_reader(reader)
    {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~ReaderScope()
    {
        // Runs after a failed open or execute too, because execute() leaves the closing to this
        // destructor.
        if (m_reader)
            m_reader->close();
        QApplication::restoreOverrideCursor();
    }

    // A copy would close the reader and restore the cursor a second time.
    ReaderScope(const ReaderScope &) = delete;
    ReaderScope &operator=(const ReaderScope &) = delete;

    // Opens the query and runs it.
    bool execute(const QString &query)
    {
        // The chain stops at the first failure: a missing reader is not opened and a query that
        // did not open is not run.
        return m_reader && m_reader->open(query, nullptr) && m_reader->execute();
    }

private:
    DatasetYIndexFile *m_reader;
};

} // namespace

struct MVActiveTraceEventHandler::Private
{
    QList<SSKeysData> patternKeys;
    // -1 after a reset. It equals the list's size when the seismogram on display is not in the
    // list, which makes the next step wrap to entry 0.
    int patternIndex = -1;
    // What the list was read for: the dataset on display and the marker's original place.
    int keysDatasetId = -1;
    QPointF keysCoordinate;
};

MVActiveTraceEventHandler::MVActiveTraceEventHandler(GraphicsScene *scene)
    : MVSceneEventHandler(scene)
    , d(new Private)
{ }

MVActiveTraceEventHandler::~MVActiveTraceEventHandler() = default;

QList<SSKeysData> MVActiveTraceEventHandler::patternKeys() const
{
    return d->patternKeys;
}

int MVActiveTraceEventHandler::patternIndex() const
{
    return d->patternIndex;
}

// With key words A and B, position words X and Y and the place (1234.9, -5.7), the query is "A * :
// B * : X 1234 : Y -5".
QString MVActiveTraceEventHandler::seismogramQuery(const QPointF &originalCoordinate)
{
    QStringList pieces;
    for (const AttributeWord &word : attributesManager()->keysFormat())
        pieces << QStringLiteral("%1 *").arg(word.name());
    const QStringList words = MVActivePatternLayer::positionWords(false);
    return pieces.join(QLatin1String(" : "))
        + QStringLiteral(" : %1 %2 : %3 %4")
              .arg(words.at(0))
              .arg(qint64(originalCoordinate.x()))
              .arg(words.at(1))
              .arg(qint64(originalCoordinate.y()));
}

void MVActiveTraceEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const MVPointPick pick = MVPointPick::fromEvent(event);
    // The comparison is exact, so Ctrl held together with Shift counts as a plain click.
    if (event->modifiers() == Qt::ControlModifier)
        ctrlClick(pick);
    else
        plainClick(pick);
}

void MVActiveTraceEventHandler::plainClick(const MVPointPick &pick)
{
    MVObjectManager *manager = MVObjectManager::instance();
    QVector<QPointF> pattern;
    if (auto *object = dynamic_cast<MVActivePatternObject *>(manager->activePatternObject()))
        pattern = object->patternLayer()->patternPoints();
    const int nearest = pick.nearestInside(pattern);
    // The trace reader matches the positions of the seismogram's pattern points: receivers
    // for shot keys, shots for receiver keys.
    const bool receiverKeys = attributesManager()->keysFormat().isReceiverKeys();
    const MVPointPick::Hit hit = pick.nearestPoint(
        receiverKeys ? MVNameSpace::DatasetShotsObject : MVNameSpace::DatasetReceiversObject);
    if (nearest < 0 && !hit.isValid())
        return;
    // With hits of both kinds the squared distances decide: 4 for the pattern point against 9 for
    // the dataset point selects the trace, 9 against 4 goes on to look up the dataset's
    // seismogram.
    if (nearest >= 0
        && (!hit.isValid()
            || fuzzyLess(pick.squaredDistance(pattern.at(nearest)), hit.squaredDistance, 1e-20))) {
        resetPatternKeys();
        // The point belongs to the seismogram already on display, so there is no next one to wait
        // for.
        emit activated(pattern.at(nearest), false);
        return;
    }
    const int datasetId = hit.object->parentId();
    HubDataset *owner = dataset(datasetId);
    if (!owner)
        return;
    SSKeysData keys;
    {
        // The enclosing block ends the reading before any signal goes out, so the slots run with
        // the reader closed and the cursor restored.
        ReaderScope reader(owner->yIndexFile());
        if (!reader.execute(seismogramQuery(DatasetPoint(hit.point).originalCoordinate())))
            return;
        // The first match is enough here. The trace belongs to this method, which copies its keys
        // and then deletes it.
        DatasetTrace *trace = owner->yIndexFile()->nextTrace();
        if (!trace)
            return;
        keys = keysOf(*trace);
        delete trace;
    }
    resetPatternKeys();
    activateSeismogram(datasetId, keys, hit.point.coordinate());
}

// The seismogram on display (the first at a receiver, or the next in a cycle where it has two
// traces) is not activated again: that loads nothing, and a trace display left waiting for it
// would choose its trace in whichever seismogram came next, leaving the marker behind.
void MVActiveTraceEventHandler::activateSeismogram(int datasetId, const SSKeysData &keys,
                                                   const QPointF &coordinate)
{
    SSAttributesManager *attributes = attributesManager();
    const bool shown =
        datasetId == attributes->activatedObjectId() && keys == attributes->activatedKeys();
    // This signal must come first: its slots prepare for the seismogram, by clearing the centring
    // flag for example, before the second signal asks for it.
    emit activated(coordinate, !shown);
    if (!shown)
        emit activePatternActivated(datasetId, keys);
}

void MVActiveTraceEventHandler::ctrlClick(const MVPointPick &pick)
{
    MVObjectManager *manager = MVObjectManager::instance();
    auto *marker = dynamic_cast<MVActiveTraceObject *>(manager->activeTraceObject());
    // The click is tested against the scene coordinate, while the reading below uses the original
    // one, because the query matches unscaled header values.
    if (!marker || !pick.square().contains(marker->traceLayer()->coordinate()))
        return;
    const int datasetId = attributesManager()->activatedObjectId();
    const QPointF original = marker->traceLayer()->originalCoordinate();
    // An empty list is read again on each Ctrl click, so a reading that failed or found nothing is
    // not remembered.
    if (d->patternKeys.isEmpty() || d->keysDatasetId != datasetId || d->keysCoordinate != original)
        buildPatternKeys(datasetId, original);
    if (d->patternKeys.size() < 2)
        return;
    // With three entries, index 0 steps to 1, then 2, then back to 0. An index of 3, set when the
    // seismogram on display was not found, also becomes 0.
    if (++d->patternIndex >= d->patternKeys.size())
        d->patternIndex = 0;
    activateSeismogram(datasetId, d->patternKeys.at(d->patternIndex),
                       marker->traceLayer()->coordinate());
}

// Reads the keys of every trace at the place and sets the index so that the next step leaves the
// seismogram on display.
void MVActiveTraceEventHandler::buildPatternKeys(int datasetId, const QPointF &originalCoordinate)
{
    resetPatternKeys();
    d->keysDatasetId = datasetId;
    d->keysCoordinate = originalCoordinate;
    if (HubDataset *owner = dataset(datasetId)) {
        ReaderScope reader(owner->yIndexFile());
        if (reader.execute(seismogramQuery(originalCoordinate))) {
            // The traces are owned here and deleted once their keys are copied. A seismogram with
            // two traces at the place appears twice in the list.
            const DatasetTraceList traces = owner->yIndexFile()->traces();
            for (const DatasetTrace *trace : traces)
                d->patternKeys << keysOf(*trace);
            qDeleteAll(traces);
        }
    }
    const int shown = d->patternKeys.indexOf(attributesManager()->activatedKeys());
    d->patternIndex = shown >= 0 ? shown : d->patternKeys.size();
}

void MVActiveTraceEventHandler::resetPatternKeys()
{
    d->patternKeys.clear();
    d->patternIndex = -1;
    d->keysDatasetId = -1;
    d->keysCoordinate = QPointF();
}
