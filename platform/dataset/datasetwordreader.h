#ifndef DATASETWORDREADER_H
#define DATASETWORDREADER_H

#include "datasettrace.h"

#include <QString>

// Reads one header word, by name, off trace after trace. Its slot is looked up once per layout
// (the traces of a seismogram share one) instead of by name on every trace, a search through the
// layout's words.
class DatasetWordReader
{
public:
    explicit DatasetWordReader(const QString &name)
        : m_name(name)
    { }

    // The word's value on the trace, as DatasetTrace::headerValue(name) gives it.
    double value(const DatasetTrace &trace)
    {
        if (&trace.layout() != m_layout) {
            m_layout = &trace.layout();
            m_slot = m_layout->index(m_name);
        }
        return trace.headerValue(m_slot);
    }

private:
    QString m_name;
    const DatasetHeader *m_layout = nullptr;
    int m_slot = -1;
};

#endif // DATASETWORDREADER_H
