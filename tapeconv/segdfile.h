#ifndef TAPECONV_SEGDFILE_H
#define TAPECONV_SEGDFILE_H

#include "abstractfile.h"
#include "dataformats.h"

#include <QVector>

namespace tapeconv {

class SegDHeader;

// A demultiplexed SEG-D field file read through the input layout of its revision.
class TAPECONV_EXPORT SegDFile : public AbstractFile
{
public:
    SegDFile();
    ~SegDFile() override;

    bool loadFile(const QString &path) override;
    void reset(bool keepIndex) override;
    void clear() override;
    void indexFile(bool force) override;
    bool nextTrace(bool seek) override;
    bool loadTrace(int index) override;
    bool previousTrace() override;

    // Recognises the open file in the header's byte order: 8058, 8048 or FormatUnknown.
    DataFormats checkFile();
    // Sums the channels of every channel set descriptor (times the records of a revision 1.5 file).
    void defineTraces();
    // Confirms a sample count by reading the first two traces.
    bool setSamples(int count);
    // Learns trace offsets up to index.
    bool indexTo(int index);

    const SegDHeader *segDHeader() const;
    const QVector<qint64> &traceOffsets() const { return m_traceOffsets; }

private:
    bool seekTo(qint64 offset);
    bool readTraceAt(qint64 offset, qint64 *bytes = nullptr);
    // The traces of the sample count cannot fit into the bytes after the headers.
    bool exceedsFile(int samples) const;

    QVector<qint64> m_traceOffsets;
};

} // namespace tapeconv

#endif // TAPECONV_SEGDFILE_H
