#ifndef TAPECONV_BCDELEMENT_H
#define TAPECONV_BCDELEMENT_H

#include "configurationelement.h"

namespace tapeconv {

// Binary-coded decimal digits.
class BCDElement : public ConfigurationElement
{
public:
    BCDElement();

    // The first digit is the high half of the first byte.
    bool aligned() const { return m_aligned; }
    void setAligned(bool aligned) { m_aligned = aligned; }

protected:
    ConfigurationElement *copy() const override { return new BCDElement(*this); }

private:
    BCDElement(const BCDElement &other) = default;

    bool m_aligned = false;
};

} // namespace tapeconv

#endif // TAPECONV_BCDELEMENT_H
