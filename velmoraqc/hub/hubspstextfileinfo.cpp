#include "hubspstextfileinfo.h"

#include "hubspslinereader.h"

#include <QFile>

#include <algorithm>

using namespace HubSpsNameSpace;

HubSpsTextFileInfo::HubSpsTextFileInfo(const QString &fileName, Extent extent)
{
    read(fileName, extent);
}

QVector<Kind> HubSpsTextFileInfo::kinds() const
{
    QVector<Kind> result;
    for (int kind = 0; kind < KindCount; ++kind) {
        if (m_held[kind])
            result << Kind(kind);
    }
    return result;
}

Revision HubSpsTextFileInfo::revision() const
{
    return m_revision;
}

void HubSpsTextFileInfo::read(const QString &fileName, Extent extent)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    HubSpsLineReader lines(&file);
    const char *line = nullptr;
    int size = 0;
    bool recordSeen = false;
    for (qint64 index = 0; lines.next(&line, &size); ++index) {
        if (!recordSeen && index >= LeadingLines)
            return;
        if (size == 0)
            continue;
        const int kind = kindOfLetter(line[0]);
        if (kind < 0) {
            if (!recordSeen && m_revision == UnknownRevision)
                m_revision = declaredRevision(QByteArray::fromRawData(line, size));
            continue;
        }
        recordSeen = true;
        m_held[kind] = true;
        if (extent == Header
            || std::all_of(std::begin(m_held), std::end(m_held), [](bool held) { return held; }))
            return;
    }
}
