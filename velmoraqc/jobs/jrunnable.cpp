/*
 * Guards process() against missing traces and offers workers a plain sample copy.
 */
#include "jrunnable.h"

#include "datasettrace.h"

#include <cstring>

JRunnable::JRunnable() = default;

JRunnable::~JRunnable() = default;

void JRunnable::run()
{
    if (m_input && m_output)
        process();
}

void JRunnable::copyThrough() const
{
    // In place the samples are already there, and memcpy must not get overlapping ranges.
    if (m_input == m_output)
        return;
    const int n = qMin(m_input->dataCount(), m_output->dataCount());
    if (n > 0)
        std::memcpy(m_output->data(), m_input->data(), size_t(n) * sizeof(float));
}
