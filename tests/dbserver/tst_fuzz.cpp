// Seeded fuzzing of the decipher, the server and the client. The seed is printed; set
// VELMORA_FUZZ_SEED to repeat a run.
#include "dbserverfixture.h"

#include <dburlquery.h>
#include <dbwireframe.h>
#include <transportcipher.h>

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QtEndian>
#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// The static is set once, so the seed is printed once and each test starts its own generator from
// it; a single test can thus be repeated alone. A variable that is unset or not a number gives a
// random seed, while 0 is accepted.
quint32 fuzzSeed()
{
    static const quint32 seed = [] {
        bool ok = false;
        const quint32 fromEnvironment = qEnvironmentVariable("VELMORA_FUZZ_SEED").toUInt(&ok);
        const quint32 value = ok ? fromEnvironment : QRandomGenerator::system()->generate();
        std::printf("fuzz seed: %u (VELMORA_FUZZ_SEED repeats it)\n", value);
        return value;
    }();
    return seed;
}

QByteArray randomBytes(QRandomGenerator &random, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// The array must not be empty, as a position from 0 to size - 1 is drawn. XOR with a single bit
// always changes the byte: 0x41 with bit 3 becomes 0x49.
void flipBit(QRandomGenerator &random, QByteArray *bytes)
{
    const int at = int(random.bounded(bytes->size()));
    (*bytes)[at] = char(bytes->at(at) ^ (1 << random.bounded(8)));
}

QByteArray requestBlock(const QString &text)
{
    TransportCipher cipher(TransportCipher::transportKey());
    return cipher.encipher(text.toUtf8());
}

// A payload that declares 1 KiB but inflates to 512 MiB of zeros, made without holding them.
QByteArray zipBomb()
{
    QByteArray out(4, Qt::Uninitialized);
    // This is the layout qUncompress() reads: the size in big-endian order, then a zlib stream.
    qToBigEndian<quint32>(1024, out.data());
    z_stream stream = {};
    deflateInit(&stream, 9);
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (int i = 0; i < 512; ++i) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = uInt(zeros.size());
        const int flush = i == 511 ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled chunk may mean that more output is waiting, so deflate() is called
        // again until it leaves room. By then the current 1 MiB of input is used up.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, flush);
            out.append(chunk.constData(), chunk.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    TransportCipher cipher(TransportCipher::transportKey());
    // The payload is compressed already, so the cipher must leave it as it is; the flag is then
    // set by hand to have the receiver inflate it.
    cipher.setCompressionPolicy(TransportCipher::CompressNever);
    QByteArray block = cipher.encipher(out);
    block[1] = char(block.at(1) | 0x01); // the flags are outside the check
    return block;
}

// Sends raw bytes on a fresh connection and waits, bounded, until the server answers or drops.
void sendRaw(quint16 port, const QByteArray &bytes)
{
    // A failed connection is passed over here, because the sign-in after all inputs shows whether
    // the server still works.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(2000))
        return;
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    socket.waitForReadyRead(50);
    socket.abort();
}

} // namespace

TEST(Fuzz, DecipherSurvivesAnything)
{
    QRandomGenerator random(fuzzSeed());
    TransportCipher cipher(TransportCipher::transportKey());
    const QByteArray good = requestBlock("?query=databaseIsOpen&login=ann&test=1");
    for (int i = 0; i < 3000; ++i) {
        QByteArray block;
        // Three kinds of input take turns: up to 199 random bytes, a good block cut anywhere from
        // empty to its full length, and a good block with one wrong bit.
        switch (i % 3) {
        case 0:
            block = randomBytes(random, int(random.bounded(200)));
            break;
        case 1:
            block = good.left(int(random.bounded(good.size() + 1)));
            break;
        default:
            block = good;
            flipBit(random, &block);
        }
        cipher.decipher(block); // must return, whatever it returns
        cipher.decipherFromText(QString::fromLatin1(block));
    }
    EXPECT_TRUE(cipher.decipher(zipBomb()).isEmpty());
    EXPECT_EQ(cipher.cipherError(), TransportCipher::BadPayload);
}

TEST(Fuzz, ServerDropsBadInputAndKeepsServing)
{
    DBServerFixture server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    QRandomGenerator random(fuzzSeed());
    const QByteArray valid =
        DBWireFrame::frame(requestBlock("?query=databaseIsOpen&login=ann&test=1").toBase64());
    QList<QByteArray> inputs;
    for (int i = 0; i < 600; ++i)
        inputs << randomBytes(random, int(random.bounded(300)));
    // Stops one byte short of the whole frame, so the server sees each possible incomplete
    // request, beginning with none at all.
    for (int length = 0; length < valid.size(); ++length)
        inputs << valid.left(length);
    // Lengths no frame should declare: negative, zero, one byte above 64 MiB, and the largest
    // 32-bit value.
    for (qint32 length : { -1, 0, 64 * 1024 * 1024 + 1, 0x7FFFFFFF }) {
        QByteArray header(4, Qt::Uninitialized);
        qToLittleEndian<qint32>(length, header.data());
        inputs << header + "garbage";
    }
    for (int i = 0; i < 600; ++i) {
        QByteArray flipped = valid;
        flipBit(random, &flipped);
        inputs << flipped;
    }
    inputs << DBWireFrame::frame(zipBomb().toBase64());
    inputs << valid + randomBytes(random, 64);
    for (const QByteArray &input : qAsConst(inputs))
        sendRaw(server.port(), input);

    const QString reply =
        rawExchange(server.port(), "?query=signIn&login=ann&password=secret123&test=7");
    EXPECT_TRUE(reply.contains("result=yes")) << qPrintable(reply);
    // The limit is 256 MiB, half of what the bomb inflates to, so a server that inflated it whole
    // in memory would fail. The check above zero keeps a missing figure from passing as a low one.
    const qint64 peak = server.peakMemoryKiB();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 256 * 1024);
    EXPECT_TRUE(server.log().contains("dropped"));
}
