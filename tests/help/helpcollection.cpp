#include "helpcollection.h"

#include <helpprocess.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

HelpCollection::HelpCollection()
{
    // The collection registers its documentation by a path beside it: both are copied.
    const QFileInfo collection(HelpProcess::collectionFile(QStringLiteral("eng")));
    const QDir folder = collection.dir();
    const QStringList names =
        folder.entryList({ collection.completeBaseName() + QStringLiteral(".q*") }, QDir::Files);
    bool copied = m_copy.isValid() && !names.isEmpty();
    for (const QString &name : names)
        copied = copied && QFile::copy(folder.filePath(name), m_copy.filePath(name));
    m_engine.reset(new QHelpEngineCore(m_copy.filePath(collection.fileName())));
    m_engine->setAutoSaveFilter(false);
    m_open = copied && collection.exists() && m_engine->setupData();
}

QString HelpCollection::page(const QUrl &url) const
{
    return QString::fromUtf8(m_engine->fileData(url));
}
