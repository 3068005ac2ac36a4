/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "mvobjectviewstate.h"

MVObjectViewState::~MVObjectViewState() = default;
