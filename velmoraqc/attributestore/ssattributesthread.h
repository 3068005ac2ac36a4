#ifndef SSATTRIBUTESTHREAD_H
#define SSATTRIBUTESTHREAD_H

#include <QThread>
#include <QVariant>
#include <functional>

class AttributesData;
class AttributesFormat;
class AttributesParameters;
class DatasetTraceList;
class QThreadPool;

// Base of the threads that compute the attributes of one seismogram into one attribute record.
// The caller sets the per-seismogram values before every start; nothing is owned or copied.
class SSAttributesThread : public QThread
{
public:
    SSAttributesThread();
    ~SSAttributesThread() override;

    void setFormat(const AttributesFormat *format) { m_format = format; }
    void setParameters(const AttributesParameters *parameters) { m_parameters = parameters; }
    void setTraces(DatasetTraceList *traces) { m_traces = traces; }
    void setSampleRate(int microseconds) { m_sampleRate = microseconds; }
    void setSampleCount(int count) { m_sampleCount = count; }
    void setData(AttributesData *data) { m_data = data; }

    // The translated name of a window's limitation word, for display: OFFSET (1), CHAN (2).
    static QString headerWordLabel(int limitationType);
    // The trace-header word name of a limitation, untranslated, so that a translation of the
    // label cannot lose the word.
    static QString headerWordName(int limitationType);

    // The one way values reach a shared record: under a lock, and blank for a number that is not
    // finite (an empty ratio, a zero divider), so no such value reaches the database or files.
    static void writeValue(AttributesData *data, const QString &name, const QVariant &value);

protected:
    const AttributesFormat *format() const { return m_format; }
    const AttributesParameters *parameters() const { return m_parameters; }
    DatasetTraceList *traces() const { return m_traces; }
    int sampleRate() const { return m_sampleRate; }
    int sampleCount() const { return m_sampleCount; }
    AttributesData *data() const { return m_data; }
    float blankValue() const { return m_blankValue; }
    void writeValue(const QString &name, const QVariant &value) const
    {
        writeValue(m_data, name, value);
    }
    // Runs WORK on a thread of POOL (here without one) and returns when it is done. A start()
    // makes a new thread for every seismogram, which finds its per-thread stores (transform
    // arrays, tapers, centred windows) and its heap empty, and fills them anew each time; a pool
    // thread lives on and finds them as the last seismogram left them.
    static void runOn(QThreadPool *pool, const std::function<void()> &work);

private:
    const AttributesFormat *m_format = nullptr;
    const AttributesParameters *m_parameters = nullptr;
    DatasetTraceList *m_traces = nullptr;
    int m_sampleRate = 0;
    int m_sampleCount = 0;
    AttributesData *m_data = nullptr;
    float m_blankValue;
};

#endif // SSATTRIBUTESTHREAD_H
