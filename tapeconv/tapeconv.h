#ifndef TAPECONV_TAPECONV_H
#define TAPECONV_TAPECONV_H

#include "abstractexporter.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QVector>

class QFile;
class QIODevice;

namespace tapeconv {

class ConfigurationElement;
class ExportElement;
class SegDFile;

// Converts SEG-D field tapes into one SEG-Y revision 1 file per job: the text header from the
// built-in template, a 240-byte header and the samples per trace, then the binary header.
// A job succeeds only when every input gave all of its traces, at least one trace was written
// and every write succeeded.
class TapeConv : public AbstractExporter
{
    Q_OBJECT

public:
    explicit TapeConv(QObject *parent = nullptr);
    ~TapeConv() override;

    // Takes copies of the output layout's elements and their input partners.
    bool prepareLayout(const QString &layoutName);
    void clearLayout();
    bool writeTextHeader(const QString &path);
    bool writeBinaryHeader(QIODevice *device);
    void buildTraceHeader(QByteArray &buffer, int exponent);

    static const int TextHeaderSize = 3200;
    static const int BinaryHeaderSize = 400;
    static const int TraceHeaderSize = 240;

protected:
    void run() override;

private:
    using ElementPair = QPair<ExportElement *, ConfigurationElement *>;

    // A job naming an unknown layout, an output format without encoder, or an output that is one
    // of its inputs is refused before anything is written.
    bool jobIsValid() const;
    bool convertJob();
    // Converts the traces of one input; false unless all of them were written.
    bool convertFile(const QString &path, QFile &output, bool *stopped);
    // Two to the descale multiplier of the trace's own channel set descriptor.
    float descaleExponent();
    double elementValue(const ElementPair &pair) const;

    SegDFile *m_segd;
    float m_layoutRevision = 0.0f;
    QVector<ElementPair> m_binaryHeaderElements;
    QVector<ElementPair> m_traceHeaderElements;
    QByteArray m_traceHeader;
    QByteArray m_samples;
    QByteArray m_record;
    QHash<int, float> m_descaleExponents; // by channel set descriptor, for the current input
};

} // namespace tapeconv

#endif // TAPECONV_TAPECONV_H
