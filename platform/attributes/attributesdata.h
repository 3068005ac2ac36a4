#ifndef ATTRIBUTESDATA_H
#define ATTRIBUTESDATA_H

#include "attributes_global.h"
#include "attributesformat.h"

#include <QVariant>

#include <vector>

// One attribute record: a value per word of its format, blank at construction. The values are
// held in storage sized once at construction and never shared between copies, so setValue never
// reallocates or detaches: several threads may write distinct words of one record.
class ATTRIBUTES_EXPORT AttributesData
{
public:
    AttributesData() = default;
    explicit AttributesData(const AttributesFormat &format);
    virtual ~AttributesData() = default;

    // The missing value: a double below every real attribute value.
    static QVariant blankValue();
    static bool isBlank(const QVariant &value);

    const AttributesFormat &format() const { return m_format; }
    int count() const { return int(m_values.size()); }

    // An invalid variant for an index or name outside the format.
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    // False (and nothing changes) for an index or name outside the format.
    bool setValue(int index, const QVariant &value);
    bool setValue(const QString &name, const QVariant &value);
    QVector<QVariant> values() const;
    // The values in format order, count() of them, without a copy.
    const QVariant *constData() const { return m_values.data(); }

    // Takes the values of the words of other that have a word of the same name here.
    void fill(const AttributesData &other);
    // Writes the values into the words of target that have the same name here.
    void fillIn(AttributesData &target) const;

private:
    AttributesFormat m_format;
    std::vector<QVariant> m_values;
};

Q_DECLARE_METATYPE(AttributesData)

#endif // ATTRIBUTESDATA_H
