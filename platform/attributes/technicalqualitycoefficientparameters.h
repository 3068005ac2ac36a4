/*
 * Holds two tolerated shares of traces, as percentages rather than fractions. The setters store
 * the float as passed. Type, cloning, comparison and XML storage are overrides, which lets callers
 * work with the object through an AttributeWordParameters pointer.
 */
#ifndef TECHNICALQUALITYCOEFFICIENTPARAMETERS_H
#define TECHNICALQUALITYCOEFFICIENTPARAMETERS_H

#include "attributewordparameters.h"

// Technical quality coefficient. Defaults: both acceptable percentages 10.
class ATTRIBUTES_EXPORT TechnicalQualityCoefficientParameters : public AttributeWordParameters
{
public:
    TechnicalQualityCoefficientParameters() = default;

    AttributesNameSpace::ParametersType type() const override;
    AttributeWordParameters *clone() const override;
    bool compareBaseParameters(AttributeWordParameters *other) const override;

    float sequentialNoiseTracesAcceptablePercent() const
    {
        return m_sequentialNoiseTracesAcceptablePercent;
    }
    void setSequentialNoiseTracesAcceptablePercent(float value)
    {
        m_sequentialNoiseTracesAcceptablePercent = value;
    }
    float zeroAndNoiseTracesAcceptablePercent() const
    {
        return m_zeroAndNoiseTracesAcceptablePercent;
    }
    void setZeroAndNoiseTracesAcceptablePercent(float value)
    {
        m_zeroAndNoiseTracesAcceptablePercent = value;
    }

protected:
    // Used by clone(); being protected, it keeps outside code from making copies by value.
    TechnicalQualityCoefficientParameters(const TechnicalQualityCoefficientParameters &) = default;
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

private:
    // A percentage: one trace in ten is written 10, not 0.1.
    float m_sequentialNoiseTracesAcceptablePercent = 10.0f;
    float m_zeroAndNoiseTracesAcceptablePercent = 10.0f;
};

#endif // TECHNICALQUALITYCOEFFICIENTPARAMETERS_H
