#ifndef IMPORTDIALOGFIXTURE_H
#define IMPORTDIALOGFIXTURE_H

#include "hubfixture.h"

#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

// The scripted prompter, with a hook on questions.
class FilePrompter : public ScriptedPrompter
{
public:
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons) override;

    // Runs before each question is answered (to let a held job go on, say).
    std::function<void()> onQuestion;
};

// Holds the job thread at the registration of its Nth object until released, so that a test
// can act while the import is certainly running.
class RegistrationGate
{
public:
    // Arms the gate on the back end's objectCreated, emitted in the job thread.
    void arm(int holdAt);
    // Whether the job reached the gate within a generous time.
    bool waitUntilHeld();
    void release();
    ~RegistrationGate();

private:
    QSemaphore m_held;
    QSemaphore m_go;
    QMetaObject::Connection m_connection;
    int m_count = 0;
    bool m_released = false;
};

// A project with an open attribute store (grouping key: field record) and a folder for input
// files, over the hub fixture's local store.
class ImportDialogTest : public HubFixture
{
protected:
    void SetUp() override;

    // A small shot survey: SHOTS shots of CHANNELS channels.
    QString writeSegy(const QString &name, int shots = 2, int channels = 3) const;
    QString writeInput(const QString &name, const QByteArray &contents) const;
    // A remap template at the top level of the store holding the text.
    HubObject *createTemplate(const QString &name, const QString &data);
    HubObject *createStandardTemplate(const QString &name);
    static QSettings settings();
    // Runs events until the condition holds; false when it never did.
    static bool waitUntil(const std::function<bool()> &condition);

    // The user settings of this process alone: tests run in parallel processes.
    QTemporaryDir settingsFolder;
    QTemporaryDir input;
    HubObject *project = nullptr;
    int projectId = -1;
    FilePrompter files;
};

#endif // IMPORTDIALOGFIXTURE_H
