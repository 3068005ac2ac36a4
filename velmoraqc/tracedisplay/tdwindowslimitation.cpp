// The windows controller's notice of windows that cannot tell the traces apart: a limitation
// word with one value on every trace (OFFSET on a stack, or on field data before its geometry
// is assigned) puts every trace at one place in the window's plane, so the calculation finds
// the traces all inside a window or, as a new window spans just that value, all outside it.
#include "tdwindowswidgetcontroller.h"

#include "ssattributesthread.h"
#include "statusbar.h"
#include "tdwindowsfitter.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller_p.h"
#include "windownamespace.h"

namespace {

// The limitation words a window may use, in the order the add dialog offers them.
const WindowNameSpace::LimitationType limitationTypes[] = { WindowNameSpace::OffsetLimitation,
                                                            WindowNameSpace::ChannelLimitation };

// Whether every value equals the first; false without values (no such word).
bool isOneValue(const QVector<double> &values)
{
    if (values.isEmpty())
        return false;
    for (double value : values) {
        if (value != values.first())
            return false;
    }
    return true;
}

} // namespace

QString TDWindowsWidgetController::limitationNotice(const DatasetTraceList &traces,
                                                    const QVector<TDWindowsObject *> &windows)
{
    if (traces.size() < 2)
        return QString();
    QStringList sentences;
    QStringList varying;
    for (WindowNameSpace::LimitationType type : limitationTypes) {
        const QVector<double> values = TDWindowsFitter::limitationValues(traces, type);
        const QString word = SSAttributesThread::headerWordLabel(type);
        if (!isOneValue(values)) {
            if (!values.isEmpty())
                varying.append(word);
            continue;
        }
        QStringList names;
        for (const TDWindowsObject *window : windows) {
            if (window->limitationType() == type)
                names.append(window->name());
        }
        if (!names.isEmpty())
            sentences.append(tr("Every trace has %1 %L2: the windows limited by it (%3) "
                                "cannot tell the traces apart.")
                                     .arg(word)
                                     .arg(values.first())
                                     .arg(names.join(QStringLiteral(", "))));
    }
    if (sentences.isEmpty())
        return QString();
    sentences.append(varying.isEmpty()
                             ? tr("No limitation word varies on these traces.")
                             : tr("Header words that vary: %1.")
                                       .arg(varying.join(QStringLiteral(", "))));
    return sentences.join(QLatin1Char(' '));
}
