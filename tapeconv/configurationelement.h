#ifndef TAPECONV_CONFIGURATIONELEMENT_H
#define TAPECONV_CONFIGURATIONELEMENT_H

#include "dataformats.h"

#include <QString>

namespace tapeconv {

// One field of a header layout: where it lies and how it is coded.
class ConfigurationElement
{
public:
    explicit ConfigurationElement(ElementType type);
    virtual ~ConfigurationElement();

    // A copy of this element and of its link chain; the copy owns the copied chain.
    // A chain that comes back to an element already copied ends there.
    ConfigurationElement *clone() const;

    ElementType type() const { return m_type; }
    int header() const { return m_header; }
    void setHeader(int header) { m_header = header; }
    int headerNumber() const { return m_headerNumber; }
    void setHeaderNumber(int number) { m_headerNumber = number; }
    QString label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }
    int startByte() const { return m_startByte; }
    void setStartByte(int startByte) { m_startByte = startByte; }
    int lengthInBits() const { return m_lengthInBits; }
    virtual void setLengthInBits(int bits) { m_lengthInBits = bits; }
    bool hasContinuation() const { return m_hasContinuation; }
    bool isPower() const { return m_isPower; }
    void setPower(bool isPower) { m_isPower = isPower; }

    const ConfigurationElement *link() const { return m_link; }
    // The element that extends this one; the link does not own it.
    void setLink(const ConfigurationElement *link, bool hasContinuation);
    // The link is an escape target rather than a continuation.
    bool hasExtension() const { return m_link && !m_hasContinuation; }

protected:
    // Copies every field but the link.
    ConfigurationElement(const ConfigurationElement &other);
    virtual ConfigurationElement *copy() const = 0;

private:
    ConfigurationElement &operator=(const ConfigurationElement &) = delete;
    void dropOwnedLink();

    ElementType m_type;
    int m_header = 0;
    int m_headerNumber = 0;
    QString m_label;
    int m_startByte = 0;
    int m_lengthInBits = 0;
    bool m_hasContinuation = false;
    bool m_isPower = false;
    const ConfigurationElement *m_link = nullptr;
    bool m_ownsLink = false;
};

} // namespace tapeconv

#endif // TAPECONV_CONFIGURATIONELEMENT_H
