#ifndef SPSSASSIGNGEOMETRYEXECUTOR_H
#define SPSSASSIGNGEOMETRYEXECUTOR_H

#include <datasetheader.h>
#include <exeabstractexecutor.h>
#include <exemessage.h>

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

struct SpsSSAssignGeometryExecutorPrivate;

// Writes the geometry of one SPS set into the trace headers of SEG-Y files: each source file
// gets a new file beside it (its name with a "~" after the base name) holding its traces with
// line, point, coordinates, elevations and offset taken from the set. Traces are matched by
// field record number and channel. The sources are never changed; a new file appears only
// complete, and only when at least one of its traces got geometry (a file none of whose traces
// did has failed). The run ends naming each file that failed with its reason.
class SpsSSAssignGeometryExecutor : public ExeAbstractExecutor
{
    Q_DECLARE_TR_FUNCTIONS(SpsSSAssignGeometryExecutor)

public:
    SpsSSAssignGeometryExecutor();
    ~SpsSSAssignGeometryExecutor() override;

    void setObjectId(int id);
    void setFileNames(const QStringList &fileNames);
    void setHeaderWords(const DatasetHeader &header);
    void setKeepTracesWithoutGeometry(bool keep);

    // True when every file was attempted (some may have failed); false when the SPS object is
    // missing or the run was cancelled.
    bool execute(ExeSignalRequester *requester) override;

    // SQL look-ups of the last run: the relation rows of a record and the points are each
    // asked for once per file.
    qint64 lookupCount() const;

    // The destination beside PATH: "line.001.sgy" gives "line~.001.sgy", or "line~~.001.sgy"
    // when that exists already.
    static QString temporaryFileName(const QString &path);
    // The factor a written value is multiplied by under a scalar word holding S.
    static double scalarFactor(double s);
    // The word's value in a 240-byte trace header: an int for integer codings, a float for
    // floating codings, invalid for any other coding.
    static QVariant readHeaderWord(const char *header, const DatasetHeaderWord &word);
    // Stores VALUE x FACTOR at the word; integer codings round to the nearest (halves up) and
    // refuse (false) a value their width cannot hold.
    static bool writeHeaderWord(char *header, const DatasetHeaderWord &word, double value,
                                double factor);

private:
    enum FileResult { Done = 0, Failed = 1, Cancelled = 2 };

    FileResult assignPath(const QString &path, const QString &group);
    bool openSource(const QString &path, const QString &group);
    bool openDestination(const QString &path, const QString &group);
    FileResult assignFile(const QString &group);
    void removeDestination();
    // The words of the layout the job writes or reads; false (reported) for one that is
    // missing or reaches past the trace header.
    bool resolveWords(const QString &group);
    bool checkPointFormats();
    // A file none of whose traces got geometry: reported, and failed.
    bool checkAssigned(const QString &group);
    FileResult copyTraces(const QString &group);
    // Appends trace INDEX (at TRACE) to COPIED as the destination takes it; false when its
    // assignment failed.
    bool copyTrace(const char *trace, qint64 index, QByteArray *copied);
    // Whether the job was cancelled, which it then reports.
    bool cancelled();
    // Writes the geometry into the working header; false (found) when none is complete.
    bool assignTrace(char *header, const QString &group, bool *failed);
    void report(ExeMessage::Type type, const QString &text, const QString &group = QString());
    void reportProgress(int percent);

    SpsSSAssignGeometryExecutorPrivate *d;
};

#endif // SPSSASSIGNGEOMETRYEXECUTOR_H
