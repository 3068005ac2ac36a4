/*
 * Checks the single-instance guard at two levels. Two tests use guard objects inside this process,
 * with the runtime folder redirected to a temporary one. The last starts the real program as child
 * processes that share one runtime folder, and reads the guard's lock file to learn which process
 * holds it. Each start is given its settings and folders through the child's environment, so the
 * order of starts and kills is what decides who gets the lock.
 */
#include <singleinstanceguard.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Points the guard's runtime folder at a temporary one for the test's lifetime.
class RuntimeFolder
{
public:
    // Tests declare this before their guards, so the folder is set before a guard is built and
    // restored after the last one is gone.
    RuntimeFolder()
        : m_saved(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", m_saved); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

TEST(SingleInstanceGuard, SecondGuardOfTheSameUserWaitsForTheFirstToGo)
{
    RuntimeFolder runtime;
    // Held by pointer so that the test can destroy it halfway and free the lock.
    QScopedPointer<SingleInstanceGuard> first(new SingleInstanceGuard(QStringLiteral("entrytest")));
    SingleInstanceGuard second(QStringLiteral("entrytest"));
    ASSERT_TRUE(first->tryAcquire());
    // Asking again while holding the lock succeeds and does not count as a second instance.
    EXPECT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->lockFilePath().startsWith(runtime.path()));
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());

    // The holder also listens on a local socket under its name, so a plain connection must get
    // through.
    QLocalSocket socket;
    socket.connectToServer(first->name());
    EXPECT_TRUE(socket.waitForConnected(2000)) << qPrintable(socket.errorString());
    socket.abort();

    first.reset();
    EXPECT_TRUE(second.tryAcquire());
    EXPECT_TRUE(second.isHeld());
}

TEST(SingleInstanceGuard, NamesDifferByKeyAndCarryTheUser)
{
    RuntimeFolder runtime;
    SingleInstanceGuard a(QStringLiteral("one"));
    SingleInstanceGuard b(QStringLiteral("two"));
    EXPECT_NE(a.name(), b.name());
    // Different keys do not exclude each other, even in one process.
    EXPECT_TRUE(a.tryAcquire());
    EXPECT_TRUE(b.tryAcquire());
}

// The real program, each start with a settings folder of its own and the shared runtime folder.
class ProgramStarts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid() && m_runtime.isValid());
        // A port where nothing answers: the program stays in its sign-in dialog.
        QTcpServer probe;
        // With no port given, the system picks a free one. The probe closes when SetUp returns,
        // which leaves that port without a listener.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        m_port = probe.serverPort();
    }

    QString configFolder(const QString &name) const { return m_home.filePath(name); }

    void start(QProcess &process, const QString &config)
    {
        QDir().mkpath(config + QStringLiteral("/VelmoraQC"));
        QFile ini(config + QStringLiteral("/VelmoraQC/VelmoraQC-3.1.ini"));
        // An existing file is kept, so the third start below runs on the settings written for the
        // first.
        if (!ini.exists() && ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[General]\nServerHost=127.0.0.1\nServerPort=%1\n")
                          .arg(m_port)
                          .toLatin1());
        ini.close();
        // The system's environment is the base, because the program may need its other variables;
        // the entries set here send its files to the temporary folders and let it run without a
        // display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(VELMORAQC_PROGRAM), QStringList());
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // The process id written in the guard's lock file, 0 while there is none.
    qint64 lockHolder() const
    {
        const QStringList locks =
            QDir(m_runtime.path())
                .entryList({ QStringLiteral("velmoraqc-*.lock") }, QDir::Files | QDir::Hidden);
        if (locks.isEmpty())
            return 0;
        // The runtime folder belongs to this test alone, so the first match is taken as the
        // guard's lock.
        QFile file(QDir(m_runtime.path()).filePath(locks.first()));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        // Text that is not a number converts to 0, so a file still empty counts as having no
        // holder.
        return file.readLine().trimmed().toLongLong();
    }

    // A started process has not yet reached its guard, so the lock file is polled every 50 ms, for
    // at most 15 seconds.
    bool waitForHolder(qint64 pid) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            if (lockHolder() == pid)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    static void stop(QProcess &process)
    {
        // The program sits in a dialog and would not end by itself. The wait lets it finish before
        // its QProcess is destroyed.
        process.kill();
        process.waitForFinished(10000);
    }

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    quint16 m_port = 0;
};

TEST_F(ProgramStarts, SecondStartEndsAtOnceAndAKilledHoldersLockIsTakenOver)
{
    QProcess first;
    start(first, configFolder(QStringLiteral("first")));
    // Without this wait the two starts would race, and the second might win the lock.
    ASSERT_TRUE(waitForHolder(first.processId()));

    QProcess second;
    const QString secondConfig = configFolder(QStringLiteral("second"));
    QElapsedTimer clock;
    clock.start();
    start(second, secondConfig);
    // The wait is longer than the limit checked next, so a slow exit is reported as slow and not
    // as a hang.
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Only the client settings the test itself wrote: the second start read and wrote nothing.
    EXPECT_FALSE(QDir(secondConfig + QStringLiteral("/Velmora")).exists());
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill(); // SIGKILL: the lock file stays behind
    // The file left behind still names the first process, so that process has to be gone before
    // the third start finds it.
    first.waitForFinished(10000);
    QProcess third;
    start(third, configFolder(QStringLiteral("first")));
    // Waits for the new process id in particular, since the old file already holds a number.
    EXPECT_TRUE(waitForHolder(third.processId()));
    EXPECT_EQ(third.state(), QProcess::Running);
    stop(third);
}

} // namespace
