/*
 * Runs the program's start-up inside the test process and drives it from a repeating timer, whose
 * ticks look for the sign-in dialog and the main window while SSStartup::run() has not yet
 * returned. The temporary home folder and the server are set up once per test and serve each run
 * in it.
 */
#include "startuprun.h"

#include <dbnetworkclient.h>
#include <signindialog.h>
#include <ssstartup.h>
#include <sstable.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

void removeTranslators()
{
    // findChildren() returns a list of its own, so deleting a translator does not disturb the
    // loop.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void StartupRun::SetUp()
{
    m_savedHome = qgetenv("HOME");
    qputenv("HOME", m_home.path().toLocal8Bit());
    ASSERT_TRUE(m_server.start()) << qPrintable(m_server.error());
}

void StartupRun::TearDown()
{
    m_timer.stop();
    qputenv("HOME", m_savedHome);
    removeTranslators();
}

int StartupRun::run(const std::function<void(SignInDialog *)> &signIn,
                    const std::function<void(SSTable *)> &mainWindow)
{
    // Each run ends by deleting the client: the next one is told the server again.
    DBNetworkClient::instance()->setServer(QStringLiteral("127.0.0.1"), m_server.port());
    bool signedIn = false;
    bool windowSeen = false;
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<SignInDialog *>(QApplication::activeModalWidget());
        // A dialog still open after the first call no longer matches here, so later ticks go on to
        // look for the main window.
        if (dialog && !signedIn) {
            signedIn = true;
            signIn(dialog);
        } else if (SSTable::exists() && SSTable::instance()->isVisible() && !windowSeen) {
            windowSeen = true;
            mainWindow(SSTable::instance());
        }
    });
    m_timer.start();
    const int code = SSStartup::run();
    m_timer.stop();
    // The slot refers to this call's local flags and callbacks, so it must be disconnected before
    // they go, or the next run would tick into dead references.
    m_timer.disconnect();
    return code;
}

void StartupRun::acceptWithServerAccount(SignInDialog *dialog)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditLogin"))
        ->setText(QLatin1String(DBServerFixture::login));
    dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditPassword"))
        ->setText(QLatin1String(DBServerFixture::password));
    dialog->findChild<QCheckBox *>(QStringLiteral("pCheckBoxSaveLogin"))->setChecked(true);
    dialog->findChild<QPushButton *>(QStringLiteral("pPushButtonSignIn"))->click();
}

QVariant StartupRun::programSetting(const QString &key) const
{
    return QSettings(m_environment.programSettingsFile(), QSettings::IniFormat).value(key);
}

void StartupRun::setProgramSetting(const QString &key, const QVariant &value)
{
    // The temporary QSettings writes the value out when it is destroyed at the end of this
    // statement.
    QSettings(m_environment.programSettingsFile(), QSettings::IniFormat).setValue(key, value);
}

QString StartupRun::homeData() const
{
    return QDir::toNativeSeparators(m_home.filePath(QStringLiteral("data")));
}

QAction *windowAction(const QString &text)
{
    for (QAction *action : SSTable::instance()->findChildren<QAction *>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// done() is asked once more after the loop, so it must bear repeated calls; a condition met by the
// last batch of events still counts.
bool processUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
