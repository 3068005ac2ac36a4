/*
 * Gives each window object the layer and fitter of its kind, copies its geometry out for the
 * attribute calculation, and supplies what a new window needs: a kind name and icon, limitation
 * ranges, a default outline and a free name. The kind set first decides which layer class the
 * geometry is later read from. The limitation range comes either from the recorded headers of the
 * project's datasets or from the traces themselves; both ways write to the caller's variables only
 * when they find the word, so callers initialise them first.
 */
#include "tdwindowsobject.h"

#include "dbdataset.h"
#include "dbnamespace.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "ssattributesthread.h"
#include "tdmoveoutcurvewindowsfitter.h"
#include "tdwindowsfitter.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdquadranglewindowsfitter.h"
#include "tdquadranglewindowslayer.h"

#include <QObject>
#include <algorithm>
#include <cmath>

TDWindowsObject::TDWindowsObject(int id, int parentId)
    : TDObject(id, parentId)
{ }

TDWindowsObject::~TDWindowsObject()
{
    // Only the fitter is released here, since the layer was handed over to setLayer(). Without a
    // supported kind the fitter is null and the delete does nothing.
    delete m_fitter;
}

void TDWindowsObject::setKind(WindowNameSpace::Type kind)
{
    m_kind = kind;
    if (kind == WindowNameSpace::Quadrangle) {
        setLayer(new TDQuadrangleWindowsLayer);
        m_fitter = new TDQuadrangleWindowsFitter;
    } else if (kind == WindowNameSpace::MoveoutCurve) {
        setLayer(new TDMoveoutCurveWindowsLayer);
        m_fitter = new TDMoveoutCurveWindowsFitter;
    }
}

SSWindowGeometry TDWindowsObject::geometry() const
{
    SSWindowGeometry geometry;
    geometry.id = id();
    geometry.parentId = parentId();
    geometry.kind = m_kind;
    geometry.limitationType = m_limitationType;
    // The layer's class, not m_kind, selects the fields to copy. With no layer both casts give
    // null, and the geometry carries only ids, kind and limitation type.
    if (const auto *quadrangle = dynamic_cast<const TDQuadrangleWindowsLayer *>(layer())) {
        geometry.vertices = quadrangle->vertices();
    } else if (const auto *curve = dynamic_cast<const TDMoveoutCurveWindowsLayer *>(layer())) {
        geometry.waveVelocity = curve->waveVelocity();
        geometry.timeZero = curve->timeZero();
        geometry.timeWindowSize = curve->timeWindowSize();
        geometry.minimumLimitation = curve->minimumLimitation();
        geometry.maximumLimitation = curve->maximumLimitation();
    }
    return geometry;
}

QString windowTypeName(WindowNameSpace::Type kind)
{
    switch (kind) {
    case WindowNameSpace::Quadrangle:
        return QObject::tr("Quadrangle");
    case WindowNameSpace::MoveoutCurve:
        return QObject::tr("Moveout Curve");
    default:
        return QString();
    }
}

QIcon windowTypeIcon(WindowNameSpace::Type kind)
{
    switch (kind) {
    case WindowNameSpace::Quadrangle:
        return QIcon(QStringLiteral(":/quadranglewindow.svg"));
    case WindowNameSpace::MoveoutCurve:
        return QIcon(QStringLiteral(":/moveoutcurvewindow.svg"));
    default:
        return QIcon();
    }
}

void windowLimitationRange(WindowNameSpace::LimitationType type, double &minimum,
                           double &maximum)
{
    HubObjectManager *manager = HubObjectManager::instance(QString());
    const QString word = SSAttributesThread::headerWordName(type);
    bool found = false;
    const QList<HubObject *> datasets = manager->objects(
            DBNameSpace::Line | DBNameSpace::Survey, manager->currentProjectId(),
            DBNameSpace::AnyState);
    for (HubObject *object : datasets) {
        const DatasetHeader header = static_cast<const DBDataset *>(object->dbObject())->header();
        const int i = header.index(word);
        if (i < 0)
            continue;
        // Windows measure |value|: a recorded range that spans zero holds |values| from 0 on.
        const double recordedLo = header.at(i).minimum();
        const double recordedHi = header.at(i).maximum();
        // For a range of -900 to -100 the nearest value to zero is the upper end, so lo becomes
        // 100 and hi 900.
        const double lo = recordedLo > 0 ? recordedLo : (recordedHi < 0 ? -recordedHi : 0.0);
        const double hi = qMax(std::fabs(recordedLo), std::fabs(recordedHi));
        // The first dataset found replaces the caller's values instead of merging with them;
        // otherwise an initial 0 would stay as the minimum.
        minimum = found ? qMin(minimum, lo) : lo;
        maximum = found ? qMax(maximum, hi) : hi;
        found = true;
    }
}

void tracesLimitationRange(const DatasetTraceList &traces, int limitationType, double &minimum,
                           double &maximum)
{
    const QVector<double> values =
            TDWindowsFitter::limitationValues(traces, limitationType);
    // On an empty list min_element returns the end iterator, which must not be dereferenced.
    if (values.isEmpty())
        return;
    minimum = *std::min_element(values.cbegin(), values.cend());
    maximum = *std::max_element(values.cbegin(), values.cend());
}

QVector<QPointF> defaultQuadrangleVertices(const QRectF &viewRect, const DatasetTraceList &traces,
                                           int limitationType)
{
    double minimum = 0;
    double maximum = 0;
    tracesLimitationRange(traces, limitationType, minimum, maximum);
    const double centre = viewRect.top() + 0.5 * viewRect.height();
    // Half of a tenth of the height on each side: a view from 1000 with height 2000 has its centre
    // at 2000 and gives times 1900 to 2100.
    const double half = 0.05 * viewRect.height();
    return { { minimum, centre - half }, { maximum, centre - half }, { maximum, centre + half },
             { minimum, centre + half } };
}

QString defaultWindowName(const QStringList &windowNames)
{
    // Fills the first gap: with "Window 1" and "Window 3" taken the result is "Window 2". The list
    // is finite, so a free number always turns up.
    for (int n = 1;; ++n) {
        const QString name = QObject::tr("Window %L1").arg(n);
        if (!windowNames.contains(name, Qt::CaseSensitive))
            return name;
    }
}
