/*
 * Holds the bare device pointer; replacing it leaves the former device untouched.
 */
#include "ioabstract.h"

IOAbstract::IOAbstract(QIODevice *device)
    : m_device(device)
{ }

IOAbstract::~IOAbstract() = default;

QIODevice *IOAbstract::device() const
{
    return m_device;
}

void IOAbstract::setDevice(QIODevice *device)
{
    m_device = device;
}
