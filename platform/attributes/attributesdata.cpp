/*
 * Stores one value per word of a format and moves values between records by word name. Access by
 * name turns the name into an index first, and an unknown name becomes -1, which the index
 * versions reject. Copying between records takes a short cut when both share one format and
 * otherwise matches the words one by one.
 */
#include "attributesdata.h"

#include "fuzzycompare.h"

namespace {
const double blank = -1e6;
}

AttributesData::AttributesData(const AttributesFormat &format)
    : m_format(format)
    , m_values(size_t(format.size()), blankValue())
{ }

QVariant AttributesData::blankValue()
{
    return QVariant(blank);
}

bool AttributesData::isBlank(const QVariant &value)
{
    return fuzzyCompare(value.toDouble(), blank, 1e-20);
}

QVariant AttributesData::value(int index) const
{
    return index >= 0 && index < count() ? m_values[size_t(index)] : QVariant();
}

QVariant AttributesData::value(const QString &name) const
{
    return value(m_format.index(name));
}

bool AttributesData::setValue(int index, const QVariant &value)
{
    if (index < 0 || index >= count())
        return false;
    m_values[size_t(index)] = value;
    return true;
}

bool AttributesData::setValue(const QString &name, const QVariant &value)
{
    return setValue(m_format.index(name), value);
}

QVector<QVariant> AttributesData::values() const
{
    return QVector<QVariant>(m_values.begin(), m_values.end());
}

void AttributesData::fill(const AttributesData &other)
{
    // Equal data pointers mean the two formats share their storage, so positions agree and the
    // values can be copied without comparing names.
    if (m_format.constData() == other.m_format.constData()) { // one shared format
        m_values = other.m_values;
        return;
    }
    // Formats mostly share their order, perhaps shifted (the keys first in one of them), so
    // the word after the last one found is tried first, then the same position.
    const auto matches = [&other](int j, const QString &name) {
        return j < other.count() && other.m_format.at(j).name() == name;
    };
    int next = 0;
    // With A, B, C here and K, A, B, C in other, A is found at 1 by the full search; B and C then
    // match at once at 2 and 3.
    for (int i = 0; i < count(); ++i) {
        const QString &name = m_format.at(i).name();
        const int j = matches(next, name) ? next
            : matches(i, name)            ? i
                                          : other.m_format.index(name);
        // A word that other lacks keeps its present value, and next stays where it was.
        if (j >= 0) {
            m_values[size_t(i)] = other.m_values[size_t(j)];
            next = j + 1;
        }
    }
}

void AttributesData::fillIn(AttributesData &target) const
{
    target.fill(*this);
}
