#ifndef TDTRACEMANAGER_H
#define TDTRACEMANAGER_H

#include "datasetheader.h"
#include "jagcprocedureparameters.h"
#include "jdanprocedureparameters.h"
#include "jprocedures.h"
#include "sskeysdata.h"
#include "tdtraceset.h"

#include <QObject>
#include <QScopedPointer>

// The active seismogram of the program: its dataset and key query, its traces as read (sorted
// by two header words when asked) and one cached copy processed by AGC, DAN, AAN or the user's
// job. Traces are handed out as TDTraceSets, so a reload or a new processing run never frees
// traces that a holder still draws. Lives in the GUI thread.
class TDTraceManager : public QObject
{
    Q_OBJECT

public:
    // Processing kinds, as the trace display's "amplitudesControlType" stores them.
    enum ProcessingKind { RawTraces = 1, Agc = 2, Dan = 3, Aan = 4, UserJob = 5 };

    static TDTraceManager *instance();
    static void deleteInstance();
    ~TDTraceManager() override;

    // The text that, as second sort word, means no second key.
    static QString noneWordName();

    // The traces of a processing kind; any other kind gives an empty set. A repeated request
    // of the same kind returns the cached set.
    TDTraceSet traces(int kind);

    // The traces as read, without touching the processed cache: for readers beside the trace
    // display, whose processed copy stays cached for its next paint.
    TDTraceSet rawTraces() const;

    int processingKind() const;
    // The number of traces read, without touching the processed cache (which traces(1) drops).
    int traceCount() const;
    int datasetId() const;
    QString query() const;
    float amplitude() const;
    float minimumAmplitude() const;
    float maximumAmplitude() const;
    int sampleRate() const;
    int sampleCount() const;
    DatasetHeader header() const;

    // Stores the flag and reloads the seismogram.
    void setApplySort(bool apply);
    bool applySort() const;
    // Take effect at the next load. An empty second word, or noneWordName(), means none.
    void setFirstSortHeaderWordName(const QString &name);
    QString firstSortHeaderWordName() const;
    void setSecondSortHeaderWordName(const QString &name);
    QString secondSortHeaderWordName() const;

    JAgcProcedureParameters agcParameters() const;
    void setAgcParameters(const JAgcProcedureParameters &parameters);
    JDanProcedureParameters danParameters() const;
    void setDanParameters(const JDanProcedureParameters &parameters);
    // A copy sharing the job's procedures: a caller that keeps or changes them clones them.
    JProcedures procedures() const;
    // Takes the procedures over and deletes the previous job's.
    void setProcedures(const JProcedures &procedures);

    // Whether a load (with a possibly event-processing index build) is running.
    bool isLoading() const;

public slots:
    void activateSeismogram(int datasetId, SSKeysData keys);
    void objectUpdated(int id);
    void objectRemoved(int id);

signals:
    // A seismogram was loaded, or a load left the manager empty.
    void changed();
    void buildIndexesStarted();
    void buildIndexesFinished();
    void indexProgressChanged(int value);

private:
    TDTraceManager();
    Q_DISABLE_COPY(TDTraceManager)

    // Loads now, or after the running load when one is in progress (the latest request wins).
    void requestLoad(int datasetId, const QString &query);
    void loadSeismogram(const QString &query);
    void readTraces(const QString &query);
    TDTraceSet process(int kind);
    void markStaleFor(int kind);

    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDTRACEMANAGER_H
