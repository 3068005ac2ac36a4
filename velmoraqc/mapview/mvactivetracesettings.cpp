#include "mvactivetracesettings.h"

#include <QDomElement>

namespace {

const QString defaultTextColor = QStringLiteral("#FF0000");

QStringList readList(const QDomElement &element, const QString &name)
{
    return element.attribute(name).split(QLatin1Char(','));
}

} // namespace

MVActiveTraceSettings::MVActiveTraceSettings()
{
    reset();
}

void MVActiveTraceSettings::read(const QDomElement &element)
{
    m_imageType = element.attribute(QStringLiteral("imageType")).toInt();
    m_color = QColor(element.attribute(QStringLiteral("color")));
    m_pointSize = element.attribute(QStringLiteral("pointSize")).toDouble();
    m_headerWordNames = readList(element, QStringLiteral("headerWordNames"));
    // Each pane takes the colour at its index: one per header word, an empty or missing one red.
    const QStringList colors = readList(element, QStringLiteral("textColorNames"));
    m_textColorNames.clear();
    for (int i = 0; i < m_headerWordNames.size(); ++i) {
        const QString color = colors.value(i);
        m_textColorNames.append(color.isEmpty() ? defaultTextColor : color);
    }
    m_positionOnCenter = element.attribute(QStringLiteral("positionOnCenter")).toInt() != 0;
}

void MVActiveTraceSettings::write(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("imageType"), m_imageType);
    element.setAttribute(QStringLiteral("color"), m_color.name());
    element.setAttribute(QStringLiteral("pointSize"), m_pointSize);
    element.setAttribute(QStringLiteral("headerWordNames"),
                         m_headerWordNames.join(QLatin1Char(',')));
    element.setAttribute(QStringLiteral("textColorNames"), m_textColorNames.join(QLatin1Char(',')));
    element.setAttribute(QStringLiteral("positionOnCenter"), m_positionOnCenter ? 1 : 0);
}

void MVActiveTraceSettings::reset()
{
    m_imageType = 8;
    m_color = QColor(252, 15, 192, 255);
    m_pointSize = 25.0;
    m_headerWordNames = QStringList { QStringLiteral("R_LINE"), QStringLiteral("R_LOC") };
    m_textColorNames = QStringList { defaultTextColor, defaultTextColor };
    m_positionOnCenter = true;
}
