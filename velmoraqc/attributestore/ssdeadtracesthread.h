#ifndef SSDEADTRACESTHREAD_H
#define SSDEADTRACESTHREAD_H

#include "sstechnicalattributethread.h"

#include <optional>
#include <vector>

// Flags the zero traces, and those with samples that are not finite (a damaged trace).
class SSDeadTracesThread : public SSTechnicalAttributeThread
{
public:
    // The finiteness of the traces tested already, by trace; the others are tested here.
    void setFiniteTraces(const std::vector<std::optional<bool>> *finite) { m_finite = finite; }

protected:
    void run() override;

private:
    const std::vector<std::optional<bool>> *m_finite = nullptr;
};

#endif // SSDEADTRACESTHREAD_H
