#include "mvactivetraceeventhandler.h"

#include "mvactivepatternlayer.h"
#include "mvactivepatternobject.h"
#include "mvactivetracelayer.h"
#include "mvactivetraceobject.h"
#include "mvobjectmanager.h"

#include <datasetpoint.h>
#include <datasettrace.h>
#include <datasetyindexfile.h>
#include <fuzzycompare.h>
#include <geopointfile.h>
#include <hubdataset.h>
#include <hubobjectmanager.h>
#include <ssattributesmanager.h>

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>

namespace {

SSAttributesManager *attributesManager()
{
    return SSAttributesManager::instance(QString());
}

HubDataset *dataset(int id)
{
    return dynamic_cast<HubDataset *>(HubObjectManager::instance()->object(id));
}

double squaredDistance(const QPointF &a, const QPointF &b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

// The scene length of the view's diagonal from pixel (0, 0) to pixel (n, n).
double sceneLength(const QGraphicsView *view, int pixels)
{
    return QLineF(view->mapToScene(0, 0), view->mapToScene(pixels, pixels)).length();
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
        if (m_reader)
            m_reader->close();
        QApplication::restoreOverrideCursor();
    }

    ReaderScope(const ReaderScope &) = delete;
    ReaderScope &operator=(const ReaderScope &) = delete;

    // Opens the query and runs it.
    bool execute(const QString &query)
    {
        return m_reader && m_reader->open(query, nullptr) && m_reader->execute();
    }

private:
    DatasetYIndexFile *m_reader;
};

// The nearest point of one kind to the click.
struct Candidate
{
    bool found = false;
    double squaredDistance = 0.0;
    int datasetId = -1;
    QPointF coordinate;
    QPointF originalCoordinate;

    // Only a strictly nearer point replaces the one taken: on a tie the earlier one stays.
    bool take(double distance)
    {
        if (found && !(distance < squaredDistance))
            return false;
        found = true;
        squaredDistance = distance;
        return true;
    }
};

} // namespace

struct MVActiveTraceEventHandler::Private
{
    QList<SSKeysData> patternKeys;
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
    const QWidget *viewport = event->widget();
    const auto *view = viewport ? qobject_cast<const QGraphicsView *>(viewport->parentWidget())
                                : nullptr;
    if (!view)
        return;
    const double reach = sceneLength(view, 15);
    const QPointF point = event->scenePos();
    const QRectF square(point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    if (event->modifiers() == Qt::ControlModifier)
        ctrlClick(square);
    else
        plainClick(point, square, sceneLength(view, 10));
}

void MVActiveTraceEventHandler::plainClick(const QPointF &point, const QRectF &square,
                                           double resolution)
{
    MVObjectManager *manager = MVObjectManager::instance();
    Candidate pattern;
    if (auto *object = dynamic_cast<MVActivePatternObject *>(manager->activePatternObject())) {
        for (const QPointF &p : object->patternLayer()->patternPoints()) {
            if (square.contains(p) && pattern.take(squaredDistance(p, point)))
                pattern.coordinate = p;
        }
    }
    // The trace reader matches the positions of the seismogram's pattern points: receivers
    // for shot keys, shots for receiver keys.
    const bool receiverKeys = attributesManager()->keysFormat().isReceiverKeys();
    const int kind = receiverKeys ? MVNameSpace::DatasetShotsObject
                                  : MVNameSpace::DatasetReceiversObject;
    Candidate receiver;
    for (MVObject *object : objectsByZOrder(kind, false)) {
        HubDataset *owner = dataset(object->parentId());
        GeoPointFile *file = !owner ? nullptr
            : receiverKeys          ? owner->sourcesFile()
                                    : owner->receiversFile();
        if (!file)
            continue;
        // The file serves whole cells meeting the square.
        for (const GeoPoint &found : file->points(square, resolution, true)) {
            const DatasetPoint p(found);
            if (square.contains(p.coordinate())
                && receiver.take(squaredDistance(p.coordinate(), point))) {
                receiver.datasetId = object->parentId();
                receiver.coordinate = p.coordinate();
                receiver.originalCoordinate = p.originalCoordinate();
            }
        }
    }
    if (!pattern.found && !receiver.found)
        return;
    if (pattern.found
        && (!receiver.found
            || fuzzyLess(pattern.squaredDistance, receiver.squaredDistance, 1e-20))) {
        resetPatternKeys();
        emit activated(pattern.coordinate, false);
        return;
    }
    HubDataset *owner = dataset(receiver.datasetId);
    if (!owner)
        return;
    SSKeysData keys;
    {
        ReaderScope reader(owner->yIndexFile());
        if (!reader.execute(seismogramQuery(receiver.originalCoordinate)))
            return;
        DatasetTrace *trace = owner->yIndexFile()->nextTrace();
        if (!trace)
            return;
        keys = keysOf(*trace);
        delete trace;
    }
    resetPatternKeys();
    emit activated(receiver.coordinate, true);
    emit activePatternActivated(receiver.datasetId, keys);
}

void MVActiveTraceEventHandler::ctrlClick(const QRectF &square)
{
    MVObjectManager *manager = MVObjectManager::instance();
    auto *marker = dynamic_cast<MVActiveTraceObject *>(manager->activeTraceObject());
    if (!marker || !square.contains(marker->traceLayer()->coordinate()))
        return;
    const int datasetId = attributesManager()->activatedObjectId();
    const QPointF original = marker->traceLayer()->originalCoordinate();
    if (d->patternKeys.isEmpty() || d->keysDatasetId != datasetId || d->keysCoordinate != original)
        buildPatternKeys(datasetId, original);
    if (d->patternKeys.size() < 2)
        return;
    if (++d->patternIndex >= d->patternKeys.size())
        d->patternIndex = 0;
    emit activated(marker->traceLayer()->coordinate(), true);
    emit activePatternActivated(datasetId, d->patternKeys.at(d->patternIndex));
}

void MVActiveTraceEventHandler::buildPatternKeys(int datasetId, const QPointF &originalCoordinate)
{
    resetPatternKeys();
    d->keysDatasetId = datasetId;
    d->keysCoordinate = originalCoordinate;
    if (HubDataset *owner = dataset(datasetId)) {
        ReaderScope reader(owner->yIndexFile());
        if (reader.execute(seismogramQuery(originalCoordinate))) {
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
