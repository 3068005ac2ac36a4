/*
 * Carries the minimum, maximum, average and rms of one column as plain values set by the caller;
 * nothing is computed or checked here.
 */
#ifndef ATTRIBUTEWORDSTATISTICS_H
#define ATTRIBUTEWORDSTATISTICS_H

#include "attributes_global.h"

#include <QString>

// Summary of one attribute column over many records.
class ATTRIBUTES_EXPORT AttributeWordStatistics
{
public:
    AttributeWordStatistics() = default;
    explicit AttributeWordStatistics(const QString &name);

    // Fixed at construction, as there is no setter; it is the key AttributesStatistics searches
    // by.
    QString name() const { return m_name; }
    double minimum() const { return m_minimum; }
    void setMinimum(double value) { m_minimum = value; }
    double maximum() const { return m_maximum; }
    void setMaximum(double value) { m_maximum = value; }
    double average() const { return m_average; }
    void setAverage(double value) { m_average = value; }
    double rms() const { return m_rms; }
    void setRms(double value) { m_rms = value; }

private:
    QString m_name;
    // Zero also stands for "not set yet".
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    double m_average = 0.0;
    double m_rms = 0.0;
};

#endif // ATTRIBUTEWORDSTATISTICS_H
