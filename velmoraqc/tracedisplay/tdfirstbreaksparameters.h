#ifndef TDFIRSTBREAKSPARAMETERS_H
#define TDFIRSTBREAKSPARAMETERS_H

// The velocity of the first-break line in metres per microsecond, the unit of the dataset's
// times; 0.0025 is 2500 m/s.
class TDFirstBreaksParameters
{
public:
    double velocity() const { return m_velocity; }
    void setVelocity(double velocity) { m_velocity = velocity; }

private:
    double m_velocity = 0.0025;
};

#endif // TDFIRSTBREAKSPARAMETERS_H
