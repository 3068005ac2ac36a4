/*
 * Adds a time-shift limit to the window list inherited from WindowsParameters. isValid() is not
 * overridden, so at least one window must still be chosen.
 */
#ifndef SIGNALNOISEPARAMETERS_H
#define SIGNALNOISEPARAMETERS_H

#include "windowsparameters.h"

// Signal/noise ratio in time windows. Default time-shift limit: 10 ms.
class ATTRIBUTES_EXPORT SignalNoiseParameters : public WindowsParameters
{
public:
    SignalNoiseParameters() = default;

    AttributesNameSpace::ParametersType type() const override;
    AttributeWordParameters *clone() const override;
    bool compareBaseParameters(AttributeWordParameters *other) const override;

    int timeShiftLimit() const { return m_timeShiftLimit; }
    void setTimeShiftLimit(int value) { m_timeShiftLimit = value; }

protected:
    SignalNoiseParameters(const SignalNoiseParameters &) = default;
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

private:
    // A further field would also have to go into compareBaseParameters(), read() and write();
    // clone() would pick it up by itself.
    int m_timeShiftLimit = 10;
};

#endif // SIGNALNOISEPARAMETERS_H
