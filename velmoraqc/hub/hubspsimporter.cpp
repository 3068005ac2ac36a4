#include "hubspsimporter.h"

#include "hubdeferredrequester.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "hubpointlevelswriter.h"
#include "hubspsnamespace.h"
#include "hubspspointmap.h"
#include "hubspstextreader.h"

#include <exesignalrequester.h>
#include <filesystemnamespace.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <objectname.h>
#include <spsnamespace.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

const double CellSize = 50.0;
const char *const Extensions[] = { "r", "s", "x" };

// The geo format of a kind's file: the columns' words, then the line index.
GeoFormat fileFormat(const AsciiColumnFormat &format)
{
    const int line = SpsNameSpace::LineIndex;
    return spsGeoFormat(format)
        + GeoWord(SpsNameSpace::toString(line), SpsNameSpace::realWordName(line),
                  SpsNameSpace::dataCoding(line));
}

// Makes the folder, with missing parents; false when it exists already, so that nothing of
// another object is reused.
bool createNewFolder(const QString &path)
{
    const QFileInfo info(path);
    return QDir().mkpath(info.absolutePath()) && QDir().mkdir(info.absoluteFilePath());
}

bool isObjectName(const QString &name)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(objectNamePattern));
    return pattern.match(name).hasMatch();
}

// Where the relation file is built before it takes its place.
QString buildingPath(const QString &path)
{
    return path + QStringLiteral(".part");
}

// Puts the file in the place of the target, replacing it.
bool moveOver(const QString &file, const QString &target)
{
    return std::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData())
        == 0;
}

} // namespace

struct HubSpsImporterPrivate
{
    QString name;
    int parentId = -1;
    QStringList files[HubSpsNameSpace::KindCount];
    AsciiColumnFormat formats[HubSpsNameSpace::KindCount];
    ExeSignalRequester *requester = nullptr;
    HubObject *createdObject = nullptr;
    QString objectFolder;
    // Whether this run made the object folder: only then may it be removed.
    bool folderCreated = false;
    HubSpsPointMap points;
    // The relation file is built on a thread of its own while the point files are built; its
    // reports wait in the log for the relation step.
    std::unique_ptr<QThread> relationThread;
    std::unique_ptr<HubDeferredRequester> relationLog;
    int relationResult = 0;
    bool hasErrors = false;
    int step = 0;
    int stepCount = 0;
    int progress = -1;
};

HubSpsImporter::HubSpsImporter()
    : d(new HubSpsImporterPrivate)
{ }

HubSpsImporter::~HubSpsImporter()
{
    delete d;
}

void HubSpsImporter::setName(const QString &name)
{
    d->name = name;
}

void HubSpsImporter::setParentId(int id)
{
    d->parentId = id;
}

void HubSpsImporter::setRFileNames(const QStringList &fileNames)
{
    d->files[HubSpsNameSpace::RKind] = fileNames;
}

void HubSpsImporter::setSFileNames(const QStringList &fileNames)
{
    d->files[HubSpsNameSpace::SKind] = fileNames;
}

void HubSpsImporter::setXFileNames(const QStringList &fileNames)
{
    d->files[HubSpsNameSpace::XKind] = fileNames;
}

void HubSpsImporter::setRFormat(const AsciiColumnFormat &format)
{
    d->formats[HubSpsNameSpace::RKind] = format;
}

void HubSpsImporter::setSFormat(const AsciiColumnFormat &format)
{
    d->formats[HubSpsNameSpace::SKind] = format;
}

void HubSpsImporter::setXFormat(const AsciiColumnFormat &format)
{
    d->formats[HubSpsNameSpace::XKind] = format;
}

HubObject *HubSpsImporter::createdObject() const
{
    return d->createdObject;
}

bool HubSpsImporter::execute(ExeSignalRequester *requester)
{
    d->requester = requester;
    d->stepCount = 3;
    for (const QStringList &files : d->files)
        d->stepCount += files.size();

    report(ExeMessage::Information,
           tr("Import %1 '%2' to Velmora QC database...")
               .arg(typeName(RussianNameSpace::Genitive), d->name));
    if (requester) {
        requester->setProgress(0);
        requester->setIntermediateProgress(0);
    }
    d->progress = 0;

    if (buildDatabasePath()) {
        startRelationFile(fileName(HubSpsNameSpace::XKind));
        for (int kind = 0; kind < HubSpsNameSpace::KindCount; ++kind) {
            if (buildFile(kind, d->files[kind], fileName(kind), d->formats[kind]) == Cancelled) {
                stopRelationFile();
                removeCreatedFolder();
                return false;
            }
        }
        if (!registerSps())
            removeCreatedFolder();
    }

    report(ExeMessage::Separator);
    report(ExeMessage::Information,
           tr("Import has been done %1.")
               .arg(d->hasErrors
                        ? QStringLiteral("(<font color='#FF0000'>%1</font>)").arg(tr("with errors"))
                        : tr("successfully")));
    if (requester) {
        requester->setIntermediateProgress(100);
        requester->setProgress(100);
        requester->finish();
    }
    return true;
}

bool HubSpsImporter::buildDatabasePath()
{
    HubObjectManager *manager = HubObjectManager::instance();
    const QString pathError = tr("Failed: cannot build database path of %1 '%2'.")
                                  .arg(typeName(RussianNameSpace::Genitive), d->name);
    if (!isObjectName(d->name))
        return refuse(pathError);
    if (spsExists())
        return refuse(registrationError());

    d->objectFolder = manager->internalPath(DBNameSpace::Sps, d->name, d->parentId);
    if (d->objectFolder.isEmpty()
        || !FileSystemNameSpace::isContainedFolder(d->objectFolder, d->name, manager->filesRoot())
        || !createNewFolder(d->objectFolder))
        return refuse(pathError);
    d->folderCreated = true;

    report(ExeMessage::Information,
           tr("Database path of %1 '%2' is '%3'.")
               .arg(typeName(RussianNameSpace::Genitive), d->name, d->objectFolder));
    return true;
}

int HubSpsImporter::buildFile(int kind, const QStringList &textFiles, const QString &fileName,
                              const AsciiColumnFormat &format)
{
    report(ExeMessage::Separator);
    report(ExeMessage::Information, tr("File '%1' building...").arg(fileName));
    const int result = kind == HubSpsNameSpace::XKind
        ? buildRelationFile(textFiles, fileName)
        : buildPointFile(kind, textFiles, fileName, format);
    if (result == Cancelled)
        return Cancelled;
    if (result == Done)
        report(ExeMessage::Information, tr("Done."));
    stepDone();
    return Done;
}

int HubSpsImporter::buildPointFile(int kind, const QStringList &textFiles, const QString &fileName,
                                   const AsciiColumnFormat &format)
{
    for (const QString &textFile : textFiles) {
        if (readPointFile(textFile, format) == Cancelled)
            return Cancelled;
        stepDone();
    }
    QStringList lookupWords;
    if (kind == HubSpsNameSpace::RKind)
        lookupWords << SpsNameSpace::toString(SpsNameSpace::ReceiverLine);
    return writePointFile(QDir(d->objectFolder).absoluteFilePath(fileName), fileFormat(format),
                          lookupWords);
}

QString HubSpsImporter::fileName(int kind) const
{
    return QStringLiteral("%1.%2").arg(d->name, Extensions[kind]);
}

void HubSpsImporter::startRelationFile(const QString &fileName)
{
    const QString path = QDir(d->objectFolder).absoluteFilePath(fileName);
    const QStringList textFiles = d->files[HubSpsNameSpace::XKind];
    const AsciiColumnFormat format = d->formats[HubSpsNameSpace::XKind];
    d->relationLog.reset(new HubDeferredRequester);
    d->relationThread.reset(QThread::create([this, path, textFiles, format] {
        d->relationResult = writeRelationFile(buildingPath(path), path, textFiles, format);
        d->relationLog->close();
    }));
    d->relationThread->start();
}

void HubSpsImporter::stopRelationFile()
{
    if (!d->relationThread)
        return;
    d->relationLog->abandon();
    d->relationThread->wait();
    d->relationThread.reset();
}

int HubSpsImporter::buildRelationFile(const QStringList &textFiles, const QString &fileName)
{
    const QString path = QDir(d->objectFolder).absoluteFilePath(fileName);
    // The file built aside takes the place of this one: the step fails as it would have if the
    // file had been built here.
    GeoRelationFile target(path);
    const bool opened = target.open();
    target.close();
    if (!opened) {
        stopRelationFile();
        QFile::remove(buildingPath(path));
        cannotOpen(path);
        for (int i = 0; i < textFiles.size(); ++i)
            stepDone();
        return Failed;
    }
    if (!d->relationLog->replay(d->requester, [this] { return isCancelled(); })) {
        stopRelationFile();
        report(ExeMessage::Warning, tr("Cancel. Exit..."));
        return Cancelled;
    }
    d->relationThread->wait();
    d->relationThread.reset();
    if (d->relationResult == Done && !moveOver(buildingPath(path), path)) {
        cannotOpen(path);
        return Failed;
    }
    return d->relationResult;
}

int HubSpsImporter::writeRelationFile(const QString &path, const QString &shownPath,
                                      const QStringList &textFiles, const AsciiColumnFormat &format)
{
    HubDeferredRequester *log = d->relationLog.get();
    const auto stepDone = [this](ExeSignalRequester *) { this->stepDone(); };
    GeoRelationFile file(path);
    if (!file.open()) {
        log->post([this, shownPath](ExeSignalRequester *) { cannotOpen(shownPath); });
        for (int i = 0; i < textFiles.size(); ++i)
            log->post(stepDone);
        return Failed;
    }
    file.setFormat(fileFormat(format));
    file.beginTransaction();
    for (const QString &textFile : textFiles) {
        if (readRelationFile(&file, textFile, format, log) == Cancelled) {
            file.close();
            return Cancelled;
        }
        log->post(stepDone);
    }
    file.endTransaction();
    file.values({ SpsNameSpace::toString(SpsNameSpace::SourceLine),
                  SpsNameSpace::toString(SpsNameSpace::PointNumber) },
                QVector<QVariant>(2), {});
    file.close();
    return Done;
}

bool HubSpsImporter::registerSps()
{
    report(ExeMessage::Separator);
    report(ExeMessage::Information,
           tr("Registration of %1 '%2' into database...")
               .arg(typeName(RussianNameSpace::Genitive), d->name));
    HubObjectManager *manager = HubObjectManager::instance();
    // The name may have been taken while the files were built.
    HubObject *object =
        spsExists() ? nullptr : manager->createObject(DBNameSpace::Sps, d->name, d->parentId);
    if (!object || object->typeId() != DBNameSpace::Sps) {
        return refuse(registrationError());
    }
    d->createdObject = object;
    manager->updateObject(object->objectId());
    report(ExeMessage::Information, tr("Done."));
    return true;
}

int HubSpsImporter::readPointFile(const QString &fileName, const AsciiColumnFormat &format)
{
    HubSpsTextReader reader(format);
    reader.setRequester(d->requester);
    reader.setCancelCheck([this] { return isCancelled(); });
    const int x = reader.column(SpsNameSpace::Easting);
    const int y = reader.column(SpsNameSpace::Northing);
    const int result = reader.read(fileName, [&](const QVector<QVariant> &values) {
        GeoPoint point(
            QPointF(x < 0 ? 0.0 : values.at(x).toDouble(), y < 0 ? 0.0 : values.at(y).toDouble()));
        point.setWordValues(values);
        d->points.add(point);
    });
    if (result == HubSpsTextReader::NotOpened)
        d->hasErrors = true;
    return result;
}

int HubSpsImporter::writePointFile(const QString &path, const GeoFormat &format,
                                   const QStringList &words)
{
    if (d->requester)
        d->requester->setIntermediateProgress(0);
    GeoPointFile file(path);
    if (!file.open()) {
        cannotOpen(path);
        d->points.clear();
        return Failed;
    }
    file.setFormat(format);

    const int shared = d->points.sharedCount();
    if (shared > 0)
        report(ExeMessage::Warning,
               tr("%1 points of file '%2' share their coordinates with other points.")
                   .arg(shared)
                   .arg(QFileInfo(path).fileName()));

    HubPointLevelsWriter writer(CellSize);
    writer.setCancelCheck([this] { return isCancelled(); });
    if (d->requester)
        writer.setProgressReporter(
            [this](int percent) { d->requester->setIntermediateProgress(percent); });
    if (writer.write(&file, d->points.takePoints()) == HubPointLevelsWriter::Cancelled) {
        report(ExeMessage::Warning, tr("Cancel. Exit..."));
        file.close();
        return Cancelled;
    }
    if (!words.isEmpty())
        file.values(words, QVector<QVariant>(words.size()), {});
    file.close();
    return Done;
}

int HubSpsImporter::readRelationFile(GeoRelationFile *file, const QString &fileName,
                                     const AsciiColumnFormat &format, HubDeferredRequester *log)
{
    HubSpsTextReader reader(format);
    reader.setRequester(log);
    reader.setCancelCheck([this, log] {
        log->cancelPoint();
        return isCancelled() || log->isAbandoned();
    });
    const int result = reader.read(
        fileName, [file](const QVector<QVariant> &values) { file->addRelation(values); });
    if (result == HubSpsTextReader::NotOpened)
        log->post([this](ExeSignalRequester *) { d->hasErrors = true; });
    return result;
}

bool HubSpsImporter::spsExists() const
{
    return HubObjectManager::instance()->object(DBNameSpace::Sps, d->name, d->parentId);
}

void HubSpsImporter::removeCreatedFolder()
{
    if (d->folderCreated)
        FileSystemNameSpace::rmdir(d->objectFolder);
}

bool HubSpsImporter::refuse(const QString &message)
{
    report(ExeMessage::Error, message);
    d->hasErrors = true;
    return false;
}

void HubSpsImporter::cannotOpen(const QString &path)
{
    report(ExeMessage::Warning, tr("Cannot open file '%1'. Skip...").arg(path));
    d->hasErrors = true;
}

QString HubSpsImporter::registrationError() const
{
    return tr("Failed: cannot register %1 '%2' into database.")
        .arg(typeName(RussianNameSpace::Accusative), d->name);
}

void HubSpsImporter::stepDone()
{
    ++d->step;
    const int progress = qRound(d->step * 99.0 / d->stepCount);
    if (d->requester && progress != d->progress)
        d->requester->setProgress(progress);
    d->progress = progress;
}

void HubSpsImporter::report(ExeMessage::Type type, const QString &text)
{
    if (d->requester)
        d->requester->setMessage(ExeMessage(type, text));
}

QString HubSpsImporter::typeName(RussianNameSpace::Case grammaticalCase) const
{
    return HubObjectManager::instance()->typeName(DBNameSpace::Sps, grammaticalCase, 1).toLower();
}
