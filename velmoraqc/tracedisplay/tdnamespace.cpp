/*
 * Turns a trace's header word into display text, checking that the header has the word before
 * scaling its value.
 */
#include "tdnamespace.h"

#include "datasettrace.h"
#include "guinamespace.h"

QString TDNameSpace::headerValueText(const DatasetTrace *trace, const QString &word)
{
    if (trace->header().index(word) < 0)
        return QStringLiteral("---");
    return GuiNameSpace::adjustDoubleDecimals(
        QStringLiteral("%L1").arg(trace->scaleHeaderValue(word), 0, 'f'));
}
