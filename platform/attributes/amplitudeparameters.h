/*
 * Extends the settings of time windows with the kind of amplitude to measure, and overrides the
 * base class's hooks so that the kind takes part in copying, comparison and XML.
 */
#ifndef AMPLITUDEPARAMETERS_H
#define AMPLITUDEPARAMETERS_H

#include "windowsparameters.h"

// Amplitude in time windows. Default: RMS.
class ATTRIBUTES_EXPORT AmplitudeParameters : public WindowsParameters
{
public:
    AmplitudeParameters() = default;

    AttributesNameSpace::ParametersType type() const override;
    AttributeWordParameters *clone() const override;
    bool compareBaseParameters(AttributeWordParameters *other) const override;

    AttributesNameSpace::AmplitudeType amplitudeType() const { return m_amplitudeType; }
    void setAmplitudeType(AttributesNameSpace::AmplitudeType value) { m_amplitudeType = value; }

protected:
    // Protected, so outside code copies through clone(), which keeps the derived type.
    AmplitudeParameters(const AmplitudeParameters &) = default;
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

private:
    AttributesNameSpace::AmplitudeType m_amplitudeType = AttributesNameSpace::RmsAmplitude;
};

#endif // AMPLITUDEPARAMETERS_H
