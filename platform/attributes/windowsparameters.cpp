/*
 * Adds the list of time-window ids to the base parameters and makes an empty list invalid. Derived
 * classes call these overrides for the inherited part.
 */
#include "windowsparameters.h"

#include "parametersxml_p.h"
#include <QCoreApplication>
#include <QStringList>

AttributesNameSpace::ParametersType WindowsParameters::type() const
{
    return AttributesNameSpace::WindowsKind;
}

AttributeWordParameters *WindowsParameters::clone() const
{
    // A derived class needs its own clone(), since this one would cut the copy down to a
    // WindowsParameters.
    return new WindowsParameters(*this);
}

bool WindowsParameters::compareBaseParameters(AttributeWordParameters *other) const
{
    const WindowsParameters *same = sameKind(this, other);
    // The ids are compared in order, so {1, 2} and {2, 1} differ.
    return same && AttributeWordParameters::compareBaseParameters(other)
        && same->m_windowIds == m_windowIds;
}

bool WindowsParameters::isValid(QStringList *reasons) const
{
    // Runs first and without an early return, so that base reasons and a missing window are
    // reported together.
    bool valid = AttributeWordParameters::isValid(reasons);
    if (m_windowIds.isEmpty()) {
        addMissingWindowReason(
            reasons, QCoreApplication::translate("WindowsParameters", "No time window is chosen."));
        valid = false;
    }
    return valid;
}

void WindowsParameters::read(const QDomElement &element)
{
    AttributeWordParameters::read(element);
    ParametersXml::read(element, "WindowIds", &m_windowIds);
}

void WindowsParameters::write(QDomElement &element) const
{
    AttributeWordParameters::write(element);
    ParametersXml::write(element, "WindowIds", m_windowIds);
}
