#include "hubrecordbuilder.h"

#include <ibmconversion.h>

#include <cstring>

namespace {

// Traces ahead of the one built whose headers are fetched into the cache meanwhile.
const qint64 prefetchDistance = 4;

void prefetchHeader(const char *header)
{
    for (int line = 0; line < HubRecordBuilder::traceHeaderSize; line += 64)
        __builtin_prefetch(header + line);
    __builtin_prefetch(header + HubRecordBuilder::traceHeaderSize - 1);
}

} // namespace

HubRecordBuilder::HubRecordBuilder(const DatasetHeader &header)
    : m_recordSize(4 * header.count())
    , m_pieces((m_recordSize + pieceBytes - 1) / pieceBytes)
{
    const Plan bytes = plan(header);
    for (int piece = 0; piece < m_pieces; ++piece)
        addPiece(bytes, piece);
}

HubRecordBuilder::Plan HubRecordBuilder::plan(const DatasetHeader &header)
{
    Plan bytes { std::vector<int>(size_t(paddedSize()), -1),
                 std::vector<bool>(size_t(paddedSize()), false) };
    for (int i = 0; i < header.count(); ++i) {
        const DatasetHeaderWord &word = header.at(i);
        const int size = DatasetNameSpace::size(word.dataCoding());
        const int position = word.position();
        if (position < 0 || size <= 0 || position + size > traceHeaderSize)
            continue;
        switch (word.dataCoding()) {
        case DatasetNameSpace::IbmFloatCoding:
            m_ibmSlots.push_back(i);
            break;
        case DatasetNameSpace::IeeeFloatCoding:
        case DatasetNameSpace::Integer4Coding:
        case DatasetNameSpace::Integer2Coding:
        case DatasetNameSpace::Integer1Coding:
            break;
        default:
            continue;
        }
        // Big-endian bytes to host order, the sign's byte repeated above a shorter word and
        // made all ones or all zeros by its top bit once shuffled.
        for (int b = 0; b < 4; ++b) {
            const int significance = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? b : 3 - b;
            const size_t byte = size_t(4 * i + b);
            bytes.source[byte] = position + size - 1 - qMin(significance, size - 1);
            bytes.extends[byte] = significance >= size;
        }
    }
    return bytes;
}

void HubRecordBuilder::addPiece(const Plan &plan, int piece)
{
    Piece made { 0, Bytes {} };
    const int first = piece * pieceBytes;
    for (int j = 0; j < pieceBytes; ++j)
        made.extend[j] = plan.extends[size_t(first + j)] ? -1 : 0;
    // One shuffle for each header piece the record piece draws on, in the order first drawn.
    std::vector<bool> taken(pieceBytes, false);
    for (int j = 0; j < pieceBytes; ++j) {
        const int source = plan.source[size_t(first + j)];
        if (source < 0 || taken[size_t(j)])
            continue;
        Shuffle shuffle { source / pieceBytes * pieceBytes, ByteIndexes {}, Bytes {} };
        for (int k = j; k < pieceBytes; ++k) {
            const int from = plan.source[size_t(first + k)];
            if (from >= 0 && from / pieceBytes * pieceBytes == shuffle.from) {
                shuffle.index[k] = static_cast<unsigned char>(from - shuffle.from);
                shuffle.keep[k] = -1;
                taken[size_t(k)] = true;
            }
        }
        m_shuffles.push_back(shuffle);
        ++made.shuffles;
    }
    m_pieceList.push_back(made);
}

// Every shuffle of a piece gives its bytes from one header piece and zeros elsewhere; the bytes
// a sign extends into then become all ones under a negative sign byte.
VELMORA_ARRAY_DISPATCH void HubRecordBuilder::shuffleRecords(const Shuffle *shuffles,
                                                             const Piece *pieces, int pieceCount,
                                                             const char *traces, qint64 count,
                                                             qint64 traceSize, char *records,
                                                             int recordSize)
{
    for (qint64 k = 0; k < count; ++k) {
        // The headers lie a trace apart, too far for the hardware to guess: the loads of a
        // trace header waited on memory in the profile, so those of a later one are asked now.
        if (k + prefetchDistance < count)
            prefetchHeader(traces + (k + prefetchDistance) * traceSize);
        const char *header = traces + k * traceSize;
        char *record = records + k * recordSize;
        const Shuffle *shuffle = shuffles;
        for (int p = 0; p < pieceCount; ++p) {
            Bytes piece {};
            for (const Shuffle *end = shuffle + pieces[p].shuffles; shuffle < end; ++shuffle) {
                Bytes from;
                std::memcpy(&from, header + shuffle->from, sizeof from);
                piece |= __builtin_shuffle(from, shuffle->index) & shuffle->keep;
            }
            const Bytes extend = pieces[p].extend;
            piece = (piece & ~extend) | ((piece < 0) & extend);
            std::memcpy(record + p * pieceBytes, &piece, sizeof piece);
        }
    }
}

void HubRecordBuilder::build(const char *traces, qint64 count, qint64 traceSize,
                             char *records) const
{
    shuffleRecords(m_shuffles.data(), m_pieceList.data(), m_pieces, traces, count, traceSize,
                   records, m_recordSize);
    if (m_ibmSlots.empty())
        return;
    for (qint64 k = 0; k < count; ++k) {
        char *record = records + k * m_recordSize;
        for (const int slot : m_ibmSlots) {
            quint32 bits;
            std::memcpy(&bits, record + 4 * slot, 4);
            bits = IbmConversion::ibmToIeeeBits(bits);
            std::memcpy(record + 4 * slot, &bits, 4);
        }
    }
}

void HubRecordBuilder::buildOne(const char *traceHeader, char *record) const
{
    // A layout of no words has no record to build.
    if (m_recordSize == 0)
        return;
    std::vector<char> padded(static_cast<size_t>(paddedSize()));
    build(traceHeader, 1, traceHeaderSize, padded.data());
    std::memcpy(record, padded.data(), size_t(m_recordSize));
}
