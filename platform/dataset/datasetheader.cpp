/*
 * Wraps an implicitly shared QVector, so copies of a layout share their words until one changes.
 */
#include "datasetheader.h"

DatasetHeader::DatasetHeader() = default;

void DatasetHeader::append(const DatasetHeaderWord &word)
{
    m_words.append(word);
}
void DatasetHeader::insert(int i, const DatasetHeaderWord &word)
{
    // i may equal count(), which appends.
    m_words.insert(i, word);
}
void DatasetHeader::replace(int i, const DatasetHeaderWord &word)
{
    m_words.replace(i, word);
}
void DatasetHeader::removeAt(int i)
{
    m_words.removeAt(i);
}
void DatasetHeader::clear()
{
    m_words.clear();
}
int DatasetHeader::count() const
{
    return m_words.count();
}
bool DatasetHeader::isEmpty() const
{
    return m_words.isEmpty();
}
const DatasetHeaderWord &DatasetHeader::at(int i) const
{
    return m_words.at(i);
}
DatasetHeaderWord &DatasetHeader::operator[](int i)
{
    // Detaches shared storage even when the caller only reads, after which sharesWords() is false
    // for the former copies.
    return m_words[i];
}

int DatasetHeader::index(const QString &name) const
{
    // Names are compared case-sensitively.
    for (int i = 0; i < m_words.count(); ++i) {
        if (m_words.at(i).name() == name)
            return i;
    }
    return -1;
}

bool DatasetHeader::operator==(const DatasetHeader &other) const
{
    return m_words == other.m_words;
}
