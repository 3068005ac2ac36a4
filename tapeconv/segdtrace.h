#ifndef TAPECONV_SEGDTRACE_H
#define TAPECONV_SEGDTRACE_H

#include "abstracttrace.h"

#include <QMetaType>

namespace tapeconv {

// One demultiplexed SEG-D trace: the 20-byte trace header, its extension blocks and samples.
class SegDTrace : public AbstractTrace
{
public:
    static const int HeaderSize = 20;
    static const int ExtensionSize = 32;

    SegDTrace();
    SegDTrace(const SegDTrace &other);
    ~SegDTrace() override;

    AbstractTrace *clone() const override;
    void assign(const AbstractTrace &other) override;
    qint64 readHeader(QDataStream &stream) override;
    qint64 readSamples(QDataStream &stream) override;
    const uchar *block(int kind, int number, int *available = nullptr) const override;

    const CharBuff &extensions() const { return m_extensions; }

private:
    CharBuff m_extensions;
};

} // namespace tapeconv

Q_DECLARE_METATYPE(tapeconv::SegDTrace)

#endif // TAPECONV_SEGDTRACE_H
