#ifndef OFFSETLIMITATIONPARAMETERS_H
#define OFFSETLIMITATIONPARAMETERS_H

#include "geometryattributewordparameters.h"

// A word counted over the traces whose offset lies within a range, when the limitation is on.
class GEOMETRYATTRIBUTES_EXPORT OffsetLimitationParameters : public GeometryAttributeWordParameters
{
public:
    OffsetLimitationParameters(const QString &name, GeometryAttributesNameSpace::Word type,
                               bool enabled);

    bool isEnableOffsetLimitation() const;
    void setEnableOffsetLimitation(bool enable);
    float minimumOffset() const;
    void setMinimumOffset(float offset);
    float maximumOffset() const;
    void setMaximumOffset(float offset);

    // "<switch 0|1>;<minimum>;<maximum>", offsets with every digit a float needs.
    QString toString() const override;
    bool fromString(const QString &text) override;
    bool isEqual(const GeometryAttributeWordParameters &other) const override;
    void reset() override;
    Kind kind() const override;

private:
    bool m_enableOffsetLimitation = false;
    float m_minimumOffset = 0.0f;
    float m_maximumOffset = 0.0f;
};

#endif // OFFSETLIMITATIONPARAMETERS_H
