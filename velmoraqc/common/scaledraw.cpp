/*
 * Writes each tick value in fixed notation, never with an exponent, and passes the text through
 * adjustDoubleDecimals().
 */
#include "scaledraw.h"

#include "guinamespace.h"

ScaleDraw::ScaleDraw() = default;

ScaleDraw::~ScaleDraw() = default;

QwtText ScaleDraw::label(double value) const
{
    const QString text = QStringLiteral("%L1").arg(value, 0, 'f', -1, QLatin1Char(' '));
    return QwtText(GuiNameSpace::adjustDoubleDecimals(text), QwtText::AutoText);
}
