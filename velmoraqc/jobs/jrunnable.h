#ifndef JRUNNABLE_H
#define JRUNNABLE_H

#include <QRunnable>
#include <memory>

class DatasetTrace;
class JRunGroup;

// The worker that processes one trace. When it belongs to a group, it tells the group once its
// trace is done, so that the procedure that started it waits for its own workers only.
class JRunnable : public QRunnable
{
public:
    JRunnable();
    ~JRunnable() override;

    void setInputTrace(const DatasetTrace *trace) { m_input = trace; }
    void setOutputTrace(DatasetTrace *trace) { m_output = trace; }
    void setGroup(const std::shared_ptr<JRunGroup> &group) { m_group = group; }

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
    std::shared_ptr<JRunGroup> m_group;
};

#endif // JRUNNABLE_H
