/*
 * Constructs a binary-number element by passing its kind to the base.
 */
#include "binelement.h"

namespace tapeconv {

BINElement::BINElement()
    : ConfigurationElement(BIN)
{ }

} // namespace tapeconv
