/*
 * Loads translation files from the program's own folder and keeps each one installed for as long
 * as its object lives. The Russian set creates one object per name in the program's list; a file
 * that does not load causes no error but is reported by missing().
 */
#include "russiantranslation.h"

#include <ssstartup.h>

#include <QCoreApplication>
#include <QDir>

// Tests run from the program's bin/ folder, so the program's own look-up finds the build's files.
QString builtTranslationsFolder()
{
    return SSStartup::translationsFolder();
}

BuiltTranslation::BuiltTranslation(const QString &fileName)
    : m_fileName(fileName)
{
    m_loaded = m_translator.load(path());
    // Qt keeps a pointer to the translator, so the destructor takes it out again before the member
    // goes.
    if (m_loaded)
        QCoreApplication::installTranslator(&m_translator);
}

BuiltTranslation::~BuiltTranslation()
{
    if (m_loaded)
        QCoreApplication::removeTranslator(&m_translator);
}

QString BuiltTranslation::path() const
{
    return QDir(builtTranslationsFolder()).filePath(m_fileName);
}

RussianTranslation::RussianTranslation()
{
    for (int i = 0; i < SSStartup::russianTranslationCount; ++i)
        m_files.append(new BuiltTranslation(QLatin1String(SSStartup::russianTranslations[i])));
}

RussianTranslation::~RussianTranslation()
{
    qDeleteAll(m_files);
}

QStringList RussianTranslation::missing() const
{
    QStringList paths;
    for (const BuiltTranslation *file : m_files)
        if (!file->loaded())
            paths.append(file->path());
    return paths;
}
