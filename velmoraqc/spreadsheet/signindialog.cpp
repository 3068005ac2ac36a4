/*
 * Checks a login and password with the project-database server and, once accepted, leaves them in
 * the network client. A change in either field tests both against their validators and enables the
 * Sign In button only if both pass; a click then sends the request and closes the dialog on a
 * "yes". What is remembered is split: the login and the save flag go to a settings file, the
 * password to the keyring. Loading happens in the constructor, saving in the destructor.
 */
#include "signindialog.h"
#include "signindialogform.h"

#include <dbnetworkclient.h>
#include <dburlquery.h>
#include <guinamespace.h>
#include <passwordkeyring.h>
#include <prompter.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>

namespace {

// A login is also a folder level of every object path, so it may not start with a dot.
const char *const loginPattern = "([A-Za-z0-9_][A-Za-z0-9_\\.]*"
                                 "|[A-Za-z0-9_][A-Za-z0-9_\\.]*@[A-Za-z0-9]+\\.[a-z]+)";
// At least six letters or digits: "abc12" is still incomplete, "abc123" passes.
const char *const passwordPattern = "[A-Za-z0-9]{6}[A-Za-z0-9]*";
const int loginLength = 32;
const int passwordLength = 24;

// The caller owns the returned object; both callers hold it in a QScopedPointer.
QSettings *loginSettings()
{
    return new QSettings(QSettings::IniFormat, QSettings::UserScope,
                         GuiNameSpace::organizationName(), GuiNameSpace::loginSettingsFileName());
}

void installValidator(QLineEdit *field, const char *pattern, QObject *owner)
{
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), owner));
}

// FIELD must already have its validator. A half-typed text is Intermediate, not Acceptable, so it
// counts as incomplete.
bool isComplete(const QLineEdit *field)
{
    QString text = field->text();
    int position = 0;
    return field->validator()->validate(text, position) == QValidator::Acceptable;
}

} // namespace

SignInDialog::SignInDialog(QWidget *parent)
    : QDialog(parent)
    , m_form(new SignInDialogForm)
{
    m_form->setupUi(this);
    m_form->pLineEditLogin->setMaxLength(loginLength);
    installValidator(m_form->pLineEditLogin, loginPattern, this);
    connect(m_form->pLineEditLogin, &QLineEdit::textChanged, this,
            &SignInDialog::lineEditLoginTextChanged);
    m_form->pLineEditPassword->setMaxLength(passwordLength);
    m_form->pLineEditPassword->setEchoMode(QLineEdit::Password);
    installValidator(m_form->pLineEditPassword, passwordPattern, this);
    connect(m_form->pLineEditPassword, &QLineEdit::textChanged, this,
            &SignInDialog::lineEditPasswordTextChanged);
    connect(m_form->pPushButtonSignIn, &QPushButton::clicked, this,
            &SignInDialog::pushButtonSignInClicked);
    // Comes after the connections, so that filling in the saved texts also updates the Sign In
    // button.
    loadLoginSettings();
}

SignInDialog::~SignInDialog()
{
    // Saving reads the fields through the form, so it must come before the delete. A cancelled
    // dialog leaves the stored login and password as they were.
    if (result() == QDialog::Accepted)
        saveLoginSettings();
    delete m_form;
}

QString SignInDialog::keyringService()
{
    return QStringLiteral("VelmoraQC");
}

// The same login may have different passwords on different servers.
QString SignInDialog::keyringKey(const QString &login)
{
    const QScopedPointer<QSettings> settings(
        new QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VelmoraQC"),
                      QStringLiteral("VelmoraQC-3.1")));
    // Login "user1" with host "hostA" and port "5000" gives "user1@hostA:5000", so a changed host
    // or port looks up another entry.
    return QStringLiteral("%1@%2:%3")
        .arg(login, settings->value(QStringLiteral("ServerHost")).toString(),
             settings->value(QStringLiteral("ServerPort")).toString());
}

void SignInDialog::loadLoginSettings()
{
    const QScopedPointer<QSettings> settings(loginSettings());
    const bool save = settings->value(QStringLiteral("SaveLogin"), false).toBool();
    m_form->pCheckBoxSaveLogin->setChecked(save);
    if (!save)
        return;
    const QString login = settings->value(QStringLiteral("Login")).toString();
    m_form->pLineEditLogin->setText(login);
    QString password;
    // Without a keyring entry the login stays filled in and the password is left to be typed.
    if (PasswordKeyring::instance()->read(keyringService(), keyringKey(login), &password))
        m_form->pLineEditPassword->setText(password);
}

void SignInDialog::saveLoginSettings()
{
    const bool save = m_form->pCheckBoxSaveLogin->isChecked();
    const QString login = m_form->pLineEditLogin->text();
    {
        // The block ends the settings object, which writes out its changes, before the keyring is
        // used.
        const QScopedPointer<QSettings> settings(loginSettings());
        settings->setValue(QStringLiteral("SaveLogin"), save);
        if (save)
            settings->setValue(QStringLiteral("Login"), login);
    }
    // With saving off, the entry of this login is removed. An older login may stay in the settings
    // file, but it is not read while the flag is off.
    PasswordKeyring *keyring = PasswordKeyring::instance();
    if (save)
        keyring->write(keyringService(), keyringKey(login), m_form->pLineEditPassword->text());
    else
        keyring->remove(keyringService(), keyringKey(login));
}

void SignInDialog::updateSignInButton()
{
    m_form->pPushButtonSignIn->setEnabled(isComplete(m_form->pLineEditLogin)
                                          && isComplete(m_form->pLineEditPassword));
}

void SignInDialog::lineEditLoginTextChanged(const QString &)
{
    updateSignInButton();
}

void SignInDialog::lineEditPasswordTextChanged(const QString &)
{
    updateSignInButton();
}

void SignInDialog::pushButtonSignInClicked()
{
    const QString login = m_form->pLineEditLogin->text();
    const QString password = m_form->pLineEditPassword->text();
    QUrl request;
    DBUrlQuery::addItem(request, QStringLiteral("query"), "signIn");
    DBUrlQuery::addItem(request, QStringLiteral("login"), login);
    DBUrlQuery::addItem(request, QStringLiteral("password"), password);
    DBNetworkClient *client = DBNetworkClient::instance();
    const QUrl reply = client->execute(request, true, 30000, 5000);
    // Any result but "yes" keeps the dialog open with its texts. An empty reply is shown as an
    // unreachable server with the client's last error, other replies as a wrong login or password.
    if (DBUrlQuery::itemValue(reply, QStringLiteral("result")) != QLatin1String("yes")) {
        const QString text = reply.isEmpty()
            ? tr("Cannot reach the project-database server: %1").arg(client->lastError())
            : tr("Please, enter valid login, password");
        Prompter::instance()->choose(this, QMessageBox::Warning, tr("Error"), text, { tr("OK") });
        return;
    }
    client->setLogin(login);
    client->setPassword(password);
    accept();
}
