#ifndef SSTECHNICALATTRIBUTETHREAD_H
#define SSTECHNICALATTRIBUTETHREAD_H

#include <QThread>
#include <QVector>
#include <functional>

class AttributeWordParameters;
class DatasetTraceList;

// A worker of the technical attributes: one flag per trace of the seismogram and their count.
class SSTechnicalAttributeThread : public QThread
{
public:
    SSTechnicalAttributeThread();
    ~SSTechnicalAttributeThread() override;

    void setParameters(AttributeWordParameters *parameters) { m_parameters = parameters; }
    void setTraces(DatasetTraceList *traces) { m_traces = traces; }
    void setSampleCount(int count) { m_sampleCount = count; }
    void setSampleRate(int microseconds) { m_sampleRate = microseconds; }

    // What run() does, in the calling thread.
    void compute() { run(); }

    QVector<bool> flags() const { return m_flags; }
    int count() const { return m_count; }

protected:
    AttributeWordParameters *parameters() const { return m_parameters; }
    DatasetTraceList *traces() const { return m_traces; }
    int sampleCount() const { return m_sampleCount; }
    int sampleRate() const { return m_sampleRate; }
    // Sets one flag per trace from the test, in trace order, and counts them.
    void flagTraces(const std::function<bool(int)> &isFlagged);

private:
    AttributeWordParameters *m_parameters = nullptr;
    DatasetTraceList *m_traces = nullptr;
    int m_sampleCount = 0;
    int m_sampleRate = 0;
    QVector<bool> m_flags;
    int m_count = 0;
};

#endif // SSTECHNICALATTRIBUTETHREAD_H
