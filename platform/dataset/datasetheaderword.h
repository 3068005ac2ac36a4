#ifndef DATASETHEADERWORD_H
#define DATASETHEADERWORD_H

#include "dataset_global.h"
#include "datasetnamespace.h"

#include <QString>

// One word of a trace-header layout: where it lies in the 240-byte trace header (a negative
// position marks a word the program generated itself), how it is coded, and the range of its
// values over a dataset.
class DATASET_EXPORT DatasetHeaderWord
{
public:
    DatasetHeaderWord();

    // References: the header lookups by name run per trace on many threads at once, and a
    // copy's reference count was one cache line that all of them wrote.
    const QString &name() const;
    void setName(const QString &name);
    int position() const;
    void setPosition(int position);
    DatasetNameSpace::DataCoding dataCoding() const;
    void setDataCoding(DatasetNameSpace::DataCoding coding);
    double minimum() const;
    void setMinimum(double minimum);
    double maximum() const;
    void setMaximum(double maximum);
    bool isScalar() const;
    void setScalar(bool scalar);
    const QString &scalarName() const;
    void setScalarName(const QString &name);
    QString comment() const;
    void setComment(const QString &comment);
    bool isCustom() const;
    void setCustom(bool custom);

    bool operator==(const DatasetHeaderWord &other) const;
    bool operator!=(const DatasetHeaderWord &other) const { return !(*this == other); }

private:
    QString m_name;
    int m_position = -1;
    DatasetNameSpace::DataCoding m_dataCoding = DatasetNameSpace::NoneCoding;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    bool m_scalar = false;
    QString m_scalarName;
    QString m_comment;
    bool m_custom = false;
};

#endif // DATASETHEADERWORD_H
