/*
 * Keeps an append-only text log of what happened to source files and mirrors it in memory. load()
 * rebuilds the hashes by passing the lines after the title through parse() and remember().
 * record() writes first and calls the same remember() after write and flush have succeeded, so
 * lookups do not run ahead of the file. Lookups read the hashes alone. The file name has to be set
 * before load() or record(); setting it reloads nothing.
 */
#include "ssrealtimemonitorjournal.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTextStream>

namespace {

Q_LOGGING_CATEGORY(journalLog, "velmoraqc.monitor")

const QString title = QStringLiteral("VelmoraQC monitoring journal 1");
// Indexed by State when writing and searched by position when reading, so the order must follow
// the enum. A renamed word makes lines already written with the old one unparseable.
const char *const stateNames[] = { "skipped", "unrecognised", "stored", "imported", "done",
                                   "failed" };
// Must change together with the field list built in record(), since parse() rejects lines with any
// other number of fields.
const int fieldCount = 7;

QString folderOf(const QString &source)
{
    return QFileInfo(source).absolutePath();
}

// A folder's own line ends its source with a slash, so that it counts for the folder itself
// and not as a file of the folder above.
QString folderLine(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

void SSRealTimeMonitorJournal::setFileName(const QString &fileName)
{
    m_fileName = fileName;
}

QString SSRealTimeMonitorJournal::fileName() const
{
    return m_fileName;
}

void SSRealTimeMonitorJournal::load()
{
    m_entries.clear();
    m_folders.clear();
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Splitting the bytes before decoding is sound because a newline byte cannot occur inside a
    // multi-byte UTF-8 character. The final newline yields an empty last element, skipped below.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines.at(i));
        if (line.isEmpty())
            continue;
        Entry entry;
        if (parse(line, &entry))
            remember(entry);
        else
            qCWarning(journalLog, "%s: line %d ignored: %s", qPrintable(m_fileName), i + 1,
                      qPrintable(line.left(80)));
    }
}

// The pointer leads into the hash, so it must not be kept across a later load() or record().
const SSRealTimeMonitorJournal::Entry *SSRealTimeMonitorJournal::entry(const QString &source) const
{
    const auto it = m_entries.constFind(source);
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

// Folders are compared as text: "/data/a.sgy" was counted under "/data", so the caller must spell
// the folder as absolutePath() does.
bool SSRealTimeMonitorJournal::knowsFolder(const QString &folder) const
{
    // A folder line without the slash is of an older journal.
    return m_folders.contains(folder) || m_entries.contains(folderLine(folder))
        || m_entries.contains(folder);
}

bool SSRealTimeMonitorJournal::record(const QList<Entry> &entries)
{
    QFile file(m_fileName);
    // ReadWrite creates a missing file, keeps the content of an existing one and allows the last
    // byte to be read back.
    if (!file.open(QIODevice::ReadWrite)) {
        m_lastError = file.errorString();
        return false;
    }
    QByteArray bytes;
    if (file.size() == 0) {
        bytes += title.toUtf8() + '\n';
    } else {
        // A line torn by a crash must not swallow the next one.
        file.seek(file.size() - 1);
        if (file.read(1) != "\n")
            bytes += '\n';
    }
    file.seek(file.size());
    for (const Entry &entry : entries) {
        // Free text is escaped, so the tabs added by the join are the only ones in the line and
        // parse() can split on them.
        const QStringList fields { QString::fromLatin1(stateNames[entry.state]),
                                   QString::number(entry.size),
                                   QString::number(entry.modified),
                                   escaped(entry.source),
                                   escaped(entry.storage),
                                   QString::number(entry.datasetId),
                                   escaped(entry.message) };
        bytes += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    // A short write counts as a failure too. The hashes then stay as they were, even if some bytes
    // reached the file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        m_lastError = file.errorString();
        return false;
    }
    for (const Entry &entry : entries)
        remember(entry);
    return true;
}

// The other fields keep their defaults, so the line reads "skipped", size 0, dataset id -1; the
// closing slash alone marks it as a folder.
bool SSRealTimeMonitorJournal::recordFolder(const QString &folder)
{
    Entry entry;
    entry.source = folderLine(folder);
    return record(entry);
}

QString SSRealTimeMonitorJournal::lastError() const
{
    return m_lastError;
}

// The backslash itself has to be doubled: C:\temp is written as C:\\temp, which would otherwise
// come back with a tab in place of "\t".
QString SSRealTimeMonitorJournal::escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString SSRealTimeMonitorJournal::unescaped(const QString &text, bool *ok)
{
    QString out;
    out.reserve(text.size());
    *ok = true;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\')) {
            out += text.at(i);
            continue;
        }
        // Steps onto the character after the backslash. At the end of the text it becomes a null
        // QChar, which matches no branch and so clears *ok, as an unknown escape does.
        const QChar next = ++i < text.size() ? text.at(i) : QChar();
        if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else
            *ok = false;
    }
    return out;
}

bool SSRealTimeMonitorJournal::parse(const QString &line, Entry *entry) const
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != fieldCount)
        return false;
    int state = -1;
    for (int i = 0; i < int(std::size(stateNames)); ++i)
        if (fields.at(0) == QLatin1String(stateNames[i]))
            state = i;
    bool sizeOk = false, modifiedOk = false, idOk = false, sourceOk = false, storageOk = false,
         messageOk = false;
    // The entry is filled before the checks are combined, so its content counts only when true is
    // returned; an unknown state name is still -1 here.
    entry->state = State(state);
    entry->size = fields.at(1).toLongLong(&sizeOk);
    entry->modified = fields.at(2).toLongLong(&modifiedOk);
    entry->source = unescaped(fields.at(3), &sourceOk);
    entry->storage = unescaped(fields.at(4), &storageOk);
    entry->datasetId = fields.at(5).toInt(&idOk);
    entry->message = unescaped(fields.at(6), &messageOk);
    return state >= 0 && sizeOk && modifiedOk && idOk && sourceOk && storageOk && messageOk
        && !entry->source.isEmpty();
}

// A file counts for its folder at its first line only, so the test must come before the insert.
// Two lines for "/data/a.sgy" leave the count of "/data" at 1 and the later entry in the hash.
void SSRealTimeMonitorJournal::remember(const Entry &entry)
{
    const bool folder = entry.source.endsWith(QLatin1Char('/'));
    if (!folder && !m_entries.contains(entry.source))
        ++m_folders[folderOf(entry.source)];
    m_entries.insert(entry.source, entry);
}
