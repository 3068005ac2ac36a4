/*
 * Passes the device to IOAbstract; the settings start at their defaults.
 */
#include "tdiosettings.h"

TDIOSettings::TDIOSettings(QIODevice *device)
    : IOAbstract(device)
{ }

TDIOSettings::~TDIOSettings() = default;
