/*
 * Paints a dataset's CDP points in colours taken from their values. Each paint makes sure of the
 * value range, stops unless that range has a width, and then fixes the palette, the scale and the
 * symbol's pixel size before the base class draws. The colour and picture overrides read those
 * three members, so their answers hold only for the paint that set them.
 */
#include "mvdatasetcdpslayer.h"

#include "mvattributecolorsettings.h"
#include "mvdatasetcdpssettings.h"
#include "mvpointsymbol.h"

#include <fuzzycompare.h>
#include <geopointfile.h>

#include <QPainter>

namespace {

const double Tolerance = 1e-20;

bool isMissing(double value)
{
    return fuzzyCompare(value, MVAttributeColorSettings::missingValue(), Tolerance);
}

} // namespace

MVDatasetCdpsLayer::MVDatasetCdpsLayer(MVObjectSettings *commonSettings,
                                       MVDatasetCdpsSettings *settings)
    : m_commonSettings(commonSettings)
    , m_settings(settings)
    , m_minimum(MVAttributeColorSettings::missingValue())
    , m_maximum(MVAttributeColorSettings::missingValue())
{
    setValueWord(0);
}

void MVDatasetCdpsLayer::updateRange()
{
    // Once the minimum differs from the missing value, the file is not read again; a file without
    // points leaves it missing and is asked anew at the next call.
    if (!pointFile() || !isMissing(m_minimum))
        return;
    // The finest band serves every point once.
    QVector<QPointF> coordinates;
    QVector<double> values;
    const QRectF all = pointFile()->boundRect().adjusted(-1, -1, 1, 1);
    pointFile()->coordinatesAndValues(all, 0.0, 0, &coordinates, &values);
    for (int i = 0; i < values.size(); ++i) {
        const double v = values.at(i);
        if (i == 0) {
            // The first value seeds both ends; compared with the initial -1e6 instead, ordinary
            // positive values would never become the minimum.
            m_minimum = m_maximum = v;
        } else if (v < m_minimum) {
            m_minimum = v;
        } else if (v > m_maximum) {
            m_maximum = v;
        }
    }
}

bool MVDatasetCdpsLayer::isEmpty() const
{
    return isMissing(m_maximum);
}

bool MVDatasetCdpsLayer::hasRange() const
{
    return !isEmpty() && !fuzzyCompare(m_minimum, m_maximum, Tolerance);
}

void MVDatasetCdpsLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                               QWidget *widget)
{
    if (!pointFile())
        return;
    updateRange();
    if (!hasRange())
        return;
    m_palette = m_settings->palette();
    // hasRange() has ruled out equal ends, so the width is not zero. A range of 1000 to 3000 gives
    // 0.0005, which puts the value 1500 at 0.25 of the palette.
    m_scale = 1.0 / (m_maximum - m_minimum);
    m_pixels = MVPointSymbol::pixelSize(painter->transform(), m_settings->pointSize());
    HubDatasetPointsLayer::paint(painter, option, widget);
}

QColor MVDatasetCdpsLayer::colorOf(double value) const
{
    if (isMissing(value))
        return QColor();
    const double t = (value - m_minimum) * m_scale;
    return m_palette.colorAt(qBound(0.0, t, 1.0));
}

QPixmap MVDatasetCdpsLayer::pictureOf(const QColor &color) const
{
    return MVPointSymbol::picture(m_settings->imageType(), m_pixels, color);
}
