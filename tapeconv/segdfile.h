#ifndef TAPECONV_SEGDFILE_H
#define TAPECONV_SEGDFILE_H

#include "abstractfile.h"
#include "dataformats.h"

#include <QString>
#include <QVector>

namespace tapeconv {

class SegDHeader;

// A demultiplexed SEG-D field file read through the input layout of its revision. Samples per
// trace come from trace header extension 1 when the first trace has one, otherwise from the
// record length, confirmed by the second trace's header and the file's length.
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
    // Confirms a sample count guessed from the record length: the second trace's header must
    // follow the first's (file, scan type, channel set and trace number) and the bytes after
    // the headers must be a whole number of traces, or the record's traces must end where a
    // record of the same revision begins.
    bool setSamples(int count);
    // Learns trace offsets up to index.
    bool indexTo(int index);
    // Bytes of the file after the last trace once every trace was read in sequence; -1 before.
    qint64 trailingBytes() const;
    // After the last trace was read: takes the record that follows in the file as the current
    // one. False (with lastError) when the bytes there are no record of the first one's
    // revision, format code, sample interval and samples per trace.
    bool loadNextRecord();
    // Why the last loadFile failed, in one line; empty after a load that succeeded.
    QString lastError() const { return m_lastError; }
    // What the last loadFile made of a file it refused: no SEG-D file of a revision the layouts
    // know, a SEG-D file this reader does not take, or one whose traces run past its end (still
    // being written, or cut). None after a load that succeeded.
    enum Refusal { NoRefusal, NotSegD, Unreadable, Short };
    Refusal refusal() const { return m_refusal; }

    const SegDHeader *segDHeader() const;
    const QVector<qint64> &traceOffsets() const { return m_traceOffsets; }

private:
    // How far recognition got; the reason of the byte order that got further is kept.
    enum RecognitionStep { RevisionStep, HeaderStep, FormatStep, Recognised };

    // What the records of one file must share to convert into one SEG-Y file.
    struct RecordLayout
    {
        int major;
        int minor;
        int format;
        int samples;
        double interval;
    };
    RecordLayout recordLayout() const;
    static bool sameLayout(const RecordLayout &a, const RecordLayout &b);
    void setRecordOffset(qint64 offset);
    // Samples per trace of the current record (extension 1, else the record length).
    bool defineSamples();

    bool recognise();
    bool fail(const QString &reason);
    // Samples per trace from trace header extension 1 of the first trace; 0 without one.
    int extensionSamples();
    // A count from extension 1 holds when the traces fit the file and the second trace repeats
    // the first one's file number and count.
    bool confirmSamples(int count, bool fromExtension);
    QString samplesError(int extensionCount, int guess);
    // The file ends at end, or a record of the current one's revision begins there.
    bool recordEndsAt(qint64 end);
    bool seekTo(qint64 offset);
    bool readTraceAt(qint64 offset, qint64 *bytes = nullptr);
    // The traces of the sample count cannot fit into the bytes after the headers.
    bool exceedsFile(int samples) const;

    QVector<qint64> m_traceOffsets;
    RecognitionStep m_step = RevisionStep;
    QString m_lastError;
    Refusal m_refusal = NoRefusal;
};

} // namespace tapeconv

#endif // TAPECONV_SEGDFILE_H
