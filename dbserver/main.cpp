// velmoraqc-dbserver: the project-database server of VelmoraQC.
#include "dbserver.h"
#include "dbserveraccounts.h"

#include <dbmanagerimplementation.h>
#include <transportcipher.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// UsageError also covers bad settings and a refused new login; DataError covers the folder, its
// lock, the accounts and the signal set-up.
enum ExitCode { Success = 0, UsageError = 1, DataError = 2, ListenError = 3 };

// The handler writes to end 0 and the event loop watches end 1. It is global because a signal
// handler gets no context argument.
int signalPipe[2] = { -1, -1 };

// Runs in signal context, where few calls are allowed; write() is one of them, while Qt calls are
// not. The byte's value carries no meaning, its arrival does.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

// Returns the code it was given, so that a caller can report and leave in one statement. Messages
// go to stderr, which keeps stdout for the help and the "listening on" line.
int fail(int code, const QString &message)
{
    std::fprintf(stderr, "velmoraqc-dbserver: %s\n", qPrintable(message));
    return code;
}

// One line from standard input, without echo when it is a terminal.
QString readPassword()
{
    termios saved {};
    // With piped input this is false: no prompt is printed and no terminal setting is touched.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::fprintf(stderr, "Password: ");
        termios silent = saved;
        // Clears the echo flag alone, so erasing and line editing still work while typing.
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    // The terminal keeps its settings after the program ends, so echo has to be put back here. The
    // newline stands in for the Enter that was not echoed.
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    }
    return line;
}

bool prepareDataFolder(const QString &path)
{
    // mkpath() also succeeds for a folder that exists, so this runs at each start. The owner-only
    // permissions on the outer folder cover "projects" too, which lies inside it.
    QDir dir;
    if (!dir.mkpath(path) || !dir.mkpath(QDir(path).filePath(QStringLiteral("projects"))))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString settingsFile(const QString &dataPath)
{
    return QDir(dataPath).filePath(QStringLiteral("dbserver.ini"));
}

// The key shared with the clients: "TransportKey" of "dbserver.ini", written with its default.
bool readKey(const QString &dataPath, QString *error)
{
    QSettings settings(settingsFile(dataPath), QSettings::IniFormat);
    if (!settings.contains(QStringLiteral("TransportKey")))
        settings.setValue(QStringLiteral("TransportKey"), TransportCipher::defaultKeyText());
    quint64 key = 0;
    // A malformed key stops the start instead of being replaced by the default, so a typing error
    // in the file is reported.
    if (!TransportCipher::parseKey(settings.value(QStringLiteral("TransportKey")).toString(),
                                   &key)) {
        *error = QStringLiteral("the setting \"TransportKey\" of %1 is not 16 hexadecimal digits")
                     .arg(settings.fileName());
        return false;
    }
    // main() calls this before the server listens, so the key is in place for the first request.
    TransportCipher::setTransportKey(key);
    return true;
}

// "UnsentReplyTimeout" of "dbserver.ini": the seconds a client may leave too many replies
// untaken before it is dropped; in milliseconds, the server's default without the setting.
bool readUnsentReplyTimeout(const QString &dataPath, int *timeout, QString *error)
{
    const QSettings settings(settingsFile(dataPath), QSettings::IniFormat);
    const QString key = QStringLiteral("UnsentReplyTimeout");
    *timeout = DBServer::defaultUnsentReplyTimeout;
    if (!settings.contains(key))
        return true;
    bool ok = false;
    const double seconds = settings.value(key).toDouble(&ok);
    // The upper limit of 86400 s also keeps the product below, 86400000 ms, within an int. A
    // setting of 2.5 gives 2500 ms.
    if (!ok || seconds <= 0 || seconds > 24 * 3600) {
        *error = QStringLiteral("the setting \"%1\" of %2 is not a number of seconds")
                     .arg(key, settings.fileName());
        return false;
    }
    *timeout = int(seconds * 1000);
    return true;
}

// Runs without the folder's lock, so a login can be added while a server is using the same folder.
int addUser(const QString &dataPath, const QString &login)
{
    DBServerAccounts accounts(QDir(dataPath).filePath(QStringLiteral("accounts.sqlite")));
    if (!accounts.open())
        return fail(DataError, accounts.lastError());
    // The database is opened first, so a failure there shows before the user is asked for a
    // password. The password is read before the login is checked, as it is an argument of that
    // call.
    if (!accounts.addUser(login, readPassword()))
        return fail(UsageError, accounts.lastError());
    std::fprintf(stderr, "velmoraqc-dbserver: added the login %s\n", qPrintable(login));
    return Success;
}

} // namespace

// Checks the whole command line before touching the disk, then prepares the folder. After that it
// either adds a login and ends, or reads the settings, takes the lock, opens the accounts, listens
// and runs the event loop.
int main(int argc, char **argv)
{
    // Every write stamps a local time. Without TZ the C library looks at /etc/localtime again
    // for each one; naming the same file loads it once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    // Both names must be set before the default data folder is looked up, as AppDataLocation is
    // built from them.
    QCoreApplication::setOrganizationName(QStringLiteral("VelmoraQC"));
    QCoreApplication::setApplicationName(QStringLiteral("velmoraqc-dbserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The project-database server of VelmoraQC."));
    const QCommandLineOption helpOption({ QStringLiteral("h"), QStringLiteral("help") },
                                        QStringLiteral("Shows this help."));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("The data folder."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption listenOption(QStringLiteral("listen"),
                                          QStringLiteral("The address to listen on (127.0.0.1)."),
                                          QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("The port (1122; 0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("1122"));
    const QCommandLineOption addUserOption(
        QStringLiteral("add-user"),
        QStringLiteral("Adds a login; its password is read from standard input."),
        QStringLiteral("NAME"));
    parser.addOptions({ helpOption, dataOption, listenOption, portOption, addUserOption });
    // parse() leaves errors to this code, whereas process() would exit by itself with its own code
    // and output.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(UsageError, parser.errorText() + QLatin1Char('\n') + parser.helpText());
    // Tested ahead of the other values, so help is shown even beside an invalid port.
    if (parser.isSet(helpOption)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return Success;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(
            UsageError,
            QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk, 10);
    if (!portOk || port < 0 || port > 65535)
        return fail(UsageError, QStringLiteral("invalid port %1").arg(parser.value(portOption)));
    // Takes a numeric address only; a host name such as "localhost" is not looked up and gives a
    // null address.
    const QHostAddress address(parser.value(listenOption));
    if (address.isNull())
        return fail(UsageError,
                    QStringLiteral("invalid address %1").arg(parser.value(listenOption)));
    const QString dataPath = parser.isSet(dataOption)
        ? QDir(parser.value(dataOption)).absolutePath()
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + QStringLiteral("/server");

    if (!prepareDataFolder(dataPath))
        return fail(DataError, QStringLiteral("cannot use the data folder %1").arg(dataPath));
    if (parser.isSet(addUserOption))
        return addUser(dataPath, parser.value(addUserOption));

    QString error;
    int unsentReplyTimeout = 0;
    if (!readKey(dataPath, &error)
        || !readUnsentReplyTimeout(dataPath, &unsentReplyTimeout, &error))
        return fail(UsageError, error);
    // Declared before the accounts and the server, so it is destroyed after them: the folder is
    // released once both are gone. The 0 means that a second server fails at once instead of
    // waiting.
    QLockFile lock(QDir(dataPath).filePath(QStringLiteral("dbserver.lock")));
    if (!lock.tryLock(0))
        return fail(DataError,
                    QStringLiteral("another server uses the data folder %1").arg(dataPath));
    // Must outlive the server, which is given a pointer to it.
    DBServerAccounts accounts(QDir(dataPath).filePath(QStringLiteral("accounts.sqlite")));
    if (!accounts.open())
        return fail(DataError, accounts.lastError());

    DBServer server(dataPath, &accounts);
    server.setUnsentReplyTimeout(unsentReplyTimeout);
    if (!server.listen(address, quint16(port)))
        return fail(ListenError,
                    QStringLiteral("cannot listen on %1:%2: %3")
                        .arg(address.toString())
                        .arg(port)
                        .arg(server.errorString()));
    // Signals only write to a pipe; the event loop ends the server between two requests.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return fail(DataError, QStringLiteral("cannot set up signal handling"));
    QSocketNotifier notifier(signalPipe[1], QSocketNotifier::Read);
    // Runs in the event loop, where Qt calls are allowed. Reading the byte empties the socket,
    // which would otherwise stay readable and activate the notifier again.
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        server.shutdown();
        app.quit();
    });
    struct sigaction action
    {
    };
    // Installed once the socket pair and its notifier exist, so a signal caught here has somewhere
    // to go.
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal are resumed rather than failing with EINTR, where the
    // system supports that.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Prints the port in use, not the one asked for: with --port 0 the system has picked it.
    std::printf("listening on %s:%u\n", qPrintable(server.serverAddress().toString()),
                unsigned(server.serverPort()));
    // Output to a pipe or file is buffered in blocks, so without this a program waiting for the
    // line might not see it while the server runs.
    std::fflush(stdout);
    if (!address.isLoopback())
        std::fprintf(stderr,
                     "velmoraqc-dbserver: warning: listening on %s, which is not a loopback "
                     "address; the traffic is not encrypted\n",
                     qPrintable(address.toString()));

    return app.exec();
}
