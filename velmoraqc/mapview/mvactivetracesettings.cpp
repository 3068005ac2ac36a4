/*
 * Stores the marker's settings together with two lists matched by index, the header words and
 * their text colours, each saved as one comma-separated attribute.
 */
#include "mvactivetracesettings.h"

#include <QDomElement>

namespace {

const QString defaultTextColor = QStringLiteral("#FF0000");

// Splitting an empty string yields one empty entry, so the list is not empty even when the
// attribute is absent.
QStringList readList(const QDomElement &element, const QString &name)
{
    return element.attribute(name).split(QLatin1Char(','));
}

} // namespace

MVActiveTraceSettings::MVActiveTraceSettings()
{
    // During construction the call reaches this class's own reset(), even for a derived object.
    reset();
}

void MVActiveTraceSettings::read(const QDomElement &element)
{
    MVPointMarkerSettings::read(element);
    m_headerWordNames = readList(element, QStringLiteral("headerWordNames"));
    // Each pane takes the colour at its index: one per header word, an empty or missing one red.
    const QStringList colors = readList(element, QStringLiteral("textColorNames"));
    m_textColorNames.clear();
    // Three header words with the colours "#0000FF," become "#0000FF", "#FF0000", "#FF0000";
    // colours beyond the last word are dropped.
    for (int i = 0; i < m_headerWordNames.size(); ++i) {
        const QString color = colors.value(i);
        m_textColorNames.append(color.isEmpty() ? defaultTextColor : color);
    }
}

void MVActiveTraceSettings::write(QDomElement &element) const
{
    MVPointMarkerSettings::write(element);
    element.setAttribute(QStringLiteral("headerWordNames"),
                         m_headerWordNames.join(QLatin1Char(',')));
    element.setAttribute(QStringLiteral("textColorNames"), m_textColorNames.join(QLatin1Char(',')));
}

void MVActiveTraceSettings::reset()
{
    setImageType(8);
    setColor(QColor(252, 15, 192, 255));
    setPointSize(25.0);
    setPositionOnCenter(true);
    m_headerWordNames = QStringList { QStringLiteral("R_LINE"), QStringLiteral("R_LOC") };
    m_textColorNames = QStringList { defaultTextColor, defaultTextColor };
}
