/*
 * Rebuilds the flags and their count on each call, so a reused worker carries nothing over, and
 * null traces give no flags and count 0.
 */
#include "sstechnicalattributethread.h"

#include "datasettracelist.h"

SSTechnicalAttributeThread::SSTechnicalAttributeThread() = default;

SSTechnicalAttributeThread::~SSTechnicalAttributeThread() = default;

void SSTechnicalAttributeThread::flagTraces(const std::function<bool(int)> &isFlagged)
{
    const int n = m_traces ? m_traces->size() : 0;
    m_flags.fill(false, n);
    m_count = 0;
    for (int i = 0; i < n; ++i) {
        m_flags[i] = isFlagged(i);
        m_count += m_flags[i] ? 1 : 0;
    }
}
