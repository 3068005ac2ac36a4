/*
 * Describes a ratio between the amplitudes of two groups of windows, given as two lists of window
 * ids. One amplitude type serves both groups, and a separate type selects the form of the ratio.
 * Callers fill in the lists through the setters and then ask isValid(), as the setters store what
 * they get without checking it.
 */
#ifndef AMPLITUDESRATIOPARAMETERS_H
#define AMPLITUDESRATIOPARAMETERS_H

#include "attributewordparameters.h"
#include <QList>

// Ratio of the amplitudes of two sets of time windows. Defaults: RMS, plain ratio.
class ATTRIBUTES_EXPORT AmplitudesRatioParameters : public AttributeWordParameters
{
public:
    AmplitudesRatioParameters() = default;

    AttributesNameSpace::ParametersType type() const override;
    AttributeWordParameters *clone() const override;
    bool compareBaseParameters(AttributeWordParameters *other) const override;
    bool isValid(QStringList *reasons) const override;

    QList<int> windowIds1() const { return m_windowIds1; }
    void setWindowIds1(const QList<int> &value) { m_windowIds1 = value; }
    QList<int> windowIds2() const { return m_windowIds2; }
    void setWindowIds2(const QList<int> &value) { m_windowIds2 = value; }
    AttributesNameSpace::AmplitudeType amplitudeType() const { return m_amplitudeType; }
    void setAmplitudeType(AttributesNameSpace::AmplitudeType value) { m_amplitudeType = value; }
    AttributesNameSpace::AmplitudesRatioType amplitudesRatioType() const
    {
        return m_amplitudesRatioType;
    }
    void setAmplitudesRatioType(AttributesNameSpace::AmplitudesRatioType value)
    {
        m_amplitudesRatioType = value;
    }

protected:
    // Reached from outside through clone(), so a copy made by way of a base pointer keeps its full
    // type.
    AmplitudesRatioParameters(const AmplitudesRatioParameters &) = default;
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

private:
    // Both lists start empty, so a default-constructed object fails isValid() until each has an
    // id.
    QList<int> m_windowIds1;
    QList<int> m_windowIds2;
    AttributesNameSpace::AmplitudeType m_amplitudeType = AttributesNameSpace::RmsAmplitude;
    AttributesNameSpace::AmplitudesRatioType m_amplitudesRatioType =
        AttributesNameSpace::PlainRatio;
};

#endif // AMPLITUDESRATIOPARAMETERS_H
