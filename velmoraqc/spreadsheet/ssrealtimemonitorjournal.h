#ifndef SSREALTIMEMONITORJOURNAL_H
#define SSREALTIMEMONITORJOURNAL_H

#include <QHash>
#include <QString>

// What the real-time monitor did with each file of its folders, kept per project so that no
// file is lost silently: a file that failed, or arrived while monitoring was off, is offered
// again at the next start. A UTF-8 text file: a title line, then one tab-separated line per
// state change (state, size, modification time in ms UTC, source, storage copy, dataset id,
// message), appended and flushed at once; the last line of a source wins.
class SSRealTimeMonitorJournal
{
public:
    enum State { Skipped, Unrecognised, Stored, Imported, Done, Failed };

    struct Entry
    {
        State state = Skipped;
        qint64 size = 0;
        qint64 modified = 0;
        QString source;
        QString storage;
        int datasetId = -1;
        QString message;
    };

    void setFileName(const QString &fileName);
    QString fileName() const;

    // Forgets the entries and reads the file; a missing file reads as empty. A line that cannot
    // be parsed (a torn last line, garbage) is skipped with a warning.
    void load();
    // Null when the source is unknown.
    const Entry *entry(const QString &source) const;
    // Whether any file of that folder, or the folder itself, was recorded.
    bool knowsFolder(const QString &folder) const;
    // Appends the lines (the title first in a new file) and flushes them. False with
    // lastError().
    bool record(const QList<Entry> &entries);
    bool record(const Entry &entry) { return record(QList<Entry> { entry }); }
    // Records the folder itself, so that files arriving while monitoring is off count as new.
    bool recordFolder(const QString &folder);
    QString lastError() const;

    static QString escaped(const QString &text);
    static QString unescaped(const QString &text, bool *ok);

private:
    bool parse(const QString &line, Entry *entry) const;
    void remember(const Entry &entry);

    QString m_fileName;
    QHash<QString, Entry> m_entries;
    QHash<QString, int> m_folders; // folder -> files recorded there
    QString m_lastError;
};

#endif // SSREALTIMEMONITORJOURNAL_H
