/*
 * Keeps logins and their derived password keys in one SQLite table. open() has to succeed before
 * addUser() or verify(), because both look the connection up by name. addUser() derives the key on
 * the calling thread and stores it beside its salt and iteration count. verify() reads those
 * values back, repeats the derivation on the pool and hands the comparison to the callback through
 * the event loop.
 */
#include "dbserveraccounts.h"

#include <dbmanagerimplementation.h>

#include <QDateTime>
#include <QFutureWatcher>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtConcurrent>

namespace {

const int saltSize = 16;
const int keySize = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, keySize);
}

// Compares in time independent of where the keys differ.
bool sameKey(const QByteArray &a, const QByteArray &b)
{
    // Keys of different length differ, and the loop below indexes both arrays by the size of the
    // first.
    if (a.size() != b.size())
        return false;
    // Differing bits pile up here instead of ending the loop: 0x41 against 0x43 leaves 0x02, which
    // later equal bytes cannot clear.
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

DBServerAccounts::DBServerAccounts(const QString &fileName, QObject *parent)
    : QObject(parent)
    , m_connectionName(QStringLiteral("accounts:") + fileName)
    , m_fileName(fileName)
{
    // A single-core machine still gets two threads, so one derivation does not hold up the next.
    m_pool.setMaxThreadCount(qMax(2, QThread::idealThreadCount()));
}

DBServerAccounts::~DBServerAccounts()
{
    // Derivations must end before the pool goes. Their callbacks arrive through the event loop, so
    // those still queued are dropped with the watchers.
    finish();
    // The temporary handle dies with this statement, as removeDatabase() wants no handle left in
    // use. The false keeps the lookup from opening a closed connection.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString DBServerAccounts::lastError() const
{
    return m_lastError;
}

void DBServerAccounts::finish()
{
    m_pool.waitForDone();
}

bool DBServerAccounts::open()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_fileName);
    // Another process may be writing, such as a run with --add-user; wait up to 5 s for its lock.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        m_lastError = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!query.exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS Account (Login TEXT PRIMARY KEY, Salt BLOB, "
                           "Iterations INTEGER, Hash BLOB, CreationTime TEXT)"))) {
        m_lastError = query.lastError().text();
        return false;
    }
    return true;
}

bool DBServerAccounts::addUser(const QString &login, const QString &password)
{
    if (!DBManagerImplementation::isValidLogin(login)) {
        m_lastError = QStringLiteral("The login \"%1\" is not a user name or e-mail address of "
                                     "at most 32 characters, or starts with \".\"")
                          .arg(login);
        return false;
    }
    if (!DBManagerImplementation::isValidPassword(password)) {
        m_lastError = QStringLiteral("The password must have 6 to 24 letters or digits");
        return false;
    }
    QByteArray salt(saltSize, Qt::Uninitialized);
    // Fills the salt as four 32-bit words (16 / 4), so saltSize must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), saltSize / 4);
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    // This lookup gives a readable message; the primary key still refuses a login that another
    // process inserts in between.
    query.prepare(QStringLiteral("SELECT count(*) FROM Account WHERE Login = ?"));
    query.addBindValue(login);
    if (query.exec() && query.next() && query.value(0).toInt() > 0) {
        m_lastError = QStringLiteral("The login \"%1\" exists already").arg(login);
        return false;
    }
    query.prepare(
        QStringLiteral("INSERT INTO Account (Login, Salt, Iterations, Hash, CreationTime) "
                       "VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(login);
    query.addBindValue(salt);
    // Stored per row, so accounts made with another count still verify after the constant changes.
    query.addBindValue(iterations);
    query.addBindValue(derive(password, salt, iterations));
    query.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return false;
    }
    return true;
}

void DBServerAccounts::verify(const QString &login, const QString &password,
                              std::function<void(bool)> done)
{
    QByteArray salt(saltSize, '\0');
    // Stays empty when no row is found, which makes the verdict false whatever key is derived.
    QByteArray expected;
    int rounds = iterations;
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    query.prepare(QStringLiteral("SELECT Salt, Iterations, Hash FROM Account WHERE Login = ?"));
    query.addBindValue(login);
    if (query.exec() && query.next()) {
        salt = query.value(0).toByteArray();
        rounds = query.value(1).toInt();
        expected = query.value(2).toByteArray();
    }
    auto *watcher = new QFutureWatcher<QByteArray>(this);
    // Connected before setFuture() so that a quick result is not missed. The lambda copies what it
    // needs, since this function has returned by then.
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [watcher, expected, done] {
        const QByteArray key = watcher->result();
        watcher->deleteLater();
        done(!expected.isEmpty() && sameKey(key, expected));
    });
    // A NULL or zero count in the row becomes 1, the least PBKDF2 accepts.
    watcher->setFuture(QtConcurrent::run(&m_pool, derive, password, salt, qMax(1, rounds)));
}
