/*
 * Builds the settings as an XML tree in memory and saves it to the device in one go, in the form
 * SpsSSSettingsReader parses.
 */
#include "spsssettingswriter.h"

#include <QDomDocument>
#include <QStringList>
#include <QTextStream>

SpsSSSettingsWriter::SpsSSSettingsWriter(QIODevice *device)
    : SpsSSIOSettings(device)
{ }

SpsSSSettingsWriter::~SpsSSSettingsWriter() = default;

bool SpsSSSettingsWriter::write()
{
    QDomDocument document;
    QDomElement root = document.createElement(QLatin1String(SettingsTag));
    document.appendChild(root);
    root.setAttribute(QLatin1String(RowHeightAttribute), rowHeight());
    // A list without widths still gets its element; the text is then empty, which the reader turns
    // back into an empty list.
    for (int file = 0; file < 3; ++file) {
        QDomElement element = document.createElement(QLatin1String(FileTags[file]));
        root.appendChild(element);
        QStringList parts;
        for (int width : *widths(file))
            parts << QStringLiteral("%1").arg(width);
        element.appendChild(document.createTextNode(parts.join(QLatin1Char(','))));
    }
    QTextStream stream(device());
    document.save(stream, 0);
    return true;
}
