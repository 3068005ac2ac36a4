/*
 * Stores the fields of one header word and hands them back through plain getters and setters. No
 * setter checks its argument or touches another field, so a minimum above the maximum, or a scalar
 * name on a word itself flagged as scalar, is kept as given. Equality is the one operation that
 * looks at all fields together.
 */
#include "datasetheaderword.h"

DatasetHeaderWord::DatasetHeaderWord() = default;

const QString &DatasetHeaderWord::name() const
{
    return m_name;
}
void DatasetHeaderWord::setName(const QString &name)
{
    m_name = name;
}
int DatasetHeaderWord::position() const
{
    return m_position;
}
void DatasetHeaderWord::setPosition(int position)
{
    m_position = position;
}
DatasetNameSpace::DataCoding DatasetHeaderWord::dataCoding() const
{
    return m_dataCoding;
}
void DatasetHeaderWord::setDataCoding(DatasetNameSpace::DataCoding coding)
{
    m_dataCoding = coding;
}
double DatasetHeaderWord::minimum() const
{
    return m_minimum;
}
void DatasetHeaderWord::setMinimum(double minimum)
{
    m_minimum = minimum;
}
double DatasetHeaderWord::maximum() const
{
    return m_maximum;
}
void DatasetHeaderWord::setMaximum(double maximum)
{
    m_maximum = maximum;
}
bool DatasetHeaderWord::isScalar() const
{
    return m_scalar;
}
void DatasetHeaderWord::setScalar(bool scalar)
{
    m_scalar = scalar;
}
// The reference is to the member itself, so it is valid only while this word lives and shows any
// later setScalarName().
const QString &DatasetHeaderWord::scalarName() const
{
    return m_scalarName;
}
void DatasetHeaderWord::setScalarName(const QString &name)
{
    m_scalarName = name;
}
QString DatasetHeaderWord::comment() const
{
    return m_comment;
}
void DatasetHeaderWord::setComment(const QString &comment)
{
    m_comment = comment;
}
bool DatasetHeaderWord::isCustom() const
{
    return m_custom;
}
void DatasetHeaderWord::setCustom(bool custom)
{
    m_custom = custom;
}

// Compares all nine fields, descriptive ones included: two words that differ only in comment are
// unequal. The range limits are compared exactly, without tolerance, so a NaN limit makes a word
// unequal even to itself.
bool DatasetHeaderWord::operator==(const DatasetHeaderWord &other) const
{
    return m_name == other.m_name && m_position == other.m_position
        && m_dataCoding == other.m_dataCoding && m_minimum == other.m_minimum
        && m_maximum == other.m_maximum && m_scalar == other.m_scalar
        && m_scalarName == other.m_scalarName && m_comment == other.m_comment
        && m_custom == other.m_custom;
}
