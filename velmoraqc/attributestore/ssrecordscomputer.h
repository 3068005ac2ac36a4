#ifndef SSRECORDSCOMPUTER_H
#define SSRECORDSCOMPUTER_H

class AttributesData;
class AttributesFormat;
class AttributesParameters;
class DatasetTraceList;
class SSWindowSnapshot;

// Computes the geophysical and technical attributes of several seismograms at once. Each record
// started takes the next of a ring of pairs of attribute threads, twice as many as there are
// computing threads: a record done early waits for the caller to take those before it, and the
// further records keep its computing thread busy meanwhile. A pair's work runs on one computing
// thread from start to end, so the records at once keep the processors busy without the threads
// of one record waiting for each other; spread, each record runs over the pools of its pair
// instead, for fewer records than processors. The caller waits for the records in the order it
// started them and never has more of them started and not waited for than there are pairs.
class SSRecordsComputer
{
public:
    // THREADS: the computing threads; 0: none, start() computes the record on the calling thread
    // before it returns. The format, parameters and windows are shared, not owned; null windows:
    // those the trace display has opened.
    SSRecordsComputer(const AttributesFormat *format, const AttributesParameters *geophysical,
                      const AttributesParameters *technical, const SSWindowSnapshot *windows,
                      int threads, bool spread);
    // Waits for the records still computed: the caller may drop them on a cancel or an error.
    ~SSRecordsComputer();
    SSRecordsComputer(const SSRecordsComputer &) = delete;
    SSRecordsComputer &operator=(const SSRecordsComputer &) = delete;

    // The pairs: the most records started and not waited for.
    int capacity() const;
    // Starts the attributes of one seismogram into DATA; the traces and the data stay with the
    // caller, untouched by it, until wait() with the ticket returned has returned.
    int start(DatasetTraceList *traces, int sampleRate, int sampleCount, AttributesData *data);
    // Returns once the record of TICKET is computed.
    void wait(int ticket);

private:
    struct Private;
    Private *d;
};

#endif // SSRECORDSCOMPUTER_H
