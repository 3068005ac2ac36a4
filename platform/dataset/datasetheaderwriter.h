#ifndef DATASETHEADERWRITER_H
#define DATASETHEADERWRITER_H

#include "dataset_global.h"

class DatasetHeader;
class QIODevice;

// Writes a trace-header layout, every field of every word, as versioned UTF-8 text.
class DATASET_EXPORT DatasetHeaderWriter
{
public:
    explicit DatasetHeaderWriter(QIODevice *device);

    // False when the device is missing or refuses the bytes.
    bool write(const DatasetHeader &header);

private:
    QIODevice *m_device;
};

#endif // DATASETHEADERWRITER_H
