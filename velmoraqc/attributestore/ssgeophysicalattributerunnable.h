#ifndef SSGEOPHYSICALATTRIBUTERUNNABLE_H
#define SSGEOPHYSICALATTRIBUTERUNNABLE_H

#include <QList>
#include <QRunnable>

class AttributeWordParameters;
class AttributesData;
class QThreadPool;
class QVariant;
class SSTraceWindowTable;

// One windowed attribute of one seismogram, computed on the geophysical thread's pool from the
// shared, read-only window table into the shared record.
class SSGeophysicalAttributeRunnable : public QRunnable
{
public:
    SSGeophysicalAttributeRunnable();
    ~SSGeophysicalAttributeRunnable() override;

    void setParameters(AttributeWordParameters *parameters) { m_parameters = parameters; }
    void setWindows(const SSTraceWindowTable *windows) { m_windows = windows; }
    void setData(AttributesData *data) { m_data = data; }
    // Scene ids of the attribute's windows.
    void setWindowIds(const QList<int> &ids) { m_windowIds = ids; }
    // The pool the runnable runs on, which its loops over traces share; none runs them on the
    // runnable's thread only.
    void setPool(QThreadPool *pool) { m_pool = pool; }

protected:
    AttributeWordParameters *parameters() const { return m_parameters; }
    const SSTraceWindowTable *windows() const { return m_windows; }
    const QList<int> &windowIds() const { return m_windowIds; }
    QThreadPool *pool() const { return m_pool; }
    float blankValue() const { return m_blankValue; }
    // Writes under the parameters' name; the blank value when ok is false.
    void writeValue(const QVariant &value, bool ok = true) const;

private:
    AttributeWordParameters *m_parameters = nullptr;
    const SSTraceWindowTable *m_windows = nullptr;
    AttributesData *m_data = nullptr;
    QList<int> m_windowIds;
    QThreadPool *m_pool = nullptr;
    float m_blankValue;
};

#endif // SSGEOPHYSICALATTRIBUTERUNNABLE_H
