/*
 * Fills the settings kept by the base class from an XML document. read() walks the children of the
 * root, whose own name is not checked, and handles each by its tag; unknown tags are passed over,
 * and a repeated tag overrides the values of the earlier one.
 */
#include "sssettingsreader.h"

#include <QDomDocument>
#include <QDomElement>
#include <QIODevice>
#include <limits>

namespace {

// A missing or non-numeric attribute converts to 0 and so reads as false.
bool flag(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name)).toInt() != 0;
}

// A number that does not parse (also a missing one) keeps the current value.
template<typename T> T numberOr(const QDomElement &element, const char *name, T current)
{
    bool ok = false;
    const qlonglong value = element.attribute(QLatin1String(name)).toLongLong(&ok);
    // The range is tested before narrowing: 3000000000 for an int keeps the current value instead
    // of being cut to a different number.
    if (!ok || value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return current;
    return T(value);
}

} // namespace

SSSettingsReader::SSSettingsReader(QIODevice *device)
    : SSIOSettings(device)
{ }

bool SSSettingsReader::read()
{
    if (!device())
        return true;
    // The device may stand anywhere after earlier use; parsing has to begin at its start.
    device()->seek(0);
    QDomDocument document;
    document.setContent(device(), true);
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull();
         node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        const QString tag = element.tagName();
        if (tag == QLatin1String(SpreadSheetTag)) {
            setApplyJob(flag(element, ApplyJobKey));
            setShowMessageInTraceDisplay(flag(element, ShowMessageKey));
        } else if (tag == QLatin1String(MonitoringTag)) {
            // Starts from the current parameters so that an unreadable storage size keeps its
            // value. The object type and paths have no such fallback: a missing attribute gives 0
            // or an empty path.
            SSRealTimeMonitoringParameters parameters = realTimeMonitoringParameters();
            parameters.setObjectType(element.attribute(QLatin1String(ObjectTypeKey)).toInt());
            parameters.setMonitoringPath(element.attribute(QLatin1String(MonitoringPathKey)));
            parameters.setStoragePath(element.attribute(QLatin1String(StoragePathKey)));
            parameters.setStorageMaximumSize(
                numberOr<qint64>(element, StorageMaximumSizeKey, parameters.storageMaximumSize()));
            setRealTimeMonitoringParameters(parameters);
        } else if (tag == QLatin1String(TableTag)) {
            SSTableSettings settings = tableSettings();
            settings.setRowHeight(numberOr<int>(element, RowHeightKey, settings.rowHeight()));
            setTableSettings(settings);
        }
    }
    return true;
}
