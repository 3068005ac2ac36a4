/*
 * Packs data into a keyed block and unpacks it again. encipher compresses if the policy asks for
 * it, puts a lead byte and the check bytes in front and runs an XOR chain over all of that;
 * decipher undoes these steps in reverse order, so a change to one needs its mirror in the other.
 * The flags byte tells the receiver about compression and check, so only the key has to be agreed
 * on. The text functions add UTF-8 and Base64 around this, and the free functions at the end use
 * the process-wide key.
 */
#include "transportcipher.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>

#include <zlib.h>

namespace {

// A block is this version byte, the flags, the lead byte, the check bytes if any, then the
// payload.
const char version = 3;
const char compressedFlag = 0x01;
const char crcFlag = 0x02;
const char sha1Flag = 0x04;
const int crcSize = 2;
const int sha1Size = 20;
const int lengthSize = 4; // the uncompressed length before a zlib stream

// Built into both ends as the default of their "TransportKey" setting.
const quint64 defaultKey = Q_UINT64_C(0x7E1C5A93D24B6F08);

// Atomic, so threads may read the key while another sets it. Relaxed access is enough because no
// other data is published along with it.
QAtomicInteger<quint64> processKey(defaultKey);

} // namespace

TransportCipher::TransportCipher(quint64 key)
{
    assignKey(key);
}

void TransportCipher::assignKey(quint64 key)
{
    // Lowest byte first, whatever the machine's byte order: 0x0102030405060708 is stored as 08 07
    // 06 05 04 03 02 01.
    m_key.resize(8);
    for (int i = 0; i < 8; ++i)
        m_key[i] = char((key >> (8 * i)) & 0xFF);
}

void TransportCipher::setCompressionPolicy(CompressionPolicy policy)
{
    m_compressionPolicy = policy;
}
TransportCipher::CompressionPolicy TransportCipher::compressionPolicy() const
{
    return m_compressionPolicy;
}
void TransportCipher::setCheckMode(CheckMode mode)
{
    m_checkMode = mode;
}
TransportCipher::CheckMode TransportCipher::checkMode() const
{
    return m_checkMode;
}
TransportCipher::Error TransportCipher::cipherError() const
{
    return m_cipherError;
}
void TransportCipher::setLeadByte(int byte)
{
    m_leadByte = byte;
}

// In place, so that a block is built and taken apart without copies of its payload.
void TransportCipher::chain(char *data, int size, bool forward) const
{
    // Each byte is XORed with the enciphered byte before it and a key byte. With key bytes 01 02,
    // the data 10 20 (hex) becomes 11 33, since 20 ^ 11 ^ 02 = 33; going back, 33 ^ 11 ^ 02 = 20.
    // The key position counts from the start of the data, so both directions must start at the
    // same byte of the block.
    const char *key = m_key.constData();
    char previous = 0;
    for (int i = 0; i < size; ++i) {
        const char byte = data[i];
        data[i] = char(byte ^ previous ^ key[i % 8]);
        // The chain runs over the enciphered bytes in both directions.
        previous = forward ? data[i] : byte;
    }
}

QByteArray TransportCipher::check(const QByteArray &payload, char *flags) const
{
    // The check covers the payload as it travels, after any compression. The flag set here tells
    // verify which check to expect.
    if (m_checkMode == CheckCrc16) {
        *flags |= crcFlag;
        QByteArray crc(crcSize, Qt::Uninitialized);
        qToBigEndian<quint16>(checksum(payload.constData(), payload.size()), crc.data());
        return crc;
    }
    if (m_checkMode == CheckSha1) {
        *flags |= sha1Flag;
        return QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    }
    return QByteArray();
}

namespace {

// A zlib stream kept per thread and reset between uses: setting one up for every short request
// (deflateInit at level 9 allocates and clears some 300 KB) would cost more than the work itself.
template<bool Deflating> struct ZStream
{
    // Zeroed because zlib reads the allocator fields during init; null there selects its own
    // allocator.
    z_stream z = {};
    bool ready = false;
    ~ZStream()
    {
        if (ready)
            Deflating ? deflateEnd(&z) : inflateEnd(&z);
    }
    // A freshly reset stream, or nullptr when zlib could not set one up.
    z_stream *reset()
    {
        // A failed init leaves ready false, so the next call tries again. After a failed reset it
        // stays true, and the destructor still frees the stream.
        if (!ready)
            ready = (Deflating ? deflateInit(&z, 9) : inflateInit(&z)) == Z_OK;
        else if ((Deflating ? deflateReset(&z) : inflateReset(&z)) != Z_OK)
            return nullptr;
        return ready ? &z : nullptr;
    }
};

// qCompress at level 9: a big-endian length, then the zlib stream compress2 would write.
QByteArray compressed(const QByteArray &data)
{
    thread_local ZStream<true> stream;
    z_stream *z = stream.reset();
    if (!z)
        return qCompress(data, 9);
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
    // the stream.
    QByteArray out(lengthSize + int(deflateBound(z, uLong(data.size()))), Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    z->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z->avail_in = uInt(data.size());
    z->next_out = reinterpret_cast<Bytef *>(out.data() + lengthSize);
    z->avail_out = uInt(out.size() - lengthSize);
    if (deflate(z, Z_FINISH) != Z_STREAM_END)
        return qCompress(data, 9);
    out.resize(lengthSize + int(z->total_out));
    return out;
}

} // namespace

QByteArray TransportCipher::encipher(const QByteArray &data)
{
    if (m_key.isEmpty()) {
        qWarning("No key set.");
        m_cipherError = NoKey;
        return QByteArray();
    }
    char flags = 0;
    QByteArray payload = data;
    if (m_compressionPolicy != CompressNever) {
        // qCompress turns empty data into a bare four-byte length, the form that inflate treats
        // separately. The packed size includes those four bytes, so unless the policy is
        // CompressAlways, data that does not shrink overall is sent as it is.
        const QByteArray packed = data.isEmpty() ? qCompress(data, 9) : compressed(data);
        if (m_compressionPolicy == CompressAlways || packed.size() < data.size()) {
            payload = packed;
            flags |= compressedFlag;
        }
    }
    const QByteArray checkBytes = check(payload, &flags);
    // The lead byte runs through the chain into every byte after it, so a random one makes equal
    // payloads give differing blocks in nearly all cases. A value of 0 or more set by setLeadByte
    // makes the output repeatable.
    const int lead =
        m_leadByte >= 0 ? m_leadByte : int(QRandomGenerator::global()->generate() & 0xFF);
    QByteArray block;
    block.reserve(3 + checkBytes.size() + payload.size());
    block.append(version).append(flags).append(char(lead)).append(checkBytes).append(payload);
    // Version and flags stay outside the chain, so decipher can read them directly.
    chain(block.data() + 2, block.size() - 2, true);
    m_cipherError = NoError;
    return block;
}

bool TransportCipher::verify(char flags, QByteArray *rest)
{
    int size = 0;
    // With both flags set the CRC is used, here and below. With neither, nothing is cut off and
    // the block is accepted without a check.
    if (flags & crcFlag)
        size = crcSize;
    else if (flags & sha1Flag)
        size = sha1Size;
    if (rest->size() < size)
        return false;
    const QByteArray stored = rest->left(size);
    rest->remove(0, size);
    if (flags & crcFlag)
        return qFromBigEndian<quint16>(stored.constData())
            == checksum(rest->constData(), rest->size());
    if (flags & sha1Flag)
        return stored == QCryptographicHash::hash(*rest, QCryptographicHash::Sha1);
    return true;
}

// Inflates into a buffer of exactly the declared size, so that a peer cannot make it grow,
// and accepts only a stream that fills it exactly and is consumed to its last byte.
bool TransportCipher::inflate(const QByteArray &compressed, QByteArray *data)
{
    if (compressed.size() < lengthSize)
        return false;
    const quint32 declared = qFromBigEndian<quint32>(compressed.constData());
    if (declared > quint32(maximumPayloadSize))
        return false;
    // decipher passes one array as both source and target. The length is therefore read before the
    // clear, and the general case inflates into a separate buffer that replaces the target only on
    // success.
    if (compressed.size() == lengthSize) { // how an empty text is compressed
        data->clear();
        return declared == 0;
    }
    thread_local ZStream<false> stream;
    z_stream *z = stream.reset();
    if (!z)
        return false;
    QByteArray output(int(declared), Qt::Uninitialized);
    z->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData() + lengthSize));
    z->avail_in = uInt(compressed.size() - lengthSize);
    z->next_out = reinterpret_cast<Bytef *>(output.data());
    z->avail_out = uInt(declared);
    // For a stream of 10 bytes, a declared 8 runs out of room before Z_STREAM_END, and a declared
    // 12 ends with total_out at 10; both are refused. Bytes left behind the stream show up in
    // avail_in.
    const bool ok =
        ::inflate(z, Z_FINISH) == Z_STREAM_END && z->total_out == declared && z->avail_in == 0;
    if (ok)
        *data = output;
    return ok;
}

QByteArray TransportCipher::decipher(const QByteArray &block)
{
    if (m_key.isEmpty()) {
        qWarning("No key set.");
        m_cipherError = NoKey;
        return QByteArray();
    }
    if (block.size() < 3)
        return QByteArray();
    if (block.at(0) != version) {
        m_cipherError = BadVersion;
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }
    const char flags = block.at(1);
    QByteArray rest = block.mid(2);
    // The lead byte must stay in place until the chain is undone, because the byte after it was
    // XORed with its enciphered form.
    chain(rest.data(), rest.size(), false);
    rest.remove(0, 1); // the lead byte
    // Verified before inflating, since the check was made over the compressed bytes.
    if (!verify(flags, &rest)) {
        m_cipherError = CheckFailed;
        return QByteArray();
    }
    if ((flags & compressedFlag) && !inflate(rest, &rest)) {
        m_cipherError = BadPayload;
        return QByteArray();
    }
    m_cipherError = NoError;
    return rest;
}

QString TransportCipher::encipherToText(const QString &text)
{
    return QString::fromLatin1(encipher(text.toUtf8()).toBase64());
}

QString TransportCipher::decipherFromText(const QString &text)
{
    // A character outside Base64 rejects the whole text instead of being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    return QString::fromUtf8(decipher(*decoded));
}

namespace {

// The reflected polynomial of ISO 3309 applied to each byte value.
struct ChecksumTable
{
    quint16 entries[256];
    ChecksumTable()
    {
        // Each entry holds the eight single-bit steps for one byte, so checksum needs one lookup
        // per byte. For 0x80, seven shifts leave 1 and the eighth step gives 0x8408.
        for (int byte = 0; byte < 256; ++byte) {
            quint16 crc = quint16(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? quint16((crc >> 1) ^ 0x8408) : quint16(crc >> 1);
            entries[byte] = crc;
        }
    }
};

} // namespace

quint16 TransportCipher::checksum(const char *data, int size)
{
    // Built on the first call; C++ makes that initialisation thread-safe.
    static const ChecksumTable table;
    quint16 crc = 0xFFFF;
    const auto *bytes = reinterpret_cast<const uchar *>(data);
    for (int i = 0; i < size; ++i)
        crc = quint16((crc >> 8) ^ table.entries[(crc ^ bytes[i]) & 0xFF]);
    // With no bytes the start value 0xFFFF is inverted to 0.
    return quint16(~crc);
}

QString TransportCipher::defaultKeyText()
{
    // Padded with zeros to 16 digits, the exact length parseKey accepts.
    return QStringLiteral("%1").arg(defaultKey, 16, 16, QLatin1Char('0')).toUpper();
}

bool TransportCipher::parseKey(const QString &text, quint64 *key)
{
    // toULongLong alone would also take shorter texts or a "0x" prefix; the pattern demands
    // exactly 16 digits, so a key with one digit lost is refused.
    static const QRegularExpression hexDigits(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{16}")));
    if (!hexDigits.match(text).hasMatch())
        return false;
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 16);
    // A null key pointer just tests the text; on failure the target keeps its value.
    if (ok && key)
        *key = value;
    return ok;
}

void TransportCipher::setTransportKey(quint64 key)
{
    // Affects ciphers built from transportKey afterwards; existing ones hold their own copy of the
    // key bytes.
    processKey.storeRelaxed(key);
}
quint64 TransportCipher::transportKey()
{
    return processKey.loadRelaxed();
}

QString encipherTransportText(const QString &text)
{
    // A new cipher per call picks up the current key and shares no state between threads.
    TransportCipher cipher(TransportCipher::transportKey());
    return cipher.encipherToText(text);
}

QString decipherTransportText(const QString &text)
{
    TransportCipher cipher(TransportCipher::transportKey());
    return cipher.decipherFromText(text);
}
