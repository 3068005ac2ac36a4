/*
 * Sets the 32 bits through the base class, as this class's own setter ignores its argument.
 */
#include "ieeeelement.h"

namespace tapeconv {

IEEEElement::IEEEElement()
    : ConfigurationElement(IEEE)
{
    ConfigurationElement::setLengthInBits(32);
}

} // namespace tapeconv
