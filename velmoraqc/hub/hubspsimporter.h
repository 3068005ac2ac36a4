#ifndef HUBSPSIMPORTER_H
#define HUBSPSIMPORTER_H

#include "hubspstextreader.h"

#include <asciicolumnformat.h>
#include <exeabstractexecutor.h>
#include <exemessage.h>
#include <russiannamespace.h>

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class GeoDatabaseFile;
class GeoPointFile;
class GeoRelationFile;
class HubDeferredRequester;
class HubObject;
class HubSpsPointMap;
struct HubSpsImporterPrivate;

// Turns SPS receiver, source and relation text files into one SPS object: its folder, the "r"
// and "s" point files, the "x" relation file and its record in the project store. Runs in a job
// thread with a requester, or synchronously without one.
class HubSpsImporter : public QObject, public ExeAbstractExecutor
{
    Q_OBJECT

public:
    HubSpsImporter();
    ~HubSpsImporter() override;

    void setName(const QString &name);
    void setParentId(int id);
    void setRFileNames(const QStringList &fileNames);
    void setSFileNames(const QStringList &fileNames);
    void setXFileNames(const QStringList &fileNames);
    void setRFormat(const AsciiColumnFormat &format);
    void setSFormat(const AsciiColumnFormat &format);
    void setXFormat(const AsciiColumnFormat &format);

    // The registered SPS object; none after a cancel or a failure to create or register it.
    HubObject *createdObject() const;

    // False only when cancelled; a run with errors still answers true.
    bool execute(ExeSignalRequester *requester) override;

private:
    enum StepResult { Done = 0, Failed = 1, Cancelled = 2 };

    bool buildDatabasePath();
    QString fileName(int kind) const;
    QString filePath(int kind) const;

    // Each kind's file is built beside its place on a thread of its own, all at once; its step
    // passes on what the thread reported, in order, and puts the file in its place.
    int buildFile(int kind);
    void startFile(int kind);
    // Stops the kind's thread and waits for it.
    void stopFile(int kind);
    int finishFile(int kind);
    // At the point where the file would have been opened in its place: whether it can be.
    void checkTarget(int kind);
    void failOpen(int kind);
    bool registerSps();

    // On the kind's thread, reporting into its log as the step would have reported.
    int writeFile(int kind, HubDeferredRequester *log);
    // Puts the built file on the disk before it is renamed into place: a power cut after the
    // registration must not leave a damaged file behind the object.
    int syncFile(int kind, HubDeferredRequester *log);
    bool openAside(GeoDatabaseFile *file, int kind, HubDeferredRequester *log);
    std::function<bool()> cancelCheck(HubDeferredRequester *log) const;
    int readPointFile(HubSpsPointMap *points, int kind, const QString &fileName,
                      HubDeferredRequester *log);
    int writePointFile(GeoPointFile *file, int kind, HubSpsPointMap *points,
                       HubDeferredRequester *log);
    int writeRelationFile(GeoRelationFile *file, HubDeferredRequester *log);
    int readRelationFile(GeoRelationFile *file, const QString &fileName, HubDeferredRequester *log);
    // Reads the kind's records of the text file; a file that gave none is reported. One that
    // could not be opened or whose record lines all failed keeps the object from being
    // registered, and so do text files that were read and together held no record.
    int readTextFile(HubSpsTextReader *reader, int kind, const QString &fileName,
                     HubDeferredRequester *log, const HubSpsTextReader::RecordHandler &record);
    void reportNoRecord(const HubSpsTextReader &reader, int kind, const QString &fileName,
                        HubDeferredRequester *log);
    static std::unique_ptr<GeoDatabaseFile> geoFile(int kind, const QString &path);

    // Whether an SPS object of the name lies under the parent.
    bool spsExists() const;
    // The object's folder if this run made it.
    void removeCreatedFolder();
    // Reports the error, flags it and answers false.
    bool refuse(const QString &message);
    // Reports a geo file that cannot be opened and flags the error.
    void cannotOpen(const QString &path);
    static QString diskError(const QString &path, const QString &reason);
    QString registrationError() const;
    void stepDone();
    void report(ExeMessage::Type type, const QString &text = QString());
    QString typeName(RussianNameSpace::Case grammaticalCase) const;

    HubSpsImporterPrivate *d;
};

#endif // HUBSPSIMPORTER_H
