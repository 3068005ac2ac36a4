/*
 * Turns counts of finished items into percentages and passes them to the requester; with a null
 * requester the counting goes on silently.
 */
#include "ssjobprogress.h"

#include "exesignalrequester.h"

#include <QtGlobal>

SSJobProgress::SSJobProgress(ExeSignalRequester *requester, int total)
    : m_requester(requester)
    , m_total(total)
{ }

void SSJobProgress::report(int percent)
{
    if (m_requester)
        m_requester->setProgress(percent);
}

void SSJobProgress::begin(int done)
{
    m_done = done;
    m_last = m_total > 0 ? qRound(done * 99.0 / m_total) : 0;
    report(m_last);
}

void SSJobProgress::advance()
{
    setDone(m_done + 1);
}

void SSJobProgress::setDone(int done)
{
    m_done = done;
    if (m_total <= 0)
        return;
    const int percent = qRound(m_done * 99.0 / m_total);
    // With a total of 200, item 2 gives 0.99, rounded to 1, and is reported; item 3 gives 1.485,
    // also 1, and is not.
    if (percent != m_last) {
        m_last = percent;
        report(percent);
    }
}
