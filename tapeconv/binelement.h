#ifndef TAPECONV_BINELEMENT_H
#define TAPECONV_BINELEMENT_H

#include "configurationelement.h"

namespace tapeconv {

// A binary fixed-point (sign and magnitude) or two's-complement number.
class BINElement : public ConfigurationElement
{
public:
    BINElement();

    bool isSigned() const { return m_signed; }
    void setSigned(bool isSigned) { m_signed = isSigned; }
    // The power of two that the first magnitude bit weighs.
    int maximumPower() const { return m_maximumPower; }
    void setMaximumPower(int power) { m_maximumPower = power; }
    // A field of maximumPower + 2 bits holds a two's-complement integer.
    bool isTwosComplement() const { return lengthInBits() == m_maximumPower + 2; }

protected:
    ConfigurationElement *copy() const override { return new BINElement(*this); }

private:
    BINElement(const BINElement &other) = default;

    bool m_signed = false;
    int m_maximumPower = 0;
};

} // namespace tapeconv

#endif // TAPECONV_BINELEMENT_H
