#ifndef DBSERVERACCOUNTS_H
#define DBSERVERACCOUNTS_H

#include <QObject>
#include <QSqlDatabase>
#include <QThreadPool>

#include <functional>

// The server's accounts: a salted PBKDF2-HMAC-SHA256 key per login in "accounts.sqlite".
// Rows are read on the caller's thread; the slow key derivation runs on a private pool.
class DBServerAccounts : public QObject
{
    Q_OBJECT

public:
    static const int iterations = 100000;

    explicit DBServerAccounts(const QString &fileName, QObject *parent = nullptr);
    ~DBServerAccounts() override;

    bool open();
    QString lastError() const;
    // Adds a login; false when the login or password breaks its rule or the login exists.
    bool addUser(const QString &login, const QString &password);
    // Calls back on this object's thread with the verdict. An unknown login costs the same
    // derivation as a known one and gets the same answer as a wrong password.
    void verify(const QString &login, const QString &password, std::function<void(bool)> done);
    // Waits for derivations still running.
    void finish();

private:
    QString m_connectionName;
    QString m_fileName;
    QString m_lastError;
    QThreadPool m_pool;
};

#endif // DBSERVERACCOUNTS_H
