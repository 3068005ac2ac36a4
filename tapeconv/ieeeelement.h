#ifndef TAPECONV_IEEEELEMENT_H
#define TAPECONV_IEEEELEMENT_H

#include "configurationelement.h"

namespace tapeconv {

// A 4-byte IEEE single; always 32 bits long.
class IEEEElement : public ConfigurationElement
{
public:
    IEEEElement();

    void setLengthInBits(int) override { }

protected:
    ConfigurationElement *copy() const override { return new IEEEElement(*this); }

private:
    IEEEElement(const IEEEElement &other) = default;
};

} // namespace tapeconv

#endif // TAPECONV_IEEEELEMENT_H
