#ifndef SSGEOPHYSICALATTRIBUTESTHREAD_H
#define SSGEOPHYSICALATTRIBUTESTHREAD_H

#include "attributesnamespace.h"
#include "ssattributesthread.h"
#include "sstracewindow.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AttributeWordParameters;
class AttributesParameters;
class DatasetTraceList;
class SSGeophysicalAttributeRunnable;
class SSTraceWindowTable;
class SSWindowSnapshot;
struct SSWindowGeometry;

// Computes the geophysical attributes of one seismogram: the windowed ones, each in a runnable
// on the thread's own pool, the header-word values of the first trace and, once the runnables
// are done, the quality coefficients.
class SSGeophysicalAttributesThread : public SSAttributesThread
{
public:
    SSGeophysicalAttributesThread();
    ~SSGeophysicalAttributesThread() override;

    // Windows read from the copies instead of the trace display (not owned; null: the windows the
    // trace display has opened, read when the calculation needs them).
    void setWindowSnapshot(const SSWindowSnapshot *snapshot);
    // Fills the window table with the ranges of every window an enabled attribute uses.
    void usedWindowIds();
    // What run() does, in the calling thread.
    void compute();
    // With true, compute() runs the attribute runnables and their loops in the calling thread
    // too, one after another, and starts no pool thread: for callers that spread seismograms
    // (or traces) over threads of their own.
    void setRunnablesInCallingThread(bool on);
    // Whether the samples of each trace of the last seismogram are all finite, as compute()
    // tested them; none for a trace outside every window, which it does not test.
    const std::vector<std::optional<bool>> &finiteTraces() const;

    // Adds the window's range on every trace of the list to the table, in place of any the table
    // held for it. No range for a sample interval <= 0 or a moveout window whose velocity is
    // <= 0.
    static void windowTimes(const SSWindowGeometry &window, DatasetTraceList *traces,
                            int sampleRate, int sampleCount, SSTraceWindowTable *table);
    // The ranges windowTimes() adds, by trace: none where the window adds no range. Worked out on
    // the pool and the calling thread (on the calling thread alone without a pool).
    static std::vector<std::optional<SSTraceWindow>>
    windowRanges(const SSWindowGeometry &window, const DatasetTraceList &traces, int sampleRate,
                 int sampleCount, QThreadPool *pool);
    // The scene ids of the opened windows among the stored window ids, in order.
    static QList<int> windowObjectIds(const QList<int> &windowIds);
    // The amplitude of all samples of the listed windows on all traces of the table; ok false
    // (and 0) when they hold no sample.
    static float windows(AttributesNameSpace::AmplitudeType type, const SSTraceWindowTable *table,
                         const QList<int> *windowIds, bool *ok);
    // windows() of each of two lists.
    static void windows(AttributesNameSpace::AmplitudeType type, const SSTraceWindowTable *table,
                        const QList<int> *const windowIds[2], float values[2], bool ok[2]);
    // The stored window ids an attribute's parameters use, numerator windows before
    // denominator ones; none for an attribute computed without windows.
    static QList<int> parameterWindowIds(const AttributeWordParameters *p);
    // Whether a calculated record's traces lie outside every window its enabled attributes use,
    // BLANK telling which of its values are blank. An amplitude is blank only when its windows
    // hold no sample; other attributes may be blank for other reasons (a zero denominator), so
    // only blank amplitudes over all the windows in use tell it.
    static bool outsideEveryWindow(const AttributesParameters &parameters,
                                   const std::function<bool(const QString &name)> &blank);
    // The limitation types of the opened windows the enabled attributes use, each once.
    static QList<int> usedLimitationTypes(const AttributesParameters &parameters);

protected:
    void run() override;
    // Lays one opened window on the seismogram's traces into the table (windowTimes); once per
    // window and seismogram, however many attributes use the window.
    virtual void addWindow(const SSWindowGeometry &window);

private:
    void calculate();
    // The runnables of the enabled attributes, those that run on one thread first.
    std::vector<std::unique_ptr<SSGeophysicalAttributeRunnable>> createRunnables();
    void writeHeaderWords();
    void writeQualityCoefficients();

    struct Private;
    Private *d;
};

#endif // SSGEOPHYSICALATTRIBUTESTHREAD_H
