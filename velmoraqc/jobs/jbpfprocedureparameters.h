#ifndef JBPFPROCEDUREPARAMETERS_H
#define JBPFPROCEDUREPARAMETERS_H

#include "jprocedureparameters.h"

#include <QPolygonF>

// The band of the band-pass filter: (frequency in Hz, relative amplitude) vertices, and the
// highest frequency the editor shows.
class JBpfProcedureParameters : public JProcedureParameters
{
public:
    static constexpr double DefaultMaximumFrequency = 250.0;
    static QPolygonF defaultPolygon();

    JBpfProcedureParameters();
    JBpfProcedureParameters(const JBpfProcedureParameters &other) = default;
    JBpfProcedureParameters &operator=(const JBpfProcedureParameters &other) = default;

    double maximumFrequency() const { return m_maximumFrequency; }
    void setMaximumFrequency(double frequency) { m_maximumFrequency = frequency; }
    QPolygonF polygon() const { return m_polygon; }
    void setPolygon(const QPolygonF &polygon) { m_polygon = polygon; }

    bool isEqual(const JProcedureParameters *other) const override;
    // Restores the default band; the maximum frequency stays.
    void reset() override;
    void read(const QDomElement &element, const QString &prefix) override;
    void write(QDomElement &element, const QString &prefix) const override;

private:
    double m_maximumFrequency;
    QPolygonF m_polygon;
};

#endif // JBPFPROCEDUREPARAMETERS_H
