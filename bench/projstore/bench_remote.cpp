// The server back end on a loopback server (port 0) against what it cannot avoid: the round
// trips of its requests and the same work on the local back end. Each benchmark runs once,
// prints the ratio and the slowest single call or exchange, and fails above its bound. The
// client's and the server's debug logging are off, as in use: a line per exchange would be
// measured with the store.
#include <dbdataset.h>
#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbmanagerremoteimplementation.h>
#include <dbnetworkclient.h>
#include <dbobject.h>
#include <dburlquery.h>
#include <transportcipher.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <zlib.h>

namespace {

// Compares client calls with an allowance built from bare requests to the same server plus the
// same work on a local store, and the request cipher with plain zlib. Server starts the process,
// signs the shared client in and opens a manager on it; Local is its counterpart in a folder of
// its own. Because the client is a single instance, roundTrips() travels the same connection as
// the measured calls. Times are the best of several tries, and report() turns them into a ratio.
// The cipher benchmark needs neither store.
const int recordCount = 1000;

using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The slowest time is printed for information and does not affect the verdict. Left at 0, it is
// omitted from the line.
void report(benchmark::State &state, const char *name, double measured, double reference,
            double bound, double slowest = 0, const char *slowestWhat = "call")
{
    const double ratio = measured / reference;
    state.counters["ratio"] = ratio;
    state.counters["bound"] = bound;
    std::printf("%s: %.2f ms against %.2f ms, ratio %.2f (bound %.1f)", name, measured * 1000,
                reference * 1000, ratio, bound);
    if (slowest > 0)
        std::printf(", slowest single %s %.2f ms", slowestWhat, slowest * 1000);
    std::printf("\n");
    if (ratio > bound)
        state.SkipWithError("slower than the bound");
}

// No Qt debug output in the client or the server.
const char *const debugOff = "*.debug=false";

// A server process in a temporary folder, with the client signed in.
struct Server
{
    // The order matters: the user is added by a separate run of the program, the server then
    // starts on the same data folder, its output tells the port, and only after the sign-in does
    // the manager open through the client.
    Server()
    {
        // Redirects user settings in INI format to the temporary folder, for QSettings objects
        // created after this call.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
        const QString data = dir.filePath("data");
        QProcess add;
        add.start(DBSERVER_PROGRAM, { "--data", data, "--add-user", "bench" });
        add.write("benchpass1\n");
        // Closing the channel marks the end of the input, so the program does not wait for more.
        add.closeWriteChannel();
        add.waitForFinished(30000);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The rule set in main() reaches this process only; the server gets the same one through
        // its environment.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QLatin1String(debugOff));
        process.setProcessEnvironment(environment);
        // Errors go to a file, which leaves standard output to the line with the port.
        process.setStandardErrorFile(dir.filePath("server.log"));
        process.start(DBSERVER_PROGRAM, { "--data", data, "--port", "0" });
        process.waitForReadyRead(10000);
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        // The port is what follows the last colon: a line ending in ":40123" gives 40123. It has
        // to be read because port 0 lets the system choose.
        const quint16 port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        DBNetworkClient *client = DBNetworkClient::instance();
        client->setServer("127.0.0.1", port);
        client->start(true);
        client->execute(QUrl("?query=signIn&login=bench&password=benchpass1"), true, 30000, 5000);
        client->setLogin("bench");
        client->setPassword("benchpass1");
        manager.setImplementation(new DBManagerRemoteImplementation(&manager));
        manager.setDatabasePath(dir.filePath("files"));
        manager.open();
    }
    ~Server()
    {
        // The client goes while the server still runs. Waiting after the kill lets the process end
        // before the members are destroyed and the folder is removed.
        DBNetworkClient::deleteInstance();
        process.kill();
        process.waitForFinished(10000);
    }
    // Time in seconds of COUNT small requests made one after another, the part of the reference
    // that stands for the network.
    double roundTrips(int count)
    {
        return seconds([count] {
            for (int i = 0; i < count; ++i)
                DBNetworkClient::instance()->execute(QUrl("?query=databaseIsOpen&login=bench"),
                                                     true, 30000, 5000);
        });
    }
    // Declared first and so destroyed last, after the process and the manager that use the folder.
    QTemporaryDir dir;
    QProcess process;
    DBManager manager;
};

// The local share of the references: a store on a fresh file, with one project that receives all
// lines.
struct Local
{
    Local()
    {
        auto *local = new DBManagerLocalImplementation(&manager);
        local->setDatabaseName("local.sqlite");
        manager.setImplementation(local);
        manager.setDatabasePath(dir.path());
        manager.open();
        project = manager.createObject(DBNameSpace::Project, "P", -1)->objectId();
    }
    QTemporaryDir dir;
    DBManager manager;
    int project = -1;
};

void BM_RemoteCreates(benchmark::State &state)
{
    const int batches = 10;
    // 1,000 records in 10 batches make 100 creates per try.
    const int batchSize = recordCount / batches;
    for (auto _ : state) {
        Server server;
        Local local;
        double slowest = 0, measured = 0, reference = 0;
        // Batches of creates alternate with their reference, and each side counts its best of
        // three tries per batch: a burst of load on a shared machine then spoils one try of one
        // batch, not a whole side.
        for (int batch = 0; batch < batches; ++batch) {
            // A start value far above any real time, so the first try always replaces it.
            double bestMeasured = 1e9, bestReference = 1e9;
            for (int round = 0; round < 3; ++round) {
                // Batch 3, round 1 gives "B3R1L", and its lines B3R1L0 to B3R1L99. The server gets
                // a new project per try, but the local lines of all tries share one project, where
                // the prefix keeps their names distinct.
                const QString prefix = QString("B%1R%2L").arg(batch).arg(round);
                const int project =
                    server.manager.createObject(DBNameSpace::Project, prefix, -1)->objectId();
                // The outer time covers the whole batch, the inner one a single call. The slowest
                // call is taken over all tries, including those whose batch time is dropped.
                bestMeasured = std::min(bestMeasured, seconds([&] {
                                            for (int i = 0; i < batchSize; ++i)
                                                slowest = std::max(
                                                    slowest, seconds([&] {
                                                        server.manager.createObject(
                                                            DBNameSpace::Line,
                                                            prefix + QString::number(i), project);
                                                    }));
                                        }));
                // The allowance is three round trips per create, so 300 for a batch, plus the time
                // of the same 100 creates on the local store.
                bestReference =
                    std::min(bestReference, server.roundTrips(3 * batchSize) + seconds([&] {
                                                for (int i = 0; i < batchSize; ++i)
                                                    local.manager.createObject(
                                                        DBNameSpace::Line,
                                                        prefix + QString::number(i), local.project);
                                            }));
            }
            // Only the best try of each batch is added, so both sums stand for 1,000 creates
            // although 3,000 were made.
            measured += bestMeasured;
            reference += bestReference;
        }
        report(state, "remote createObject x1000", measured, reference, 1.5, slowest);
    }
}

void BM_RemoteColdListing(benchmark::State &state)
{
    for (auto _ : state) {
        Server server;
        Local local;
        const int project = server.manager.createObject(DBNameSpace::Project, "P", -1)->objectId();
        for (int i = 0; i < recordCount; ++i) {
            server.manager.createObject(DBNameSpace::Line, QString("L%1").arg(i), project);
            local.manager.createObject(DBNameSpace::Line, QString("L%1").arg(i), local.project);
        }
        int listed = 0;
        double measured = 1e9, reference = 1e9, slowest = 0;
        // A request goes out as the one before it is answered and read: the longest gap
        // between two, or between the last one and the end of the call, bounds each exchange.
        Clock::time_point sent;
        // The round trips of the reference use the same client; the flag limits the gaps to
        // requests made inside the measured listing.
        bool listing = false;
        // The direct connection runs the lambda at the moment of the signal, in the emitting
        // thread. A queued one would stamp the time only when the event loop got to it.
        const auto watch = QObject::connect(
            DBNetworkClient::instance(), &DBNetworkClient::executeThread,
            DBNetworkClient::instance(),
            [&] {
                if (!listing)
                    return;
                const auto now = Clock::now();
                slowest = std::max(slowest, std::chrono::duration<double>(now - sent).count());
                sent = now;
            },
            Qt::DirectConnection);
        for (int round = 0; round < 5; ++round) {
            // Both caches are cleared in every round, or later rounds would no longer be cold.
            server.manager.clearCache();
            local.manager.clearCache();
            measured = std::min(
                measured, seconds([&] {
                    sent = Clock::now();
                    listing = true;
                    listed = server.manager
                                 .objects(DBNameSpace::AllTypes, project, DBNameSpace::AnyState)
                                 .size();
                    listing = false;
                    // Closes the last gap, from the final request to the end of the call, which no
                    // further signal would mark.
                    slowest = std::max(slowest,
                                       std::chrono::duration<double>(Clock::now() - sent).count());
                }));
            // One round trip per record and one more, 1,001 in all, plus the same cold listing on
            // the local store.
            reference =
                std::min(reference, server.roundTrips(recordCount + 1) + seconds([&] {
                                        local.manager.objects(DBNameSpace::AllTypes, local.project,
                                                              DBNameSpace::AnyState);
                                    }));
        }
        // The lambda refers to local variables, so it is disconnected before they go out of scope;
        // the client lives on until the server object is destroyed.
        QObject::disconnect(watch);
        if (listed != recordCount)
            state.SkipWithError("the listing lost records");
        report(state, "remote cold objects()", measured, reference, 1.5, slowest, "exchange");
    }
}

// A request carrying a header of about 1 MB, as an update of a large dataset sends it.
QString largeRequest()
{
    QString text = "?query=updateObject&login=bench&header=";
    // The two remainders repeat together every 97 x 13 = 1,261 pieces, so the text is long but
    // compresses well. The last piece may carry it slightly past 1,000,000 characters.
    for (int i = 0; text.size() < 1000000; ++i)
        text += QString("576f7264%1093109%2").arg(i % 97).arg(i % 13);
    return text;
}

void BM_CipherOfALargeRequest(benchmark::State &state)
{
    for (auto _ : state) {
        const QString request = largeRequest();
        TransportCipher cipher(TransportCipher::transportKey());
        QString back;
        double measured = 1e9, reference = 1e9;
        // Converted outside the timing, so the reference holds compression and decompression only.
        const QByteArray bytes = request.toUtf8();
        for (int round = 0; round < 5; ++round) {
            measured = std::min(measured, seconds([&] {
                                    back = cipher.decipherFromText(cipher.encipherToText(request));
                                }));
            reference =
                std::min(reference, seconds([&] {
                             // qCompress() puts a four-byte length before the zlib stream. The
                             // plain uncompress() expects the bare stream, so both the pointer and
                             // the length skip those four bytes.
                             const QByteArray compressed = qCompress(bytes, 9);
                             QByteArray out(bytes.size(), Qt::Uninitialized);
                             // Holds the room in the buffer on entry and the number of bytes
                             // written on return; the buffer has exactly the original size, so the
                             // result fits.
                             uLongf size = uLongf(out.size());
                             uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                                        reinterpret_cast<const Bytef *>(compressed.constData() + 4),
                                        uLong(compressed.size() - 4));
                             benchmark::DoNotOptimize(out);
                         }));
        }
        // Compares the text of the last round, so a fast cipher that altered the request does not
        // pass.
        if (back != request)
            state.SkipWithError("the round trip changed the text");
        report(state, "encipher + decipher of 1 MB", measured, reference, 1.3);
    }
}

} // namespace

BENCHMARK(BM_RemoteCreates)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoteColdListing)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CipherOfALargeRequest)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Set before any benchmark starts, so the client's debug output is off from its first request.
    QLoggingCategory::setFilterRules(QLatin1String(debugOff));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
