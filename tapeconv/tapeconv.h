#ifndef TAPECONV_TAPECONV_H
#define TAPECONV_TAPECONV_H

#include "abstractexporter.h"
#include "headerdecoding.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QVector>

class QIODevice;
class QFileDevice;

namespace tapeconv {

class ConfigurationElement;
class ExportElement;
class SegDFile;

// Converts SEG-D field tapes into one SEG-Y revision 1 file per job: the text header from the
// built-in template, a 240-byte header and the samples per trace, then the binary header.
// An input may hold several records of one layout one after another; a job succeeds only when
// every input gave all of its traces and nothing but records after them, at least one trace was
// written and every write succeeded. The file is written beside the output and
// moved into place at the end, so a job that fails or is stopped leaves the output path as it
// was; lastError() then says why.
class TapeConv : public AbstractExporter
{
    Q_OBJECT

public:
    explicit TapeConv(QObject *parent = nullptr);
    ~TapeConv() override;

    // Takes copies of the output layout's elements and their input partners.
    bool prepareLayout(const QString &layoutName);
    void clearLayout();
    // The text header and a zero binary header: the first 3600 bytes of the output.
    bool writeTextHeader(QIODevice *device);
    bool writeBinaryHeader(QIODevice *device);
    void buildTraceHeader(QByteArray &buffer, int exponent);

    static const int TextHeaderSize = 3200;
    static const int BinaryHeaderSize = 400;
    static const int TraceHeaderSize = 240;

protected:
    void run() override;

private:
    using ElementPair = QPair<ExportElement *, ConfigurationElement *>;

    // A job naming an unknown layout, an output format without encoder, an output that is not
    // a regular file or that is one of its inputs is refused before anything is written.
    bool jobIsValid();
    bool convertJob();
    bool writeOutput(QFileDevice &output);
    // Converts the traces of every record of one input; false unless all were written.
    bool convertFile(const QString &path, QIODevice &output, bool *stopped);
    // Converts the traces of the record loaded last; false unless all of them were written.
    bool convertRecord(const QString &path, QIODevice &output, bool *stopped);
    // Writes the traces waiting and empties their buffer; false with the reason recorded when
    // the output took fewer bytes.
    bool writeRecords(QIODevice &output);
    // Records the reason of a failure; false.
    bool fail(const QString &reason);
    // The reason of one input, named when the job has several.
    bool failInput(const QString &path, const QString &reason);
    // Two to the descale multiplier of the trace's own channel set descriptor.
    float descaleExponent();
    // Where a trace header element's input lies in the trace, when its own bytes give it.
    struct TracePlace
    {
        bool own = false;
        FieldPlace place;
    };

    double elementValue(const ElementPair &pair, const TracePlace &input) const;

    SegDFile *m_segd;
    float m_layoutRevision = 0.0f;
    QVector<ElementPair> m_binaryHeaderElements;
    QVector<ElementPair> m_traceHeaderElements;
    QVector<TracePlace> m_tracePlaces; // one for each trace header element
    QByteArray m_traceHeader;
    QByteArray m_samples;
    // Converted traces waiting for their batch to be written.
    QByteArray m_records;
    QHash<int, float> m_descaleExponents; // by channel set descriptor, for the current input
    // The trace's scan type and channel set in the input layout of the current record.
    const ConfigurationElement *m_scanTypeElement = nullptr;
    const ConfigurationElement *m_channelSetElement = nullptr;
};

} // namespace tapeconv

#endif // TAPECONV_TAPECONV_H
