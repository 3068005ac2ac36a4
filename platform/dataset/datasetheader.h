#ifndef DATASETHEADER_H
#define DATASETHEADER_H

#include "dataset_global.h"
#include "datasetheaderword.h"

#include <QVector>

// The trace-header layout of a dataset: its words in order.
class DATASET_EXPORT DatasetHeader
{
public:
    DatasetHeader();

    void append(const DatasetHeaderWord &word);
    void insert(int i, const DatasetHeaderWord &word);
    void replace(int i, const DatasetHeaderWord &word);
    void removeAt(int i);
    void clear();

    int count() const;
    bool isEmpty() const;
    const DatasetHeaderWord &at(int i) const;
    const DatasetHeaderWord &operator[](int i) const { return at(i); }
    DatasetHeaderWord &operator[](int i);
    // Index of the first word with this name, -1 when there is none.
    int index(const QString &name) const;

    // Whether the two hold the very same words, shared by copying: then they are equal bit for
    // bit, which a test of identity tells without comparing them.
    bool sharesWords(const DatasetHeader &other) const
    {
        return m_words.constData() == other.m_words.constData();
    }

    bool operator==(const DatasetHeader &other) const;
    bool operator!=(const DatasetHeader &other) const { return !(*this == other); }

private:
    QVector<DatasetHeaderWord> m_words;
};

#endif // DATASETHEADER_H
