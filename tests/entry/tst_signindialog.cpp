/*
 * Drives the sign-in dialog through its own widgets and checks what it accepts and what it leaves
 * behind. The first tests need only an EntryEnvironment: they look at the fresh form, then type
 * key by key to see which characters stay and when the button turns on. The fixture tests start a
 * local server, point the shared DBNetworkClient at it and press the button, then compare the
 * dialog's result, the recorded boxes, the settings file and the keyring entries. Some build
 * another dialog afterwards to see which stored values come back into the form.
 */
#include "dbserverfixture.h"
#include "entryfixture.h"

#include <dbnetworkclient.h>
#include <signindialog.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The lookup goes by object name and widget class, so a field renamed in the form, or changed to
// another class, gives a null pointer here.
QLineEdit *loginField(SignInDialog &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("pLineEditLogin"));
}

QLineEdit *passwordField(SignInDialog &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("pLineEditPassword"));
}

QPushButton *signInButton(SignInDialog &dialog)
{
    return dialog.findChild<QPushButton *>(QStringLiteral("pPushButtonSignIn"));
}

QCheckBox *saveBox(SignInDialog &dialog)
{
    return dialog.findChild<QCheckBox *>(QStringLiteral("pCheckBoxSaveLogin"));
}

// Types into the field key by key, so the validator refuses what cannot lead to a match.
void type(QLineEdit *field, const QString &text)
{
    // The field may still hold the previous row's text, and keyClicks() would add to it.
    field->clear();
    QTest::keyClicks(field, text);
}

TEST(SignInDialog, FirstStartForm)
{
    EntryEnvironment environment;
    SignInDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(391, 364));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sign In - Velmora QC"));
    ASSERT_TRUE(loginField(dialog) && passwordField(dialog) && saveBox(dialog));
    EXPECT_EQ(loginField(dialog)->maxLength(), 32);
    EXPECT_EQ(passwordField(dialog)->maxLength(), 24);
    EXPECT_EQ(passwordField(dialog)->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(saveBox(dialog)->isChecked());
    EXPECT_TRUE(loginField(dialog)->text().isEmpty());
    EXPECT_FALSE(signInButton(dialog)->isEnabled());
    // Tab must lead from the login straight to the password.
    EXPECT_EQ(loginField(dialog)->nextInFocusChain(), passwordField(dialog));
}

// The typed text goes in as single key presses, and shown is what is left once the refused keys
// have dropped out. The flag complete is the button state expected while the other field holds a
// valid value.
struct TypingCase
{
    const char *typed;
    const char *shown;
    bool complete;
};

// Each row types a login beside a valid password: what the field keeps, and the button state.
const TypingCase loginCases[] = {
    { "user_1.name", "user_1.name", true },
    { "ann@host.ru", "ann@host.ru", true },
    { "ann@host", "ann@host", false },
    { "ann@ho-st.ru", "ann@host.ru", true },
    { "ann@host.ru.x", "ann@host.rux", true },
    { "ann@host.Ru", "ann@host.u", true },
    { "ann!", "ann", true },
    { ".", "", false },
    { "..", "", false },
    { ".x", "x", true },
    { "abcdefghijklmnopqrstuvwxyz0123456", "abcdefghijklmnopqrstuvwxyz012345", true },
};

// Five characters leave the button off and six turn it on. A dash or underscore is dropped without
// stopping the keys after it, and the 26 letters of the last row end at 24, the field's maxLength.
const TypingCase passwordCases[] = {
    { "abc12", "abc12", false },
    { "abc123", "abc123", true },
    { "abc1234567", "abc1234567", true },
    { "abc-123", "abc123", true },
    { "pass_word1", "password1", true },
    { "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx", true },
};

TEST(SignInDialog, LoginValidatorAndButtonRule)
{
    EntryEnvironment environment;
    SignInDialog dialog;
    // With a valid password in place first, the button depends on the login alone in every row.
    type(passwordField(dialog), QStringLiteral("secret1"));
    for (const TypingCase &row : loginCases) {
        type(loginField(dialog), QString::fromUtf8(row.typed));
        EXPECT_EQ(loginField(dialog)->text(), QString::fromUtf8(row.shown)) << row.typed;
        EXPECT_EQ(signInButton(dialog)->isEnabled(), row.complete) << row.typed;
    }
}

TEST(SignInDialog, PasswordValidatorAndButtonRule)
{
    EntryEnvironment environment;
    SignInDialog dialog;
    type(loginField(dialog), QStringLiteral("ann"));
    for (const TypingCase &row : passwordCases) {
        type(passwordField(dialog), QString::fromUtf8(row.typed));
        EXPECT_EQ(passwordField(dialog)->text(), QString::fromUtf8(row.shown)) << row.typed;
        EXPECT_EQ(signInButton(dialog)->isEnabled(), row.complete) << row.typed;
    }
    // The password field still holds the last row's valid text, so the disabled button can only
    // come from the login: "ann@host" may be typed but is not complete.
    type(loginField(dialog), QStringLiteral("ann@host"));
    EXPECT_FALSE(signInButton(dialog)->isEnabled());
}

// Captures every debug, warning and info message while it lives.
class MessageCapture
{
public:
    // The replaced handler is kept so that the destructor can put it back. Handler and text are
    // shared by the whole process, so only one capture may live at a time: a second would clear
    // the first one's text.
    MessageCapture()
    {
        s_text.clear(), m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }
    static QString text() { return s_text; }

private:
    // Qt takes a plain function pointer, so this has to be static, and the text with it. Messages
    // are not passed on to the previous handler.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        s_text += message + QLatin1Char('\n');
    }
    QtMessageHandler m_previous;
    static QString s_text;
};
QString MessageCapture::s_text;

// Gives each test a running server and a connected client. Members are destroyed in reverse order,
// so the server goes before the environment.
class SignInAgainstServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The port is read only after the server has started. A fatal failure in SetUp makes
        // googletest skip the test body, so no test runs without its server.
        ASSERT_TRUE(m_server.start()) << qPrintable(m_server.error());
        client()->setServer(QStringLiteral("127.0.0.1"), m_server.port());
        ASSERT_TRUE(client()->start(true)) << qPrintable(client()->lastError());
    }
    // The client is a singleton; deleting it keeps one test's login and password out of the next.
    void TearDown() override { DBNetworkClient::deleteInstance(); }

    static DBNetworkClient *client() { return DBNetworkClient::instance(); }

    // Fills the form and presses "Sign In".
    static void signIn(SignInDialog &dialog, const QString &login, const QString &password,
                       bool save)
    {
        type(loginField(dialog), login);
        type(passwordField(dialog), password);
        saveBox(dialog)->setChecked(save);
        // A disabled button ignores click(), so a form the validators hold back would otherwise
        // look like a refused sign-in. A failed assertion leaves only this helper, and the calling
        // test goes on to its own checks.
        ASSERT_TRUE(signInButton(dialog)->isEnabled());
        signInButton(dialog)->click();
    }

    // A missing key gives an invalid QVariant, which lets the tests tell an absent password from
    // an empty one.
    QVariant loginSetting(const QString &key) const
    {
        QSettings settings(m_environment.loginSettingsFile(), QSettings::IniFormat);
        return settings.value(key);
    }

    EntryEnvironment m_environment;
    DBServerFixture m_server;
};

TEST_F(SignInAgainstServer, SavedLoginAndPasswordComeBackThroughTheKeyring)
{
    const QString login = QLatin1String(DBServerFixture::login);
    const QString password = QLatin1String(DBServerFixture::password);
    {
        SignInDialog dialog;
        signIn(dialog, login, password, true);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
        EXPECT_EQ(client()->login(), login);
        EXPECT_EQ(client()->password(), password);
    }
    EXPECT_TRUE(loginSetting(QStringLiteral("SaveLogin")).toBool());
    EXPECT_EQ(loginSetting(QStringLiteral("Login")).toString(), login);
    EXPECT_FALSE(loginSetting(QStringLiteral("Password")).isValid());
    QFile file(m_environment.loginSettingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The key check above covers one name only; searching the raw bytes finds the plain password
    // under any key.
    EXPECT_FALSE(file.readAll().contains(DBServerFixture::password));
    EXPECT_EQ(m_environment.keyring.entries.value(SignInDialog::keyringService() + QLatin1Char('/')
                                                  + SignInDialog::keyringKey(login)),
              password);

    // The login can come from the settings file, but the password has only the keyring to come
    // from. The button must be on without a key being pressed.
    SignInDialog next;
    EXPECT_TRUE(saveBox(next)->isChecked());
    EXPECT_EQ(loginField(next)->text(), login);
    EXPECT_EQ(passwordField(next)->text(), password);
    EXPECT_TRUE(signInButton(next)->isEnabled());
}

TEST_F(SignInAgainstServer, UncheckedSaveLoginDeletesTheKeyringEntryAndKeepsTheLoginKey)
{
    const QString login = QLatin1String(DBServerFixture::login);
    const QString password = QLatin1String(DBServerFixture::password);
    {
        SignInDialog dialog;
        signIn(dialog, login, password, true);
    }
    {
        SignInDialog dialog;
        // The form is already filled from the first sign-in, so the box is the only thing that
        // changes.
        saveBox(dialog)->setChecked(false);
        signInButton(dialog)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(loginSetting(QStringLiteral("SaveLogin")).toBool());
    EXPECT_EQ(loginSetting(QStringLiteral("Login")).toString(), login);
    EXPECT_TRUE(m_environment.keyring.entries.isEmpty());
    SignInDialog next;
    // The Login key is still in the file, so an empty field shows that SaveLogin decides whether
    // it is used.
    EXPECT_TRUE(loginField(next)->text().isEmpty());
    EXPECT_TRUE(passwordField(next)->text().isEmpty());
}

TEST_F(SignInAgainstServer, NoKeyringSavesNoPassword)
{
    m_environment.keyring.available = false;
    const QString login = QLatin1String(DBServerFixture::login);
    {
        SignInDialog dialog;
        signIn(dialog, login, QLatin1String(DBServerFixture::password), true);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(loginSetting(QStringLiteral("Password")).isValid());
    // Switched on again before the next dialog, so that its empty password field means nothing was
    // stored, not that nothing could be read.
    m_environment.keyring.available = true;
    EXPECT_TRUE(m_environment.keyring.entries.isEmpty());
    SignInDialog next;
    EXPECT_EQ(loginField(next)->text(), login);
    EXPECT_TRUE(passwordField(next)->text().isEmpty());
    EXPECT_FALSE(signInButton(next)->isEnabled());
}

TEST_F(SignInAgainstServer, RefusalKeepsTheDialogAndTheClientAsTheyWere)
{
    // A login that differs from the one typed below, so a refused attempt that changed the client
    // would show.
    client()->setLogin(QStringLiteral("before"));
    MessageCapture capture;
    {
        SignInDialog dialog;
        signIn(dialog, QLatin1String(DBServerFixture::login), QStringLiteral("wrong1234"), true);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
        EXPECT_EQ(m_environment.prompter.boxes[0].title, QStringLiteral("Error"));
        EXPECT_EQ(m_environment.prompter.boxes[0].text,
                  QStringLiteral("Please, enter valid login, password"));
        EXPECT_EQ(passwordField(dialog)->text(), QStringLiteral("wrong1234"));
        EXPECT_EQ(client()->login(), QStringLiteral("before"));
        dialog.reject();
    }
    // A rejected dialog writes nothing, whatever was tried before.
    EXPECT_FALSE(QFile::exists(m_environment.loginSettingsFile()));
    EXPECT_TRUE(m_environment.keyring.entries.isEmpty());
    {
        // A successful sign-in follows while the capture still runs, so the last checks cover the
        // right password as well as the wrong one.
        SignInDialog dialog;
        signIn(dialog, QLatin1String(DBServerFixture::login),
               QLatin1String(DBServerFixture::password), false);
    }
    EXPECT_FALSE(capture.text().contains(QStringLiteral("wrong1234")));
    EXPECT_FALSE(capture.text().contains(QLatin1String(DBServerFixture::password)));
}

TEST_F(SignInAgainstServer, StoppedServerGivesTheConnectionMessage)
{
    // The client connected in SetUp, so the server disappears from under an existing connection.
    m_server.kill();
    SignInDialog dialog;
    signIn(dialog, QLatin1String(DBServerFixture::login), QLatin1String(DBServerFixture::password),
           false);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_TRUE(m_environment.prompter.boxes[0].text.startsWith(
        QStringLiteral("Cannot reach the project-database server: ")))
        << qPrintable(m_environment.prompter.boxes[0].text);
    // The fixed prefix is 42 characters long, so more than 45 means that a reason of at least four
    // characters follows it.
    EXPECT_GT(m_environment.prompter.boxes[0].text.size(), 45);
}

} // namespace
