/*
 * Stores the fill colour a kind passes; the rest keep their defaults.
 */
#include "tdwindowssettings.h"

TDWindowsSettings::TDWindowsSettings(const QColor &color)
    : m_color(color)
{ }

TDWindowsSettings::~TDWindowsSettings() = default;
