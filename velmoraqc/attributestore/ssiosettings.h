/*
 * Keeps a project's settings in memory between a settings document and the code that uses them.
 * The setters change only the members and the getters return what was last set, so nothing here
 * touches the device. The protected names give derived classes a single spelling for each element
 * and attribute.
 */
#ifndef SSIOSETTINGS_H
#define SSIOSETTINGS_H

#include "ioabstract.h"
#include "ssrealtimemonitoringparameters.h"
#include "sstablesettings.h"

// The per-project settings of the main window between a settings document and its callers.
class SSIOSettings : public IOAbstract
{
public:
    explicit SSIOSettings(QIODevice *device);
    ~SSIOSettings() override;

    bool applyJob() const { return m_applyJob; }
    void setApplyJob(bool apply) { m_applyJob = apply; }
    bool showMessageInTraceDisplay() const { return m_showMessageInTraceDisplay; }
    void setShowMessageInTraceDisplay(bool show) { m_showMessageInTraceDisplay = show; }
    // Returned by value: changing the result leaves the stored parameters as they were until it is
    // passed to setRealTimeMonitoringParameters().
    SSRealTimeMonitoringParameters realTimeMonitoringParameters() const { return m_monitoring; }
    void setRealTimeMonitoringParameters(const SSRealTimeMonitoringParameters &parameters)
    {
        m_monitoring = parameters;
    }
    SSTableSettings tableSettings() const { return m_tableSettings; }
    void setTableSettings(const SSTableSettings &settings) { m_tableSettings = settings; }

protected:
    // Element and attribute names of the document.
    static const char *const RootTag;
    static const char *const SpreadSheetTag;
    static const char *const MonitoringTag;
    static const char *const TableTag;
    static const char *const ApplyJobKey;
    static const char *const ShowMessageKey;
    static const char *const ObjectTypeKey;
    static const char *const MonitoringPathKey;
    static const char *const StoragePathKey;
    static const char *const StorageMaximumSizeKey;
    static const char *const RowHeightKey;

private:
    // Until a setter is called, applyJob() gives false and showMessageInTraceDisplay() gives true.
    bool m_applyJob = false;
    bool m_showMessageInTraceDisplay = true;
    SSRealTimeMonitoringParameters m_monitoring;
    SSTableSettings m_tableSettings;
};

#endif // SSIOSETTINGS_H
