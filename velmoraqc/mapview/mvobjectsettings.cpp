/*
 * Gives the base settings record bodies that store, restore and reset nothing.
 */
#include "mvobjectsettings.h"

MVObjectSettings::~MVObjectSettings() = default;

void MVObjectSettings::read(const QDomElement &) { }

void MVObjectSettings::write(QDomElement &) const { }

void MVObjectSettings::reset() { }
