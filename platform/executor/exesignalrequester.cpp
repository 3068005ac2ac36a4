/*
 * Defines the requester's virtual destructor out of line, so the class is anchored in this
 * library.
 */
#include "exesignalrequester.h"

ExeSignalRequester::~ExeSignalRequester() = default;
