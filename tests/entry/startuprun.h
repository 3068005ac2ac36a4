#ifndef STARTUPRUN_H
#define STARTUPRUN_H

#include "dbserverfixture.h"
#include "entryfixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

class QAction;
class SignInDialog;
class SSTable;

// Removes and deletes every translator the start-up installed.
void removeTranslators();

// Runs the program's start-up against a server of its own, with a temporary home folder; the
// sign-in dialog and the main window are driven from timers.
class StartupRun : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Calls the action once for the sign-in dialog and once for the shown main window.
    int run(const std::function<void(SignInDialog *)> &signIn,
            const std::function<void(SSTable *)> &mainWindow);
    static void acceptWithServerAccount(SignInDialog *dialog);

    QVariant programSetting(const QString &key) const;
    void setProgramSetting(const QString &key, const QVariant &value);
    QString homeData() const;

    EntryEnvironment m_environment;
    QTemporaryDir m_home;
    DBServerFixture m_server;
    QTimer m_timer;
    QByteArray m_savedHome;
};

// Calls the action once, when a modal dialog of the class is up.
template<typename Dialog> void whenModal(const std::function<void(Dialog *)> &action)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

// The main window's action of that text.
QAction *windowAction(const QString &text);
// Runs events until done, for at most half a minute; whether done.
bool processUntil(const std::function<bool()> &done);

#endif // STARTUPRUN_H
