#ifndef DBWIREFRAME_H
#define DBWIREFRAME_H

#include "projstore_global.h"

#include <QByteArray>

// The frames of the project-database protocol: a 32-bit little-endian length, then that many
// payload bytes. The reader takes exactly one frame at a time and keeps what follows it.
// Taking a frame only moves a read offset; the taken bytes are dropped once per read (when
// nothing complete is left, or before the next append), so a buffer of many small frames
// costs time in proportion to its size.
class PROJSTORE_EXPORT DBWireFrame
{
public:
    static const int headerSize = 4;
    // Larger than any enciphered request of the largest allowed payload.
    static const int maximumPayloadSize = 96 * 1024 * 1024;

    static QByteArray frame(const QByteArray &payload);

    void append(const QByteArray &bytes);
    // Takes the next complete payload; false while incomplete or once broken.
    bool takePayload(QByteArray *payload);
    // A negative or oversized length: the stream cannot be trusted any further.
    bool isBroken() const;
    // The bytes not taken yet.
    int bufferedSize() const;
    // The bytes held in memory: those not taken yet, and taken ones not dropped yet.
    int heldSize() const;
    void clear();

private:
    void compact();

    QByteArray m_buffer;
    int m_offset = 0; // where the next frame starts in m_buffer
    bool m_broken = false;
};

#endif // DBWIREFRAME_H
