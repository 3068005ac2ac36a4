#include "tdfirstbreakssettings.h"

#include <QPainter>

namespace {
const int swatchSize = 10;
} // namespace

TDFirstBreaksSettings::TDFirstBreaksSettings()
    : m_swatch(swatchSize, swatchSize)
{
    setColor(Qt::green);
}

// A square of the colour with a black frame, visible on any trace colour.
void TDFirstBreaksSettings::setColor(const QColor &color)
{
    m_color = color;
    QPainter painter(&m_swatch);
    painter.fillRect(QRect(0, 0, swatchSize, swatchSize), color);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(0, 0, swatchSize - 1, swatchSize - 1));
}
