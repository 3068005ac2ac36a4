// Clients that send requests faster than they take the replies: the server stops reading such a
// client while its replies pile up, serves the others meanwhile, sends every held reply once
// the client reads, and drops a client that does not read within the time-out.
#include "dbserverfixture.h"
#include "rawclient.h"

#include <dburlquery.h>
#include <dbwireframe.h>
#include <transportcipher.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

const qint64 MiB = 1024 * 1024;

} // namespace

TEST(Backlog, AClientThatTakesNoReplyIsHeldBackAndDropped)
{
    DBServerFixture server;
    server.setSetting("UnsentReplyTimeout", 2);
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    QTcpSocket other;
    ASSERT_TRUE(connectLoopback(&other, server.port()));
    int asked = 1, answered = roundTrip(&other, 1) ? 1 : 0;

    // 60 MiB of small requests before any sign-in, whose replies are never read; another
    // client asks in between.
    const QByteArray piece = requestFrames(1, 15000);
    RawClient flood(server.port());
    ASSERT_TRUE(flood.isConnected());
    qint64 queued = 0;
    QElapsedTimer clock;
    clock.start();
    while (flood.isConnected() && clock.elapsed() < 120000) {
        if (queued < 60 * MiB && flood.unsent() < 4 * MiB) {
            flood.write(piece);
            queued += piece.size();
        }
        flood.pump(50, false);
        answered += roundTrip(&other, ++asked) ? 1 : 0;
    }
    EXPECT_FALSE(flood.isConnected()) << "the flood was not dropped";
    EXPECT_EQ(answered, asked) << "the other client went unanswered";
    const QString log = server.log();
    EXPECT_TRUE(log.contains("stopped reading")) << qPrintable(log);
    EXPECT_TRUE(log.contains("replies were not taken within 2 s")) << qPrintable(log);
    const qint64 peak = server.peakMemoryKiB();
    EXPECT_GT(peak, 0);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's shadow and quarantine outweigh the bound
    EXPECT_LT(peak, 64 * 1024);
#endif
    EXPECT_TRUE(rawExchange(server.port(), "?query=signIn&login=ann&password=secret123&test=7")
                    .contains("result=yes"));
}

TEST(Backlog, HeldBackRepliesAreAllSentOnceTheClientReads)
{
    DBServerFixture server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    // About 35 MiB of replies: beyond the bound and what the kernel holds.
    const int count = 500000;
    RawClient client(server.port());
    ASSERT_TRUE(client.isConnected());
    client.write(requestFrames(1, count));
    QElapsedTimer clock;
    clock.start();
    while (!server.log().contains("stopped reading") && client.isConnected()
           && clock.elapsed() < 60000)
        client.pump(100, false);
    ASSERT_TRUE(server.log().contains("stopped reading"));

    QList<int> echoes;
    while (echoes.size() < count && client.pump(100, true) && clock.elapsed() < 180000)
        echoes += takeEchoes(&client.frames());
    ASSERT_EQ(echoes.size(), count);
    bool inOrder = true;
    for (int i = 0; i < count; ++i)
        inOrder = inOrder && echoes.at(i) == i + 1;
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(server.log().contains(QRegularExpression("reading 127.0.0.1:\\d+ again")));
    EXPECT_FALSE(server.log().contains("dropped"));
}

TEST(Backlog, RequestsBehindASignInAreReadAfterItsVerdict)
{
    DBServerFixture server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    // More than one read's worth of requests right behind the sign-in, in one write.
    const int count = 5000;
    QTcpSocket client;
    ASSERT_TRUE(connectLoopback(&client, server.port()));
    client.write(
        DBWireFrame::frame(
            encipherTransportText("?query=signIn&login=ann&password=secret123&test=1").toLatin1())
        + requestFrames(2, count));
    DBWireFrame frames;
    QList<QString> replies;
    while (replies.size() < count + 1 && client.waitForReadyRead(30000)) {
        frames.append(client.readAll());
        QByteArray payload;
        while (frames.takePayload(&payload))
            replies << decipherTransportText(QString::fromLatin1(payload));
    }
    ASSERT_EQ(replies.size(), count + 1);
    EXPECT_TRUE(replies.first().contains("result=yes")) << qPrintable(replies.first());
    int signedIn = 0;
    for (int i = 1; i <= count; ++i) {
        const QUrl reply = DBUrlQuery::fromString(replies.at(i));
        signedIn += item(reply, "test").toInt() == i + 1 && item(reply, "error").isEmpty();
    }
    EXPECT_EQ(signedIn, count) << "every request was answered in order, as signed in";
}
