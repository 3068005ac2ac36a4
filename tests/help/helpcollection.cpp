/*
 * Copies a collection file and the *.qch files beside it into a temporary folder, opens a help
 * engine on the copy and reads pages through it. A failed copy or setup is not thrown but kept for
 * isOpen(), so callers check that before they read.
 */
#include "helpcollection.h"

#include <helpprocess.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

HelpCollection::HelpCollection()
    : HelpCollection(HelpProcess::collectionFile(QStringLiteral("eng")))
{ }

HelpCollection::HelpCollection(const QString &fileName)
{
    // The collection registers its compressed help by a path beside it: both are copied.
    const QFileInfo collection(fileName);
    const QDir folder = collection.dir();
    const QStringList names = folder.entryList(
        { collection.fileName(), QStringLiteral("*.qch") }, QDir::Files);
    // A collection file that does not exist is absent from the listing, so the flag starts false
    // and nothing is copied.
    bool copied = m_copy.isValid() && names.contains(collection.fileName());
    for (const QString &name : names)
        copied = copied && QFile::copy(folder.filePath(name), m_copy.filePath(name));
    m_engine.reset(new QHelpEngineCore(m_copy.filePath(collection.fileName())));
    m_engine->setAutoSaveFilter(false);
    m_open = copied && m_engine->setupData();
}

QString HelpCollection::page(const QUrl &url) const
{
    return QString::fromUtf8(m_engine->fileData(url));
}

QList<QUrl> HelpCollection::pages() const
{
    QList<QUrl> pages;
    for (const QString &nameSpace : m_engine->registeredDocumentations())
        pages += m_engine->files(nameSpace, QStringList(), QStringLiteral("html"));
    return pages;
}
