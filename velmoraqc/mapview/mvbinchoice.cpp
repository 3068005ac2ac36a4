/*
 * Defines the bin-choice interface's virtual destructor outside its header.
 */
#include "mvbinchoice.h"

MVBinChoice::~MVBinChoice() = default;
