#ifndef SSATTRIBUTESCALCULATOR_H
#define SSATTRIBUTESCALCULATOR_H

#include "attributesformat.h"
#include "attributesnamespace.h"
#include "attributesparameters.h"
#include "exeabstractexecutor.h"
#include "jprocedures.h"

class SSWindowSnapshot;

// Computes the attributes of the attribute records of a range of rows: reads each seismogram,
// optionally processes it, runs the geophysical and technical threads over it, flags values
// outside their limits and stores the record. While the threads compute several records at once,
// the next seismograms are read and processed; records are stored in row order all the same. A
// cancel pauses at the next record with startRow() on the first row not stored; the records
// computed after it are read again on resume. Quality coefficients that ask for it are normalised
// after a run that reached its end.
class SSAttributesCalculator : public ExeAbstractExecutor
{
public:
    SSAttributesCalculator();
    ~SSAttributesCalculator() override;

    void setObjectId(int id);
    // Only the records of that dataset, in file order; -1 (the default): every record.
    void setDatasetId(int id);
    void setApplyProcessing(bool apply);
    // The columns read: the table format of the geophysical attributes.
    void setFormat(const AttributesFormat &format);
    // Shared with their owner; type 1 geophysical, 2 technical, others ignored.
    void setParameters(const AttributesParameters &parameters,
                       AttributesNameSpace::FormatType type);
    // Shared, not owned; their sample interval and amplitude are set for each dataset.
    void setProcedures(const JProcedures &procedures);
    // The analysis windows to read instead of the trace display's (not owned; null: those).
    void setWindowSnapshot(const SSWindowSnapshot *snapshot);
    // On by default; off, each seismogram is read after the record before it is stored.
    void setReadAhead(bool readAhead);
    // Records computed at once while reading ahead, each on one thread; 0 (the default): one per
    // processor. Twice as many are held: rows are stored in order, so a record done early waits
    // for those before it, and the further records keep the threads busy meanwhile.
    void setRecordsAtOnce(int count);
    // On by default: a run of fewer records than processors spreads each record over the pools
    // of its attribute threads. Off, every record computed while reading ahead runs on one
    // computing thread, as in a longer run, and no pool thread is started and joined for it:
    // for runs of a small record or two, such as the shot the real-time monitor takes in. Off
    // without reading ahead, each record is computed on the calling thread.
    void setSpreadsRecords(bool spreads);
    // Off by default; on, the caller's transaction is open on this thread: the run stores its
    // records in it and leaves the commit to the caller. Not for a run that normalises.
    void setInCallersTransaction(bool inTransaction);
    // Whether a run over these parameters normalises quality coefficients after its records,
    // which it does on a thread of its own.
    static bool normalises(const AttributesParameters &geophysical,
                           const AttributesFormat &recordFormat);
    // The memory the samples of the records read ahead and computed may take: fewer are read
    // ahead when they would take more, but always one. 0 (the default): a quarter of the memory.
    void setRecordMemory(qint64 bytes);
    void setStartRow(int row);
    // Rows to process; 0 or less: up to the last one.
    void setRowCount(int count);
    int startRow() const;

    // False, with an error message, when a seismogram cannot be read or the store cannot read
    // or write a record (its error); the rows before it are stored and startRow() stays on it.
    // A failed commit stores no row of the run and puts startRow() back where the run began.
    bool execute(ExeSignalRequester *requester) override;

private:
    struct Private;
    class Run;
    Private *d;
};

#endif // SSATTRIBUTESCALCULATOR_H
