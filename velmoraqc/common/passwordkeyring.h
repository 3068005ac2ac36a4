#ifndef PASSWORDKEYRING_H
#define PASSWORDKEYRING_H

#include <QString>

// Secrets kept for the user by the system keyring, never in a settings file. Tests install a
// keyring of their own in place of the system one.
class PasswordKeyring
{
public:
    virtual ~PasswordKeyring();

    // The installed keyring; the system keyring when none was installed.
    static PasswordKeyring *instance();
    // Installs a keyring (not owned); null brings the system one back.
    static void setInstance(PasswordKeyring *keyring);

    // Each call waits a bounded time; false on no keyring, no entry or any keyring error.
    virtual bool read(const QString &service, const QString &key, QString *password) = 0;
    virtual bool write(const QString &service, const QString &key, const QString &password) = 0;
    virtual bool remove(const QString &service, const QString &key) = 0;
};

#endif // PASSWORDKEYRING_H
