#ifndef HELPCOLLECTION_H
#define HELPCOLLECTION_H

#include <QHelpEngineCore>
#include <QHelpLink>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A built help collection, by default the program's English one as the program finds it,
// opened from a copy: the help engine may write to the collection it opens, and tests run side
// by side.
class HelpCollection
{
public:
    HelpCollection();
    explicit HelpCollection(const QString &fileName);

    bool isOpen() const { return m_open; }
    QHelpEngineCore &engine() { return *m_engine; }

    // The page's text; empty when the collection does not hold it.
    QString page(const QUrl &url) const;
    // The collection's pages.
    QList<QUrl> pages() const;

private:
    QTemporaryDir m_copy;
    QScopedPointer<QHelpEngineCore> m_engine;
    bool m_open = false;
};

#endif // HELPCOLLECTION_H
