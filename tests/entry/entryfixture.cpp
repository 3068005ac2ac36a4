/*
 * Replaces the keyring, the message boxes, the file choosers and the settings location while a
 * test runs. EntryEnvironment directs user INI settings to its temporary folder and installs its
 * own keyring and prompter; its destructor uninstalls those two. The prompter takes answers from
 * the front of its queues, so a test must queue them in the order the program will ask.
 */
#include "entryfixture.h"

#include <guinamespace.h>

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

bool MemoryKeyring::read(const QString &service, const QString &key, QString *password)
{
    const QString entry = service + QLatin1Char('/') + key;
    // A missing entry and an unavailable keyring both give false, and *password keeps its old
    // value.
    if (!available || !entries.contains(entry))
        return false;
    *password = entries.value(entry);
    return true;
}

bool MemoryKeyring::write(const QString &service, const QString &key, const QString &password)
{
    if (!available)
        return false;
    entries.insert(service + QLatin1Char('/') + key, password);
    return true;
}

bool MemoryKeyring::remove(const QString &service, const QString &key)
{
    // Removing an entry that is not there counts as a failure too.
    return available && entries.remove(service + QLatin1Char('/') + key) > 0;
}

int ScriptedPrompter::choose(QWidget *, QMessageBox::Icon icon, const QString &title,
                             const QString &text, const QStringList &buttons)
{
    boxes.append({ icon, title, text, buttons });
    // The box is already recorded and choices not yet looked at, so a handler can still queue the
    // answer to this very box.
    if (onBox)
        onBox(boxes.last());
    // A message with one button needs no script; an unscripted choice would loop for ever on a
    // retry: take its last button and say so.
    if (buttons.size() == 1)
        return 0;
    if (choices.isEmpty()) {
        ADD_FAILURE() << "unscripted box: " << qPrintable(text);
        return buttons.size() - 1;
    }
    return choices.takeFirst();
}

QMessageBox::StandardButton ScriptedPrompter::question(QWidget *, const QString &title,
                                                       const QString &text,
                                                       QMessageBox::StandardButtons)
{
    boxes.append({ QMessageBox::Question, title, text, {} });
    // Shares choices with choose(), but the numbers here are StandardButton values, not button
    // indexes.
    return choices.isEmpty() ? QMessageBox::No : QMessageBox::StandardButton(choices.takeFirst());
}

QString ScriptedPrompter::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    // Files to open and existing folders come from the same queue; an empty name is what a
    // cancelled chooser gives.
    return folders.isEmpty() ? QString() : folders.takeFirst();
}

QString ScriptedPrompter::existingFolder(QWidget *, const QString &, const QString &)
{
    return folders.isEmpty() ? QString() : folders.takeFirst();
}

QString ScriptedPrompter::saveFileName(QWidget *, const QString &, const QString &folder,
                                       const QString &)
{
    saveFolders.append(folder);
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
}

EntryEnvironment::EntryEnvironment()
{
    // QSettings objects made earlier keep their old path, so this must run before the program
    // creates its own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    PasswordKeyring::setInstance(&keyring);
    Prompter::setInstance(&prompter);
}

EntryEnvironment::~EntryEnvironment()
{
    // The members die after this body, so the global pointers to them are cleared first.
    Prompter::setInstance(nullptr);
    PasswordKeyring::setInstance(nullptr);
}

QString EntryEnvironment::programSettingsFile() const
{
    // Follows the layout QSettings uses for user INI files: path, organization, then the
    // application name with .ini.
    return QDir(m_settings.path())
        .filePath(GuiNameSpace::organizationName() + QLatin1Char('/')
                  + GuiNameSpace::settingsFileName() + QStringLiteral(".ini"));
}

QString EntryEnvironment::loginSettingsFile() const
{
    return QDir(m_settings.path())
        .filePath(GuiNameSpace::organizationName() + QLatin1Char('/')
                  + GuiNameSpace::loginSettingsFileName() + QStringLiteral(".ini"));
}
