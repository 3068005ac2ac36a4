#ifndef TAPECONV_ABSTRACTHEADER_H
#define TAPECONV_ABSTRACTHEADER_H

#include "tapeconv_global.h"

#include <QVariant>

class QIODevice;

namespace tapeconv {

class ConfigurationElement;

// The file-level header blocks of a field tape.
class TAPECONV_EXPORT AbstractHeader
{
public:
    AbstractHeader();
    virtual ~AbstractHeader();

    // Reads every file-level block; the offset of the first trace, or -1.
    virtual qint64 readHeaders(QIODevice *device) = 0;
    virtual int headerLength() const = 0;
    // The element decoded from the block its header kind and number designate.
    virtual QVariant value(const ConfigurationElement *element, int headerNumber,
                           bool useExtensions) const;
    // The element of the current input layout; the text "error" for an unknown id.
    virtual QVariant value(const QString &id, int headerNumber, bool useExtensions) const;
    virtual int majorRevision(QIODevice *device) const = 0;
    virtual int minorRevision(QIODevice *device) const = 0;
    virtual int formatCode() const = 0;
    // The start of a block and, in available, the bytes held from there on; null when the
    // file has no such block.
    virtual const uchar *block(int kind, int number, int *available = nullptr) const = 0;

    bool bigEndian() const { return m_bigEndian; }
    void setBigEndian(bool bigEndian) { m_bigEndian = bigEndian; }

private:
    AbstractHeader(const AbstractHeader &) = delete;
    AbstractHeader &operator=(const AbstractHeader &) = delete;

    bool m_bigEndian = true;
};

} // namespace tapeconv

#endif // TAPECONV_ABSTRACTHEADER_H
