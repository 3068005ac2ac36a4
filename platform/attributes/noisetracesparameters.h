/*
 * Declares the record with the two settings of the noise-trace count; copying, comparing and
 * storing go through the overrides of the base class.
 */
#ifndef NOISETRACESPARAMETERS_H
#define NOISETRACESPARAMETERS_H

#include "attributewordparameters.h"

// Noise-trace count. Defaults: first-break velocity 1500 m/s, amplitudes ratio 3.
class ATTRIBUTES_EXPORT NoiseTracesParameters : public AttributeWordParameters
{
public:
    // Needed because the copy constructor declared below suppresses the implicit default one.
    NoiseTracesParameters() = default;

    AttributesNameSpace::ParametersType type() const override;
    AttributeWordParameters *clone() const override;
    bool compareBaseParameters(AttributeWordParameters *other) const override;

    float firstBreakVelocity() const { return m_firstBreakVelocity; }
    void setFirstBreaksVelocity(float value) { m_firstBreakVelocity = value; }
    float amplitudesRatio() const { return m_amplitudesRatio; }
    void setAmplitudesRatio(float value) { m_amplitudesRatio = value; }

protected:
    // Used by clone; being protected, it keeps callers from copying the record through a base
    // reference.
    NoiseTracesParameters(const NoiseTracesParameters &) = default;
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

private:
    // These initial values also apply when a fresh record reads a text without the attribute.
    float m_firstBreakVelocity = 1500.0f;
    float m_amplitudesRatio = 3.0f;
};

#endif // NOISETRACESPARAMETERS_H
