/*
 * Keeps an ordered list of text entries and an export path, and moves both between memory and the
 * settings. The editing methods touch memory alone, so a change lasts beyond the program only
 * after write(), and read() discards whatever was not written. Entries are matched as whole,
 * case-sensitive strings made by key().
 */
#include "ssrecentprojects.h"
#include "ssstartup.h"

#include <QDir>
#include <QScopedPointer>
#include <QSettings>

namespace {

const QString separator = QStringLiteral(" -> ");

} // namespace

QString SSRecentProjects::key(const QString &databasePath, const QString &name)
{
    return databasePath + separator + name;
}

QStringList SSRecentProjects::split(const QString &entry)
{
    return entry.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

void SSRecentProjects::read()
{
    const QScopedPointer<QSettings> settings(SSStartup::spreadSheetSettings());
    m_exportPath = settings->value(QStringLiteral("Export/Path"), QDir::homePath()).toString();
    m_entries.clear();
    for (const QString &entry : settings->value(QStringLiteral("RecentProjects")).toStringList()) {
        // A project named "a -> b" gives an entry of three parts, which is left out here.
        if (split(entry).size() == 2)
            m_entries.append(entry);
    }
}

void SSRecentProjects::write() const
{
    const QScopedPointer<QSettings> settings(SSStartup::spreadSheetSettings());
    settings->setValue(QStringLiteral("Export/Path"), m_exportPath);
    settings->setValue(QStringLiteral("RecentProjects"), m_entries);
}

void SSRecentProjects::moveToFront(const QString &entry)
{
    // Taking out the old position first keeps the entry single; for a new entry this does nothing.
    m_entries.removeOne(entry);
    m_entries.prepend(entry);
}

void SSRecentProjects::remove(const QString &entry)
{
    m_entries.removeOne(entry);
}

void SSRecentProjects::removeProject(const QString &databasePath, const QString &name)
{
    // The loop runs over a copy because m_entries shrinks inside it.
    const QStringList copy = m_entries;
    for (const QString &entry : copy) {
        const QStringList parts = split(entry);
        if (parts.first() == databasePath && parts.last() == name)
            m_entries.removeOne(entry);
    }
}

bool SSRecentProjects::rename(const QString &databasePath, const QString &oldName,
                              const QString &newName)
{
    if (!m_entries.contains(key(databasePath, oldName)))
        return false;
    m_entries.removeOne(key(databasePath, newName));
    m_entries[m_entries.indexOf(key(databasePath, oldName))] = key(databasePath, newName);
    return true;
}
