#ifndef HUBRECORDBUILDER_H
#define HUBRECORDBUILDER_H

#include <datasetheader.h>

#include <QtGlobal>

#include <vector>

// Builds the trace-header records of a layout from 240-byte SEG-Y trace headers: one 4-byte
// host-order slot per word. IBM floats become IEEE floats; 1- and 2-byte integers are
// sign-extended to the whole slot, so the value lies in its low bytes and a 32-bit read gives it
// too. Slots of words without a position, with no known coding or reaching past the header stay
// zero. A record is made sixteen bytes at a time, each piece gathered from the header's
// sixteen-byte pieces it draws on by byte shuffles planned once per layout: a word at a time took
// a load, a swap and a store per slot, the largest part of what the scan's reading threads do
// besides reading on short traces.
class HubRecordBuilder
{
public:
    static const int traceHeaderSize = 240;
    // The bytes a record is built in: whole pieces of sixteen.
    static const int pieceBytes = 16;

    explicit HubRecordBuilder(const DatasetHeader &header);

    int recordSize() const { return m_recordSize; }
    // The bytes build() writes per record: recordSize() rounded up to whole pieces.
    int paddedSize() const { return m_pieces * pieceBytes; }

    // The records of COUNT trace headers TRACESIZE bytes apart, one after the other into RECORDS,
    // which takes paddedSize() - recordSize() bytes past the last record too; those bytes become
    // zero.
    void build(const char *traces, qint64 count, qint64 traceSize, char *records) const;
    // The record of one trace header into RECORD of recordSize() bytes.
    void buildOne(const char *traceHeader, char *record) const;

private:
    typedef signed char Bytes __attribute__((vector_size(pieceBytes)));
    typedef unsigned char ByteIndexes __attribute__((vector_size(pieceBytes)));
    // The bytes of one piece of the record that come from one piece of the header.
    struct Shuffle
    {
        int from; // the header piece's first byte
        ByteIndexes index; // each record byte's place in the header piece
        Bytes keep; // all ones at the record bytes it gives, zero elsewhere
    };
    // A piece of the record: its shuffles, and the bytes a sign extends into.
    struct Piece
    {
        int shuffles;
        Bytes extend;
    };

    // The header byte of each record byte (-1 for a zero byte), with the bytes a sign extends
    // into marked.
    struct Plan
    {
        std::vector<int> source;
        std::vector<bool> extends;
    };
    Plan plan(const DatasetHeader &header);
    void addPiece(const Plan &plan, int piece);
    // The pieces of COUNT records, each from the trace header TRACESIZE bytes after the one
    // before.
    static void shuffleRecords(const Shuffle *shuffles, const Piece *pieces, int pieceCount,
                               const char *traces, qint64 count, qint64 traceSize, char *records,
                               int recordSize);

    int m_recordSize;
    int m_pieces;
    std::vector<Shuffle> m_shuffles; // piece by piece
    std::vector<Piece> m_pieceList;
    std::vector<int> m_ibmSlots; // converted from IBM to IEEE once shuffled
};

#endif // HUBRECORDBUILDER_H
