#ifndef SSRECENTPROJECTS_H
#define SSRECENTPROJECTS_H

#include <QStringList>

// The main window's list of recently used projects, most recent first. Each entry is the
// database path, " -> " and the project's name; no entry stands in the list twice.
class SSRecentProjects
{
public:
    static QString key(const QString &databasePath, const QString &name);
    // The parts of an entry around " -> ", empty parts kept.
    static QStringList split(const QString &entry);

    // Entries that do not split into exactly two parts are dropped.
    void read();
    void write() const;

    QStringList entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }
    void moveToFront(const QString &entry);
    void remove(const QString &entry);
    // Every entry of the project in that database folder.
    void removeProject(const QString &databasePath, const QString &name);
    // The entry of the old name takes the new one at its place; false when there is none.
    bool rename(const QString &databasePath, const QString &oldName, const QString &newName);

    QString exportPath() const { return m_exportPath; }
    void setExportPath(const QString &path) { m_exportPath = path; }

private:
    QStringList m_entries;
    QString m_exportPath;
};

#endif // SSRECENTPROJECTS_H
