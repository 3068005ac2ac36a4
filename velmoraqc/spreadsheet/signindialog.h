#ifndef SIGNINDIALOG_H
#define SIGNINDIALOG_H

#include <QDialog>

class SignInDialogForm;

// Signs the user in on the project-database server before anything touches the database. An
// accepted dialog has handed the login and password to the network client; its destructor keeps
// the login for the next start and the password in the system keyring when "Save login" is on.
class SignInDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SignInDialog(QWidget *parent = nullptr);
    ~SignInDialog() override;

    // The keyring entry of a saved password.
    static QString keyringService();
    static QString keyringKey(const QString &login);

    void loadLoginSettings();
    void saveLoginSettings();
    void updateSignInButton();

private slots:
    void lineEditLoginTextChanged(const QString &text);
    void lineEditPasswordTextChanged(const QString &text);
    void pushButtonSignInClicked();

private:
    SignInDialogForm *m_form;
};

#endif // SIGNINDIALOG_H
