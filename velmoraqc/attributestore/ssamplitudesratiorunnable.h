#ifndef SSAMPLITUDESRATIORUNNABLE_H
#define SSAMPLITUDESRATIORUNNABLE_H

#include "ssgeophysicalattributerunnable.h"

// The amplitude over the numerator windows divided by that over the denominator windows
// (windowIds2), plain or as 10 log10.
class SSAmplitudesRatioRunnable : public SSGeophysicalAttributeRunnable
{
public:
    void setWindowIds2(const QList<int> &ids) { m_windowIds2 = ids; }
    void run() override;

private:
    QList<int> m_windowIds2;
};

#endif // SSAMPLITUDESRATIORUNNABLE_H
