/*
 * Checks the enciphered block format of TransportCipher and the length-prefixed framing of
 * DBWireFrame. A block is a version byte and a flag byte, then an inner part made of a lead byte,
 * optional check bytes and the payload, which may be compressed. Deciphering undoes this and
 * reports through cipherError. DBWireFrame puts a four-byte length before each payload, and its
 * reader collects appended bytes until whole payloads can be taken.
 */
#include <dbwireframe.h>
#include <transportcipher.h>

#include <QList>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const quint64 testKey = Q_UINT64_C(0x0123456789ABCDEF);
const char *const request = "?query=databaseIsOpen&login=ann&test=1";

// Gives the raw bytes behind the text form, so that tests can look at the header by index.
QByteArray block(const QString &text, TransportCipher *cipher)
{
    return QByteArray::fromBase64(cipher->encipherToText(text).toLatin1());
}

} // namespace

TEST(TransportCipher, GoldenVectors)
{
    const struct
    {
        const char *text;
        int lead;
        TransportCipher::CheckMode check;
        const char *base64;
    } cases[] = {
        { "", 0x00, TransportCipher::CheckCrc16, "AwLvIok=" },
        { "", 0x5A, TransportCipher::CheckCrc16, "AwK1eNM=" },
        { "123456789", 0x00, TransportCipher::CheckCrc16, "AwLvsnfPmuz7zxbsf88=" },
        { request, 0xA5, TransportCipher::CheckCrc16,
          "AwJKbI07LR1bKL5OgWl6Xh9/40upU3tOCGeuD8slKwAefv9c0SwuGE9zrQ==" },
        { request, 0xA5, TransportCipher::CheckSha1,
          "AwRKlT8SOmANwdp9VMT2NmiIQNHa8J3ntcFL9CaSkbXigg+je5e5j+OSGLs209v5s9wOomeAwfC2xF+vNQ==" },
        { request, 0xA5, TransportCipher::CheckNone,
          "AwBKuGKenKvxzUbqNd3Y/KzIbtA0zc/k4YwMpmSD2f2w3xavYZuI8OI=" },
    };
    for (const auto &c : cases) {
        TransportCipher cipher(testKey);
        // The lead byte is part of the output, so it has to be fixed for the text to be comparable
        // with a stored one.
        cipher.setLeadByte(c.lead);
        cipher.setCheckMode(c.check);
        EXPECT_EQ(cipher.encipherToText(c.text), c.base64) << c.text << " " << c.check;
        EXPECT_EQ(cipher.decipherFromText(c.base64), c.text);
        EXPECT_EQ(cipher.cipherError(), TransportCipher::NoError);
    }
}

TEST(TransportCipher, ChecksumIsQtsChecksum)
{
    EXPECT_EQ(TransportCipher::checksum("123456789", 9), 0x906E);
    QRandomGenerator random(7);
    // Running through each size from 0 to 699 covers empty input and every short remainder that a
    // loop taking several bytes at a time could leave.
    for (int size = 0; size < 700; ++size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        ASSERT_EQ(TransportCipher::checksum(bytes.constData(), size),
                  qChecksum(bytes.constData(), uint(size)))
            << size;
    }
}

TEST(TransportCipher, CrcOfTheStandardText)
{
    EXPECT_EQ(qChecksum("123456789", 9), 0x906E);
    TransportCipher cipher(testKey);
    cipher.setCompressionPolicy(TransportCipher::CompressNever);
    cipher.setLeadByte(0);
    cipher.assignKey(0); // a zero key leaves the inner block readable
    const QByteArray b = cipher.encipher("123456789");
    // c[i] = p[i] ^ c[i-1]: undo the chain by hand for the two check bytes.
    EXPECT_EQ(quint8(b.at(3) ^ b.at(2)), 0x90);
    // The checksum 0x906E is stored high byte first, directly after the lead byte at index 2.
    EXPECT_EQ(quint8(b.at(4) ^ b.at(3)), 0x6E);
}

TEST(TransportCipher, CompressionOnlyWhenShorter)
{
    TransportCipher cipher(testKey);
    const QString repeated(2000, QLatin1Char('x'));
    const QByteArray compressed = block(repeated, &cipher);
    // In the flag byte 0x02 stands for the CRC-16 check and 0x01 for compression, so a compressed
    // block shows 0x03 and a plain one 0x02.
    EXPECT_EQ(compressed.at(1), 0x03);
    EXPECT_LT(compressed.size(), 100);
    EXPECT_EQ(cipher.decipherFromText(QString::fromLatin1(compressed.toBase64())), repeated);
    EXPECT_EQ(block("short", &cipher).at(1), 0x02);
    // The smallest block with a CRC: version, flags, lead byte and two check bytes, with no
    // payload.
    EXPECT_EQ(block("", &cipher).size(), 5);
    // Under this policy even an empty text is compressed, although the result is longer than the
    // input.
    cipher.setCompressionPolicy(TransportCipher::CompressAlways);
    for (const QString &text :
         { QString(), QStringLiteral("a"), QString::fromUtf8("Проект &=+%25") }) {
        const QString enciphered = cipher.encipherToText(text);
        EXPECT_EQ(QByteArray::fromBase64(enciphered.toLatin1()).at(1), 0x03);
        EXPECT_EQ(cipher.decipherFromText(enciphered), text);
    }
}

// The per-thread compressor must write exactly what qCompress writes, on every use of it.
TEST(TransportCipher, CompressedPayloadIsQCompressOutput)
{
    QByteArray random(64 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    // Random bytes hardly compress and the 66000-byte repetition compresses very well. The request
    // comes again after them, and the whole list runs twice, so state left in the compressor by an
    // earlier payload would show up as a difference.
    const QList<QByteArray> payloads = {
        QByteArray(),
        QByteArray("a"),
        QByteArray(request),
        random,
        QByteArray("name=Line&parentId=12&").repeated(3000),
        QByteArray(request),
    };
    TransportCipher cipher(0); // a zero key leaves the inner block readable
    cipher.setCompressionPolicy(TransportCipher::CompressAlways);
    // Without check bytes the payload starts right after the lead byte, which is why the loop
    // below begins at index 3 and the inner size is three less than the block.
    cipher.setCheckMode(TransportCipher::CheckNone);
    cipher.setLeadByte(0);
    for (int round = 0; round < 2; ++round) {
        for (const QByteArray &payload : payloads) {
            const QByteArray b = cipher.encipher(payload);
            // c[i] = p[i] ^ c[i-1] over the inner block; its first byte is the lead byte.
            QByteArray inner(b.size() - 3, Qt::Uninitialized);
            for (int i = 3; i < b.size(); ++i)
                inner[i - 3] = char(b.at(i) ^ b.at(i - 1));
            EXPECT_EQ(inner, qCompress(payload, 9)) << payload.size() << " " << round;
            EXPECT_EQ(cipher.decipher(b), payload) << payload.size() << " " << round;
        }
    }
}

TEST(TransportCipher, DamageIsDetected)
{
    TransportCipher cipher(testKey);
    cipher.setCompressionPolicy(TransportCipher::CompressNever);
    const QByteArray good = cipher.encipher(request);
    // Starts at 2 because the version and flag bytes are not covered by the check. From the lead
    // byte on, a single flipped bit anywhere must be noticed.
    for (int i = 2; i < good.size(); ++i) {
        QByteArray bad = good;
        bad[i] = char(bad.at(i) ^ 0x10);
        EXPECT_TRUE(cipher.decipher(bad).isEmpty()) << i;
        EXPECT_EQ(cipher.cipherError(), TransportCipher::CheckFailed) << i;
    }
    QByteArray version2 = good;
    version2[0] = 2;
    EXPECT_TRUE(cipher.decipher(version2).isEmpty());
    EXPECT_EQ(cipher.cipherError(), TransportCipher::BadVersion);
    EXPECT_TRUE(cipher.decipher(good.left(2)).isEmpty());
    EXPECT_EQ(cipher.cipherError(), TransportCipher::BadVersion); // unchanged by a short block
    EXPECT_EQ(cipher.decipherFromText("AwLvIok*"), "");
    EXPECT_EQ(cipher.decipherFromText("AwLv Iok="), "");
}

TEST(TransportCipher, DeclaredSizeMustMatchTheStream)
{
    const QByteArray text(5000, 'y');
    const QByteArray compressed = qCompress(text, 9);
    // qCompress puts the unpacked size in four big-endian bytes ahead of the stream. This helper
    // overwrites that size before enciphering, so the check bytes match the altered payload and
    // only the unpacking step can object.
    auto withDeclared = [&](quint32 declared) {
        QByteArray payload = compressed;
        qToBigEndian<quint32>(declared, payload.data());
        TransportCipher cipher(testKey);
        // The payload is compressed already; another round would hide the altered size inside a
        // second stream.
        cipher.setCompressionPolicy(TransportCipher::CompressNever);
        QByteArray b = cipher.encipher(payload);
        b[1] = char(b.at(1) | 0x01); // mark the raw payload as compressed
        const QByteArray result = cipher.decipher(b);
        return qMakePair(result, cipher.cipherError());
    };
    EXPECT_EQ(withDeclared(5000).first, text);
    // One too few, one too many, far too few, just over 64 MiB and the largest 32-bit value: a
    // wrong size is refused in either direction, not cut or padded to fit.
    for (quint32 declared : { quint32(4999), quint32(5001), quint32(1),
                              quint32(64 * 1024 * 1024 + 1), quint32(0xFFFFFFFF) }) {
        const auto result = withDeclared(declared);
        EXPECT_TRUE(result.first.isEmpty()) << declared;
        EXPECT_EQ(result.second, TransportCipher::BadPayload) << declared;
    }
}

TEST(TransportCipher, LeadByteChangesTheBlock)
{
    TransportCipher a(testKey), b(testKey);
    a.setLeadByte(1);
    b.setLeadByte(2);
    EXPECT_NE(a.encipherToText(request), b.encipherToText(request));
    // The lead byte travels inside the block, so a cipher set to another one can still read it;
    // only the key has to agree.
    EXPECT_EQ(b.decipherFromText(a.encipherToText(request)), request);
    TransportCipher other(testKey + 1);
    EXPECT_EQ(other.decipherFromText(a.encipherToText(request)), "");
}

TEST(TransportCipher, KeyTexts)
{
    quint64 key = 0;
    EXPECT_TRUE(TransportCipher::parseKey(TransportCipher::defaultKeyText(), &key));
    EXPECT_EQ(TransportCipher::defaultKeyText().size(), 16);
    EXPECT_TRUE(TransportCipher::parseKey("0123456789abcdef", &key));
    EXPECT_EQ(key, testKey);
    // A key is exactly 16 hex digits in either case. The prefix, sign and leading space are listed
    // because general parsers such as strtoull accept them, and these texts are 16 characters
    // long, so a length test alone would let them through.
    for (const char *bad : { "", "0123456789ABCDE", "0123456789ABCDEF0", "0x23456789ABCDEF",
                             "+123456789ABCDEF", "0123456789ABCDEG", " 123456789ABCDEF" })
        EXPECT_FALSE(TransportCipher::parseKey(bad, &key)) << bad;
}

TEST(TransportCipher, FreeFunctionsUseTheProcessKey)
{
    // The key is shared by the whole process, so it is saved here and put back below; otherwise
    // later tests would run with testKey.
    const quint64 saved = TransportCipher::transportKey();
    TransportCipher::setTransportKey(testKey);
    const QString text = encipherTransportText(request);
    EXPECT_EQ(TransportCipher(testKey).decipherFromText(text), request);
    EXPECT_EQ(decipherTransportText(text), request);
    TransportCipher::setTransportKey(saved);
    // Expects the saved key to differ from testKey, so that the text can no longer be read once it
    // is restored.
    EXPECT_EQ(decipherTransportText(text), "");
}

TEST(DBWireFrame, LengthIsLittleEndian)
{
    const QByteArray frame = DBWireFrame::frame(QByteArray(300, 'a'));
    // 300 is 0x012C, so the low byte 2c comes first, then 01. The length counts the payload only,
    // which makes the frame 300 + 4 = 304 bytes.
    EXPECT_EQ(frame.left(4), QByteArray::fromHex("2c010000"));
    EXPECT_EQ(frame.size(), 304);
}

TEST(DBWireFrame, FramesAreTakenExactly)
{
    DBWireFrame reader;
    const QByteArray stream =
        DBWireFrame::frame("first") + DBWireFrame::frame("") + DBWireFrame::frame("third");
    QList<QByteArray> payloads;
    for (char byte : stream) {
        // Feeding single bytes puts a break at every possible place, including inside the length.
        reader.append(QByteArray(1, byte));
        QByteArray payload;
        // An empty frame is a real payload, so the return value and not the content tells whether
        // something was taken.
        while (reader.takePayload(&payload))
            payloads << payload;
    }
    EXPECT_EQ(payloads, (QList<QByteArray> { "first", "", "third" }));
    EXPECT_EQ(reader.bufferedSize(), 0);
    reader.append(DBWireFrame::frame("a") + "rest");
    QByteArray payload;
    EXPECT_TRUE(reader.takePayload(&payload));
    EXPECT_EQ(payload, "a");
    EXPECT_EQ(reader.bufferedSize(), 4); // what follows the frame is kept
}

TEST(DBWireFrame, ManyFramesOfOneReadAreTakenInOrderAndDroppedOnce)
{
    // 8 MiB of 32-byte frames in one read, then half a frame.
    const int count = 8 * 1024 * 1024 / 32;
    QByteArray stream;
    stream.reserve(count * 32 + 16);
    // 28 characters plus the 4-byte length make 32, so 8 MiB hold 262144 frames. Each carries its
    // own index, which lets the reading loop check the order.
    for (int i = 0; i < count; ++i)
        stream += DBWireFrame::frame(QByteArray::number(i).leftJustified(28, '.'));
    const QByteArray tail = DBWireFrame::frame("the next request");
    // The tail frame is 4 + 16 = 20 bytes; the first 10 hold the whole length and 6 payload bytes,
    // so the reader knows the size but has to wait.
    stream += tail.left(10);

    DBWireFrame reader;
    reader.append(stream);
    stream.clear();
    QByteArray payload;
    int taken = 0;
    bool inOrder = true;
    while (reader.takePayload(&payload)) {
        // Gathered into one flag so that a mistake gives a single failure and not one for each
        // later frame.
        inOrder = inOrder && payload == QByteArray::number(taken).leftJustified(28, '.');
        ++taken;
    }
    EXPECT_EQ(taken, count);
    EXPECT_TRUE(inOrder);
    // Only the half frame is left, and only it is held.
    EXPECT_EQ(reader.bufferedSize(), 10);
    // bufferedSize counts the bytes not yet taken, heldSize what is still kept in memory. A reader
    // that only moved its position forward would go on holding the full 8 MiB here.
    EXPECT_EQ(reader.heldSize(), 10);

    reader.append(tail.mid(10) + DBWireFrame::frame("after"));
    EXPECT_TRUE(reader.takePayload(&payload));
    EXPECT_EQ(payload, "the next request");
    // The 5 bytes of "after" plus its 4-byte length.
    EXPECT_EQ(reader.bufferedSize(), 9);
    EXPECT_TRUE(reader.takePayload(&payload));
    EXPECT_EQ(payload, "after");
    EXPECT_FALSE(reader.takePayload(&payload));
    EXPECT_EQ(reader.heldSize(), 0);
}

TEST(DBWireFrame, BadLengthsBreakTheStream)
{
    // A negative length, one byte above the limit and the largest qint32. Each gets a new reader,
    // since a bad length leaves no way to find where the next frame starts.
    for (qint32 length : { -1, DBWireFrame::maximumPayloadSize + 1, 0x7FFFFFFF }) {
        DBWireFrame reader;
        QByteArray header(4, Qt::Uninitialized);
        qToLittleEndian<qint32>(length, header.data());
        reader.append(header + "xyz");
        QByteArray payload;
        EXPECT_FALSE(reader.takePayload(&payload));
        EXPECT_TRUE(reader.isBroken());
        // The bytes that followed the bad length are discarded too, not kept as a possible frame.
        EXPECT_EQ(reader.bufferedSize(), 0);
    }
}
