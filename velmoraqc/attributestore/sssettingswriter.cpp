/*
 * Builds the whole settings document in memory, then passes it to the device in one write. Each
 * group of settings becomes an empty element with its values as attributes, under the tag and key
 * constants that SSSettingsReader looks up.
 */
#include "sssettingswriter.h"

#include <QIODevice>
#include <QXmlStreamWriter>

SSSettingsWriter::SSSettingsWriter(QIODevice *device)
    : SSIOSettings(device)
{ }

bool SSSettingsWriter::write()
{
    if (!device())
        return false;
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    // Zero indent keeps the line breaks but starts every tag in the first column.
    xml.setAutoFormattingIndent(0);
    const auto number = [](qint64 value) { return QString::number(value); };

    xml.writeStartElement(QLatin1String(RootTag));
    xml.writeEmptyElement(QLatin1String(SpreadSheetTag));
    xml.writeAttribute(QLatin1String(ApplyJobKey), number(applyJob() ? 1 : 0));
    xml.writeAttribute(QLatin1String(ShowMessageKey), number(showMessageInTraceDisplay() ? 1 : 0));

    // The attributes that follow belong to the element opened last, so each group must be finished
    // before the next element begins.
    const SSRealTimeMonitoringParameters monitoring = realTimeMonitoringParameters();
    xml.writeEmptyElement(QLatin1String(MonitoringTag));
    xml.writeAttribute(QLatin1String(ObjectTypeKey), number(monitoring.objectType()));
    xml.writeAttribute(QLatin1String(MonitoringPathKey), monitoring.monitoringPath());
    xml.writeAttribute(QLatin1String(StoragePathKey), monitoring.storagePath());
    xml.writeAttribute(QLatin1String(StorageMaximumSizeKey),
                       number(monitoring.storageMaximumSize()));

    xml.writeEmptyElement(QLatin1String(TableTag));
    xml.writeAttribute(QLatin1String(RowHeightKey), number(tableSettings().rowHeight()));
    xml.writeEndElement();
    // Auto-formatting puts a line break before the first tag and none after the last.
    if (text.startsWith('\n'))
        text.remove(0, 1);
    text.append('\n');

    // Writing starts at the device's current position, with no rewind. An error result of -1 also
    // differs from the size and gives false.
    return device()->write(text) == text.size();
}
