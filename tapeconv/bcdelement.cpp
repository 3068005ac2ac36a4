/*
 * Constructs a decimal-digit element by passing its kind to the base.
 */
#include "bcdelement.h"

namespace tapeconv {

BCDElement::BCDElement()
    : ConfigurationElement(BCD)
{ }

} // namespace tapeconv
