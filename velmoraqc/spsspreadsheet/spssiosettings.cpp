/*
 * Supplies the element and attribute names of the settings and gives access by number to the three
 * width lists.
 */
#include "spssiosettings.h"

const char *const SpsSSIOSettings::SettingsTag = "Settings";
const char *const SpsSSIOSettings::RowHeightAttribute = "rowHeight";
const char *const SpsSSIOSettings::FileTags[3] = { "WidgetRFileSettings", "WidgetSFileSettings",
                                                   "WidgetXFileSettings" };

SpsSSIOSettings::SpsSSIOSettings(QIODevice *device)
    : IOAbstract(device)
{ }

SpsSSIOSettings::~SpsSSIOSettings() = default;

// FILE must be 0, 1 or 2, as in FileTags. The pointer leads to the member itself, so changes
// through it are kept.
QList<int> *SpsSSIOSettings::widths(int file)
{
    QList<int> *lists[3] = { &m_widgetRFileSettings, &m_widgetSFileSettings,
                             &m_widgetXFileSettings };
    return lists[file];
}
