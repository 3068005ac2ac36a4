/*
 * Keeps a device pointer and a header string; the device is neither opened, read nor deleted here.
 */
#include "ioasciicolumnformat.h"

IOAsciiColumnFormat::IOAsciiColumnFormat(QIODevice *device)
    : m_device(device)
{ }

IOAsciiColumnFormat::~IOAsciiColumnFormat() = default;

QIODevice *IOAsciiColumnFormat::device() const
{
    return m_device;
}

void IOAsciiColumnFormat::setHeader(const QString &header)
{
    m_header = header;
}

QString IOAsciiColumnFormat::header() const
{
    return m_header;
}
