#ifndef HUBSPSIMPORTER_H
#define HUBSPSIMPORTER_H

#include <asciicolumnformat.h>
#include <exeabstractexecutor.h>
#include <exemessage.h>
#include <geoformat.h>
#include <russiannamespace.h>

#include <QObject>
#include <QStringList>

class GeoRelationFile;
class HubDeferredRequester;
class HubObject;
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
    int buildFile(int kind, const QStringList &textFiles, const QString &fileName,
                  const AsciiColumnFormat &format);
    int buildPointFile(int kind, const QStringList &textFiles, const QString &fileName,
                       const AsciiColumnFormat &format);
    // The relation step: passes on what the relation thread reports and puts its file in place.
    int buildRelationFile(const QStringList &textFiles, const QString &fileName);
    void startRelationFile(const QString &fileName);
    // Stops the relation thread, if any, and waits for it.
    void stopRelationFile();
    // On the relation thread: builds the file at PATH, reporting into the relation log as the
    // relation step would report for SHOWNPATH.
    int writeRelationFile(const QString &path, const QString &shownPath,
                          const QStringList &textFiles, const AsciiColumnFormat &format);
    bool registerSps();

    int readPointFile(const QString &fileName, const AsciiColumnFormat &format);
    int writePointFile(const QString &path, const GeoFormat &format, const QStringList &words);
    int readRelationFile(GeoRelationFile *file, const QString &fileName,
                         const AsciiColumnFormat &format, HubDeferredRequester *log);

    // Whether an SPS object of the name lies under the parent.
    bool spsExists() const;
    // The object's folder if this run made it.
    void removeCreatedFolder();
    // Reports the error, flags it and answers false.
    bool refuse(const QString &message);
    // Reports a geo file that cannot be opened and flags the error.
    void cannotOpen(const QString &path);
    QString registrationError() const;
    void stepDone();
    void report(ExeMessage::Type type, const QString &text = QString());
    QString typeName(RussianNameSpace::Case grammaticalCase) const;

    HubSpsImporterPrivate *d;
};

#endif // HUBSPSIMPORTER_H
