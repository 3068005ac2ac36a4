/*
 * Goes through a text file line by line and gathers the record kinds it holds, the declared
 * revision and, while no record has turned up, a reason why. The constructor does the whole
 * reading, so the getters only hand back what read left in the members. The reason is revised from
 * line to line until the first record clears it.
 */
#include "hubspstextfileinfo.h"

#include "hubspslinereader.h"

#include <QFile>

#include <algorithm>

using namespace HubSpsNameSpace;

namespace {

// A record shifted right by blanks, as a damaged or hand-edited file may hold.
bool isIndentedRecord(const char *line, int size)
{
    int i = 0;
    while (i < size && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    // The size test comes before the letter is looked at, so a line of blanks alone is not read
    // past its end. "  S1" stops at i = 2, on the S.
    return i > 0 && i < size && kindOfLetter(line[i]) >= 0;
}

} // namespace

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

QString HubSpsTextFileInfo::problem() const
{
    switch (m_problem) {
    case NoProblem:
        break;
    case NotOpened:
        return tr("the file cannot be opened");
    case Empty:
        return tr("the file holds no text");
    case BlankBeforeRecords:
        return tr("its record lines start with a blank, where SPS records start with R, S or X "
                  "in column 1");
    case NoRecord:
        return tr("none of its lines starts with R, S or X");
    case NoLeadingRecord:
        return tr("none of its first %n lines starts with R, S or X", nullptr, LeadingLines);
    }
    return QString();
}

void HubSpsTextFileInfo::read(const QString &fileName, Extent extent)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_problem = NotOpened;
        return;
    }
    HubSpsLineReader lines(&file);
    const char *line = nullptr;
    int size = 0;
    bool recordSeen = false;
    m_problem = Empty;
    for (qint64 index = 0; lines.next(&line, &size); ++index) {
        // With 1000 leading lines, indexes 0 to 999 are searched and index 1000 gives up. Empty
        // lines count too.
        if (!recordSeen && index >= LeadingLines) {
            if (m_problem != BlankBeforeRecords)
                m_problem = NoLeadingRecord;
            return;
        }
        if (size == 0)
            continue;
        const int kind = kindOfLetter(line[0]);
        if (kind < 0) {
            // An indented record, once found, stays the reason: later lines do not turn it back
            // into NoRecord.
            if (!recordSeen && m_problem != BlankBeforeRecords)
                m_problem = isIndentedRecord(line, size) ? BlankBeforeRecords : NoRecord;
            if (!recordSeen && m_revision == UnknownRevision)
                m_revision = declaredRevision(QByteArray::fromRawData(line, size));
            continue;
        }
        m_problem = NoProblem;
        recordSeen = true;
        m_held[kind] = true;
        if (extent == Header
            || std::all_of(std::begin(m_held), std::end(m_held), [](bool held) { return held; }))
            return;
    }
}
