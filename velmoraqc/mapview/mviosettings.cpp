/*
 * Passes the device to the base class and adds nothing.
 */
#include "mviosettings.h"

MVIOSettings::MVIOSettings(QIODevice *device)
    : IOAbstract(device)
{ }

MVIOSettings::~MVIOSettings() = default;
