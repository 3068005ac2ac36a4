/*
 * Parses the settings XML into the row height and the three lists of column widths reached through
 * the base class. The device is rewound first, so a read can be repeated, and elements are matched
 * by tag name, not by their order.
 */
#include "spsssettingsreader.h"

#include <QDomDocument>
#include <QIODevice>

SpsSSSettingsReader::SpsSSSettingsReader(QIODevice *device)
    : SpsSSIOSettings(device)
{ }

SpsSSSettingsReader::~SpsSSSettingsReader() = default;

bool SpsSSSettingsReader::read()
{
    device()->seek(0);
    m_errorString.clear();
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(device(), true, &error, &line, &column)) {
        m_errorString = QStringLiteral("%1 (line %2, column %3)").arg(error).arg(line).arg(column);
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() == QLatin1String(SettingsTag))
        setRowHeight(root.attribute(QLatin1String(RowHeightAttribute)).toInt());
    for (QDomElement child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        for (int file = 0; file < 3; ++file) {
            if (child.tagName() != QLatin1String(FileTags[file]))
                continue;
            QList<int> *list = widths(file);
            // Clearing first makes a repeated element replace the earlier widths: "50,60" followed
            // by "70" leaves the one width 70.
            list->clear();
            // An empty text is an empty list: no column gets the width 0.
            const QString text = child.firstChild().toText().data();
            if (text.isEmpty())
                continue;
            // A part that is no number becomes 0, so the widths after it keep their places.
            for (const QString &part : text.split(QLatin1Char(',')))
                list->append(part.toInt());
        }
    }
    return true;
}
