/*
 * Holds the band and its maximum frequency, compares them and stores them in a job's XML element.
 * The maximum goes into an attribute and the packed polygon into a text child.
 */
#include "jbpfprocedureparameters.h"

#include "fuzzycompare.h"
#include "packnamespace.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomText>

namespace {
const QString maximumFrequencyName = QStringLiteral("maximumFrequency");
}

QPolygonF JBpfProcedureParameters::defaultPolygon()
{
    // Full amplitude from 8 to 80 Hz, with ramps down to zero at 4 and 100 Hz.
    return QPolygonF({ QPointF(4, 0), QPointF(8, 1), QPointF(80, 1), QPointF(100, 0) });
}

JBpfProcedureParameters::JBpfProcedureParameters()
    : m_maximumFrequency(DefaultMaximumFrequency)
    , m_polygon(defaultPolygon())
{ }

bool JBpfProcedureParameters::isEqual(const JProcedureParameters *other) const
{
    // A null pointer or another parameter type fails the cast and compares as unequal.
    const auto *o = dynamic_cast<const JBpfProcedureParameters *>(other);
    return o && fuzzyCompare(m_maximumFrequency, o->m_maximumFrequency)
        && m_polygon == o->m_polygon;
}

void JBpfProcedureParameters::reset()
{
    m_polygon = defaultPolygon();
}

// The maximum frequency carries no prefix: the stored job format has none for it.
void JBpfProcedureParameters::read(const QDomElement &element, const QString &)
{
    m_maximumFrequency = element.attribute(maximumFrequencyName).toDouble();
    m_polygon = PackNameSpace::unpackPolygonF(element.firstChild().toText().data());
}

void JBpfProcedureParameters::write(QDomElement &element, const QString &) const
{
    element.setAttribute(maximumFrequencyName, m_maximumFrequency);
    // read takes the first child, so the element must have no children before this text is
    // appended.
    element.appendChild(
        element.ownerDocument().createTextNode(PackNameSpace::packPolygonF(m_polygon)));
}
