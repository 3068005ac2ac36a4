/*
 * Defines the name strings that classes derived from SSIOSettings share, and hands the device to
 * the IOAbstract base.
 */
#include "ssiosettings.h"

// Settings documents are matched by these exact spellings, so changing one means that values
// stored under the old name are no longer found by it.
const char *const SSIOSettings::RootTag = "Settings";
const char *const SSIOSettings::SpreadSheetTag = "SpreadSheet";
const char *const SSIOSettings::MonitoringTag = "RealTimeMonitoringParameters";
const char *const SSIOSettings::TableTag = "TableSettings";
const char *const SSIOSettings::ApplyJobKey = "applyJob";
const char *const SSIOSettings::ShowMessageKey = "showMessageInTraceDisplay";
const char *const SSIOSettings::ObjectTypeKey = "objectType";
const char *const SSIOSettings::MonitoringPathKey = "monitoringPath";
const char *const SSIOSettings::StoragePathKey = "storagePath";
const char *const SSIOSettings::StorageMaximumSizeKey = "storageMaximumSize";
const char *const SSIOSettings::RowHeightKey = "rowHeight";

SSIOSettings::SSIOSettings(QIODevice *device)
    : IOAbstract(device)
{ }

SSIOSettings::~SSIOSettings() = default;
