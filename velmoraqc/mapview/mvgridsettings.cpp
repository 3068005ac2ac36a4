/*
 * Holds the grid's step mode, steps and colour and carries them to and from XML attributes. The
 * constructor goes through reset(), so a new record already has the defaults.
 */
#include "mvgridsettings.h"

#include <QDomElement>

#include <cmath>

namespace {

constexpr double defaultStep = 5000.0;

// The settings page offers 1 to 1e7 metres.
double readStep(const QDomElement &element, const QString &name)
{
    bool ok = false;
    const double step = element.attribute(name).toDouble(&ok);
    // The text may parse as "nan" or "inf", so a successful conversion is not enough. A step of
    // 0.5 becomes 5000, while 1 and 1e7 themselves are kept.
    return ok && std::isfinite(step) && step >= 1.0 && step <= 1e7 ? step : defaultStep;
}

} // namespace

MVGridSettings::MVGridSettings()
{
    reset();
}

void MVGridSettings::read(const QDomElement &element)
{
    m_stepMode = element.attribute(QStringLiteral("stepMode")).toInt();
    m_oxAxisStep = readStep(element, QStringLiteral("OXAxisStep"));
    m_oyAxisStep = readStep(element, QStringLiteral("OYAxisStep"));
    m_color = QColor(element.attribute(QStringLiteral("color")));
}

void MVGridSettings::write(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("stepMode"), m_stepMode);
    element.setAttribute(QStringLiteral("OXAxisStep"), m_oxAxisStep);
    element.setAttribute(QStringLiteral("OYAxisStep"), m_oyAxisStep);
    // The name has the form #rrggbb, so an alpha value is not stored.
    element.setAttribute(QStringLiteral("color"), m_color.name());
}

void MVGridSettings::reset()
{
    m_stepMode = 1;
    m_oxAxisStep = defaultStep;
    m_oyAxisStep = defaultStep;
    m_color = Qt::black;
}
