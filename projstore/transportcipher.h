#ifndef TRANSPORTCIPHER_H
#define TRANSPORTCIPHER_H

#include "projstore_global.h"

#include <QByteArray>
#include <QString>

// Turns a text into a short ASCII text and back: optional compression, an integrity check,
// a chained XOR with a 64-bit key shared with the server, and Base64. It detects damage but
// does not keep secrets: anyone holding the program can read what it carries.
class PROJSTORE_EXPORT TransportCipher
{
public:
    enum CompressionPolicy { CompressIfShorter = 0, CompressAlways = 1, CompressNever = 2 };
    enum CheckMode { CheckNone = 0, CheckCrc16 = 1, CheckSha1 = 2 };
    enum Error { NoError = 0, NoKey = 1, BadVersion = 2, CheckFailed = 3, BadPayload = 4 };

    // The largest payload a block may declare or carry.
    static const int maximumPayloadSize = 64 * 1024 * 1024;

    explicit TransportCipher(quint64 key);

    void assignKey(quint64 key);
    void setCompressionPolicy(CompressionPolicy policy);
    CompressionPolicy compressionPolicy() const;
    void setCheckMode(CheckMode mode);
    CheckMode checkMode() const;
    Error cipherError() const;
    // Fixes the lead byte (0 to 255) for reproducible blocks; -1 draws it at random.
    void setLeadByte(int byte);

    QByteArray encipher(const QByteArray &data);
    QByteArray decipher(const QByteArray &block);
    QString encipherToText(const QString &text);
    QString decipherFromText(const QString &text);

    // The CRC-16 of ISO 3309 that qChecksum gives, a byte per step instead of a half.
    static quint16 checksum(const char *data, int size);
    // The key both ends use unless their settings give another: "TransportKey", 16 hex digits.
    static QString defaultKeyText();
    // Reads 16 hexadecimal digits; false for anything else.
    static bool parseKey(const QString &text, quint64 *key);
    // The key of encipherTransportText and decipherTransportText in this process.
    static void setTransportKey(quint64 key);
    static quint64 transportKey();

private:
    void chain(char *data, int size, bool forward) const;
    QByteArray check(const QByteArray &payload, char *flags) const;
    bool verify(char flags, QByteArray *rest);
    bool inflate(const QByteArray &compressed, QByteArray *data);

    QByteArray m_key;
    CompressionPolicy m_compressionPolicy = CompressIfShorter;
    CheckMode m_checkMode = CheckCrc16;
    Error m_cipherError = NoError;
    int m_leadByte = -1;
};

PROJSTORE_EXPORT QString encipherTransportText(const QString &text);
PROJSTORE_EXPORT QString decipherTransportText(const QString &text);

#endif // TRANSPORTCIPHER_H
