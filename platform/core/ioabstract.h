#ifndef IOABSTRACT_H
#define IOABSTRACT_H

#include "core_global.h"

class QIODevice;

// Base of the settings and job readers and writers: the device they work on, not owned. The
// caller opens and positions it.
class CORE_EXPORT IOAbstract
{
public:
    explicit IOAbstract(QIODevice *device = nullptr);
    virtual ~IOAbstract();

    QIODevice *device() const;
    void setDevice(QIODevice *device);

private:
    QIODevice *m_device;
};

#endif // IOABSTRACT_H
