#ifndef DATASETHEADERREADER_H
#define DATASETHEADERREADER_H

#include "dataset_global.h"

class DatasetHeader;
class DatasetHeaderWord;
class QIODevice;

// Reads what DatasetHeaderWriter wrote. With parsing on, the words must also make a usable
// layout (a known coding, a position that fits the 240-byte trace header or is negative,
// unique names); stored layouts are read with parsing off.
class DATASET_EXPORT DatasetHeaderReader
{
public:
    explicit DatasetHeaderReader(QIODevice *device);

    bool isParse() const;
    void setParse(bool parse);

    // Reads the whole device. Malformed text gives false and an empty header.
    bool read(DatasetHeader &header);

private:
    bool readWords(DatasetHeader &header) const;
    bool isUsable(const DatasetHeader &header) const;

    QIODevice *m_device;
    bool m_parse = true;
};

#endif // DATASETHEADERREADER_H
