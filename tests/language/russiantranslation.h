#ifndef RUSSIANTRANSLATION_H
#define RUSSIANTRANSLATION_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QTranslator>

// The folder the build writes the program's translation files into, as the program finds it.
QString builtTranslationsFolder();

// One built translation file, installed for the object's life; loaded() is false (and the
// texts stay English) when the build has not written it.
class BuiltTranslation
{
public:
    explicit BuiltTranslation(const QString &fileName);
    ~BuiltTranslation();
    bool loaded() const { return m_loaded; }
    QString path() const;

private:
    QString m_fileName;
    QTranslator m_translator;
    bool m_loaded = false;
};

// The program's seven Russian translation files from the build, installed for the object's life.
class RussianTranslation
{
public:
    RussianTranslation();
    ~RussianTranslation();
    // The files the build has not written, empty when all are there.
    QStringList missing() const;

private:
    QList<BuiltTranslation *> m_files;
};

#endif // RUSSIANTRANSLATION_H
