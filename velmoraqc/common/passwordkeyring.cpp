/*
 * Turns the keychain library's asynchronous jobs into blocking calls and picks the keyring that
 * the program talks to. Each operation makes a job, and run() spins a local event loop until the
 * job finishes or the timeout passes. Who deletes the job depends on the outcome: after a success
 * the caller still holds it, after a failure run() has already seen to it.
 */
#include "passwordkeyring.h"

#include <qt5keychain/keychain.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {

// A keyring that does not answer must not hold the program up.
const int keyringTimeout = 5000;

class SystemKeyring : public PasswordKeyring
{
public:
    bool read(const QString &service, const QString &key, QString *password) override
    {
        auto *job = new QKeychain::ReadPasswordJob(service);
        if (!run(job, key))
            return false;
        *password = job->textData();
        job->deleteLater();
        return true;
    }

    bool write(const QString &service, const QString &key, const QString &password) override
    {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setTextData(password);
        return finish(job, run(job, key));
    }

    bool remove(const QString &service, const QString &key) override
    {
        auto *job = new QKeychain::DeletePasswordJob(service);
        return finish(job, run(job, key));
    }

private:
    // Runs the job and waits for it; a job that has not finished in time deletes itself later.
    static bool run(QKeychain::Job *job, const QString &key)
    {
        // The error and the text are read after the finished signal, so the job must not delete
        // itself by then.
        job->setAutoDelete(false);
        job->setKey(key);
        QEventLoop loop;
        bool finished = false;
        QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        QTimer::singleShot(keyringTimeout, &loop, &QEventLoop::quit);
        job->start();
        // A job may finish inside start(). Its quit() then came before the loop ran and has no
        // effect, so exec() would wait out the whole timeout.
        if (!finished)
            loop.exec();
        if (!finished) {
            // The handler refers to locals of this call, so it is cut off before they go; a late
            // finish then only deletes the job.
            QObject::disconnect(job, nullptr, &loop, nullptr);
            QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
            return false;
        }
        if (job->error() != QKeychain::NoError) {
            job->deleteLater();
            return false;
        }
        return true;
    }

    static bool finish(QKeychain::Job *job, bool ok)
    {
        if (ok)
            job->deleteLater();
        return ok;
    }
};

SystemKeyring systemKeyring;
PasswordKeyring *installed = nullptr;

} // namespace

PasswordKeyring::~PasswordKeyring() = default;

PasswordKeyring *PasswordKeyring::instance()
{
    return installed ? installed : &systemKeyring;
}

void PasswordKeyring::setInstance(PasswordKeyring *keyring)
{
    installed = keyring;
}
