#ifndef ENTRYFIXTURE_H
#define ENTRYFIXTURE_H

#include <passwordkeyring.h>
#include <prompter.h>

#include <QMap>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// Keeps passwords in memory; an unavailable one fails every call as a missing keyring does.
class MemoryKeyring : public PasswordKeyring
{
public:
    bool available = true;
    QMap<QString, QString> entries;

    bool read(const QString &service, const QString &key, QString *password) override;
    bool write(const QString &service, const QString &key, const QString &password) override;
    bool remove(const QString &service, const QString &key) override;
};

// Answers boxes and choosers from queues and records what each box said.
class ScriptedPrompter : public Prompter
{
public:
    struct Box
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QStringList buttons;
    };
    QList<Box> boxes;
    QList<int> choices;
    QStringList folders;
    // Answers of the save choosers, and the start folder each was given.
    QStringList saveFiles;
    QStringList saveFolders;
    // Runs when a box is shown, before it is answered (tests that act in the middle).
    std::function<void(const Box &)> onBox;

    int choose(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
               const QStringList &buttons) override;
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) override;
    QString existingFolder(QWidget *parent, const QString &caption, const QString &folder) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) override;
};

// A private settings folder, keyring and prompter for one test; everything is put back after.
class EntryEnvironment
{
public:
    EntryEnvironment();
    ~EntryEnvironment();

    QString settingsFolder() const { return m_settings.path(); }
    // The program's INI files of this test.
    QString programSettingsFile() const;
    QString loginSettingsFile() const;
    QString tempPath(const QString &name) const { return m_temp.filePath(name); }

    MemoryKeyring keyring;
    ScriptedPrompter prompter;

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_temp;
};

#endif // ENTRYFIXTURE_H
