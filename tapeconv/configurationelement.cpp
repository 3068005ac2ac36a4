/*
 * Copies and frees elements together with their chain of links. A link set through setLink is only
 * referred to, while one made by clone belongs to the element before it, and m_ownsLink tells the
 * two apart. Deleting the head of a cloned chain thus frees the copies behind it one after
 * another.
 */
#include "configurationelement.h"

#include <QSet>

namespace tapeconv {

ConfigurationElement::ConfigurationElement(ElementType type)
    : m_type(type)
{ }

ConfigurationElement::ConfigurationElement(const ConfigurationElement &other)
    : m_type(other.m_type)
    , m_header(other.m_header)
    , m_headerNumber(other.m_headerNumber)
    , m_label(other.m_label)
    , m_startByte(other.m_startByte)
    , m_lengthInBits(other.m_lengthInBits)
    , m_hasContinuation(other.m_hasContinuation)
    , m_isPower(other.m_isPower)
{ }

ConfigurationElement::~ConfigurationElement()
{
    dropOwnedLink();
}

void ConfigurationElement::dropOwnedLink()
{
    if (m_ownsLink)
        delete m_link;
    m_ownsLink = false;
    m_link = nullptr;
}

void ConfigurationElement::setLink(const ConfigurationElement *link, bool hasContinuation)
{
    // Setting the same link again must not free it, or m_link would dangle.
    if (link != m_link)
        dropOwnedLink();
    m_link = link;
    m_hasContinuation = hasContinuation;
}

ConfigurationElement *ConfigurationElement::clone() const
{
    ConfigurationElement *head = copy();
    ConfigurationElement *tail = head;
    QSet<const ConfigurationElement *> seen { this };
    // With A linked to B and B back to A, the copies are A and B, and B's copy has no link, so no
    // copy owns itself in a circle.
    for (const ConfigurationElement *source = m_link; source && !seen.contains(source);
         source = source->m_link) {
        seen.insert(source);
        ConfigurationElement *next = source->copy();
        tail->m_link = next;
        tail->m_ownsLink = true;
        tail = next;
    }
    return head;
}

} // namespace tapeconv
