#ifndef SSATTRIBUTESJOB_H
#define SSATTRIBUTESJOB_H

#include "exesignalrequester.h"
#include "sskeysdata.h"
#include "sskeysformat.h"

#include <QtMath>

// What the attribute jobs share: progress by rows and the keys of a record row.
namespace SSAttributesJob {

// Sends qRound(rows x 99 / total) when it differs from the last value sent.
class Progress
{
public:
    Progress(ExeSignalRequester *requester, int total)
        : m_requester(requester)
        , m_total(total)
    { }

    void send(int percent)
    {
        if (m_requester && percent != m_last)
            m_requester->setProgress(percent);
        m_last = percent;
    }
    void row(int rows) { send(m_total > 0 ? qRound(rows * 99.0 / m_total) : 99); }

private:
    ExeSignalRequester *m_requester;
    int m_total;
    int m_last = -1;
};

// The key values of a record row, by key name.
inline SSKeysData keysOf(const SSKeysFormat &keysFormat, const AttributesData &row)
{
    SSKeysData keys(keysFormat);
    keys.fill(row);
    return keys;
}

} // namespace SSAttributesJob

#endif // SSATTRIBUTESJOB_H
