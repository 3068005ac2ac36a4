// Another client's round trip while one client floods the server with 60 MiB of small requests
// and never reads the replies, against what a fair server cannot avoid: the quiet round trip
// plus the server's work on one read (64 KiB) of such requests. Prints the figures, the ratio
// of the slowest round trip of the burst to that reference and the server's peak memory; exits
// with 1 above the bound.
//
//   bench_dbserver_backlog
#include "benchratio.h"
#include "dbserverfixture.h"
#include "rawclient.h"

#include <dbwireframe.h>

#include <QCoreApplication>
#include <QTcpSocket>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const qint64 MiB = 1024 * 1024;
const double bound = 4.0;
const qint64 memoryBoundKiB = 64 * 1024;

double milliseconds(const std::function<bool()> &work, bool *ok)
{
    const auto start = Clock::now();
    *ok = work() && *ok;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One read's worth of requests in one write, until every reply is in.
bool answerPiece(QTcpSocket *socket, const QByteArray &piece, int count)
{
    socket->write(piece);
    DBWireFrame frames;
    int answered = 0;
    while (answered < count) {
        if (!socket->waitForReadyRead(30000))
            return false;
        frames.append(socket->readAll());
        answered += takeEchoes(&frames).size();
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DBServerFixture server;
    server.setSetting("UnsentReplyTimeout", 5);
    if (!server.start()) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(server.error()));
        return 2;
    }
    QTcpSocket other, reader;
    if (!connectLoopback(&other, server.port()) || !connectLoopback(&reader, server.port()))
        return 2;
    bool ok = true;
    int test = 0;

    std::vector<double> quiet;
    for (int i = 0; i < 300; ++i)
        quiet.push_back(milliseconds([&] { return roundTrip(&other, ++test); }, &ok));
    const int pieceCount = int(64 * 1024 / requestFrames(1, 1).size());
    const QByteArray piece = requestFrames(1, pieceCount);
    double pieceWork = 1e9;
    for (int i = 0; i < 5; ++i)
        pieceWork = std::min(
            pieceWork, milliseconds([&] { return answerPiece(&reader, piece, pieceCount); }, &ok));

    const QByteArray flood = requestFrames(1, 15000);
    RawClient flooder(server.port());
    std::vector<double> burst;
    qint64 queued = 0;
    const auto start = Clock::now();
    while (flooder.isConnected() && Clock::now() - start < std::chrono::seconds(120)) {
        if (queued < 60 * MiB && flooder.unsent() < 4 * MiB) {
            flooder.write(flood);
            queued += flood.size();
        }
        flooder.pump(0, false);
        burst.push_back(milliseconds([&] { return roundTrip(&other, ++test); }, &ok));
    }
    const bool dropped = !flooder.isConnected();
    const qint64 peak = server.peakMemoryKiB();

    const double reference = medianOf(quiet) + pieceWork;
    const double slowest = burst.empty() ? 0 : *std::max_element(burst.begin(), burst.end());
    const double ratio = slowest / reference;
    std::printf("quiet round trip %.3f ms (median of %zu); one read of %d requests %.2f ms\n",
                medianOf(quiet), quiet.size(), pieceCount, pieceWork);
    std::printf("round trips during the burst: median %.3f ms, slowest %.2f ms of %zu\n",
                medianOf(burst), slowest, burst.size());
    std::printf("slowest against quiet + one read: ratio %.2f (bound %.1f)\n", ratio, bound);
    std::printf("flood %s; server peak memory %lld KiB (bound %lld)\n",
                dropped ? "dropped" : "NOT dropped", peak, memoryBoundKiB);
    if (!ok || !dropped || peak <= 0 || peak >= memoryBoundKiB || ratio > bound) {
        std::printf("FAILED\n");
        return 1;
    }
    return 0;
}
