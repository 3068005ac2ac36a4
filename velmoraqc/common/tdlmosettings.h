#ifndef TDLMOSETTINGS_H
#define TDLMOSETTINGS_H

// Linear-moveout settings of the trace display: the velocity in metres per microsecond and
// the times in microseconds, the unit of the dataset's sample rate.
class TDLmoSettings
{
public:
    TDLmoSettings();

    double velocity() const { return m_velocity; }
    void setVelocity(double velocity) { m_velocity = velocity; }
    double timeShift() const { return m_timeShift; }
    void setTimeShift(double timeShift) { m_timeShift = timeShift; }
    double overLineInterval() const { return m_overLineInterval; }
    void setOverLineInterval(double interval) { m_overLineInterval = interval; }
    double underLineInterval() const { return m_underLineInterval; }
    void setUnderLineInterval(double interval) { m_underLineInterval = interval; }

private:
    double m_velocity;
    double m_timeShift;
    double m_overLineInterval;
    double m_underLineInterval;
};

#endif // TDLMOSETTINGS_H
