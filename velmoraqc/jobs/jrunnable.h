#ifndef JRUNNABLE_H
#define JRUNNABLE_H

#include <QRunnable>

class DatasetTrace;

// The worker that processes one trace.
class JRunnable : public QRunnable
{
public:
    JRunnable();
    ~JRunnable() override;

    void setInputTrace(const DatasetTrace *trace) { m_input = trace; }
    void setOutputTrace(DatasetTrace *trace) { m_output = trace; }

    void run() final;

protected:
    // Processes the input trace into the output trace (the same trace when run in place).
    virtual void process() = 0;

    const DatasetTrace *inputTrace() const { return m_input; }
    DatasetTrace *outputTrace() const { return m_output; }
    // Copies the input samples to the output unchanged.
    void copyThrough() const;

private:
    const DatasetTrace *m_input = nullptr;
    DatasetTrace *m_output = nullptr;
};

#endif // JRUNNABLE_H
