// Pictures of the import windows over a scratch project:
// hubimportshots <folder for the PNGs>
#include "hubimportdatasetsdialog.h"
#include "hubimportspswizard.h"
#include "hubobjectmanager.h"
#include "hubremapsdialog.h"

#include <asciicolumnformatdefinitionwidget.h>
#include <datasetnamespace.h>
#include <dbmanagerlocalimplementation.h>
#include <dbproject.h>
#include <hubobject.h>
#include <selectfileswidget.h>
#include <spsnamespace.h>
#include <ssattributesmanager.h>
#include <tracefixtures.h>
#include <velmoraresources.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

namespace {

// Has the signature of the manager's implementation factory. It is registered before the first
// call to instance(), so that the scratch manager gets this local store.
DBManagerImplementation *localStore(DBManager *manager)
{
    auto *store = new DBManagerLocalImplementation(manager);
    store->setDatabaseName(QStringLiteral("shots.sqlite"));
    return store;
}

// Writes shots times channels traces, with the channels of one shot together; 4 shots of 24
// channels give 96 traces. Returns the path, so the call can stand directly in a list of files.
QString writeSegy(const QString &path, int shots, int channels)
{
    TraceFixtures::SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 8;
    for (int shot = 1; shot <= shots; ++shot) {
        for (int channel = 1; channel <= channels; ++channel) {
            TraceFixtures::SegyTrace trace;
            // Each pair is a header position and its value. Shot 3, channel 5 puts 3000 at 72 and
            // 50 at 80.
            trace.words4 = { { 8, shot },   { 12, channel },      { 72, 1000 * shot },
                             { 76, 500 },   { 80, 10 * channel }, { 84, 0 },
                             { 180, shot }, { 184, channel } };
            trace.words2 = { { 70, 1 } };
            // A trace holds one constant value that depends on its channel: channels 1, 2 and 3
            // give 0, 1 and -1, and then the pattern repeats.
            trace.samples.fill(channel % 3 - 1.0, fixture.sampleCount);
            fixture.traces.append(trace);
        }
    }
    fixture.write(path);
    return path;
}

QString writeText(const QString &path, const QStringList &lines)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The file is opened without the Text flag, so the CR LF pairs are written as they stand. The
    // temporary stream flushes at the end of this statement, while the file is still open.
    QTextStream(&file) << lines.join(QStringLiteral("\r\n")) << "\r\n";
    return path;
}

// Each inner list must hold three numbers: the SPS word, then the two column bounds, which are
// passed on unchanged. The words enter the format in the order given.
AsciiColumnFormat spsFormat(const QList<QVector<int>> &columns)
{
    AsciiColumnFormat format;
    for (const QVector<int> &column : columns)
        format.addWord(
            AsciiColumnWord(SpsNameSpace::realWordName(column[0]), column[1], column[2]));
    return format;
}

void save(QWidget *window, const QString &path)
{
    // Lets pending layout and updates run first, so that the picture shows the state the preceding
    // calls led to.
    QApplication::processEvents();
    window->grab().save(path);
}

// Runs until the condition holds, at most a minute.
template<typename Condition> void waitFor(Condition condition)
{
    // The condition is tested before any events run, so one that already holds returns at once.
    // Running out of tries looks the same to the caller as success, and the picture is then taken
    // of whatever is on show.
    for (int i = 0; i < 6000 && !condition(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        // The pause keeps the loop from taking a whole processor while a worker thread does the
        // job.
        QThread::msleep(10);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Sends the standard paths to test folders, away from the user's own data. It comes before the
    // managers and windows are made, so they see the changed paths.
    QStandardPaths::setTestModeEnabled(true);
    initVelmoraResources();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // A folder of real files written by other tools: its SEG-Y files join the import and its
    // first receiver file is offered to the SPS wizard instead of the written one.
    const QDir real(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    // Without a second argument both lists stay empty, and the run uses only files it writes
    // itself. The entries are bare names, so they are joined to the folder again where they are
    // used.
    const QStringList realSegy = argc > 2 ? real.entryList({ QStringLiteral("*.sgy") }, QDir::Files)
                                          : QStringList();
    const QStringList realReceivers =
        argc > 2 ? real.entryList({ QStringLiteral("*.RPS"), QStringLiteral("*.r") }, QDir::Files)
                 : QStringList();
    // The folder is deleted when main() returns, so the database and the files written under it
    // must be finished with by then.
    QTemporaryDir db;
    HubObjectManager::setImplementationFactory(localStore);
    HubObjectManager *manager = HubObjectManager::instance(db.path());
    if (!manager->open())
        return 1;
    HubObject *project = manager->createObject(DBNameSpace::Project, QStringLiteral("Survey"), -1);
    QDir().mkpath(project->internalPath());
    manager->setCurrentProjectId(project->objectId());
    // The cast relies on the object having been created as a Project just above.
    const QString storeFile = static_cast<DBProject *>(project->dbObject())->attributesFileName();
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    // The keys format goes into the file before the store opens it. The single key is the field
    // record word.
    SSAttributesManager::writeKeysFormat(storeFile, keys);
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    store->setFileName(storeFile);
    store->open();

    {
        HubImportDatasetsDialog dialog(DBNameSpace::Survey, project->objectId(), nullptr);
        dialog.setWindowTitle(QStringLiteral("Add 3D Surveys for project 'Survey'"));
        dialog.show();
        // Widgets are found by object name and type, so these strings must match the names set in
        // the dialogs. A renamed widget would come back as null.
        auto *files = dialog.findChild<SelectFilesWidget *>(QStringLiteral("pWidgetFiles"));
        // The third path is never written, so the import also meets a file that does not exist.
        QStringList names { writeSegy(db.filePath(QStringLiteral("north.sgy")), 4, 24),
                            writeSegy(db.filePath(QStringLiteral("south.sgy")), 3, 24),
                            db.filePath(QStringLiteral("missing.sgy")) };
        for (const QString &name : realSegy)
            names << real.filePath(name);
        files->addFiles(names);
        dialog.findChild<QPushButton *>(QStringLiteral("pPushButtonImport"))->click();
        auto *last = dialog.findChild<QPushButton *>(QStringLiteral("pPushButtonCancel"));
        // The cancel button changing its text to "Close" is taken as the end of the import. The
        // text can change only while events run, which waitFor() takes care of.
        waitFor([last] { return last->text() == QStringLiteral("Close"); });
        dialog.findChild<QPushButton *>(QStringLiteral("pPushButtonShowLog"))->click();
        save(&dialog, out.filePath(QStringLiteral("segy-import-done.png")));
    }

    {
        // A real receiver file is preferred. The written one has a header line and two receivers,
        // points 101 and 102, with eastings 25 apart.
        const QString r = !realReceivers.isEmpty() ? real.filePath(realReceivers.first()) : writeText(
            db.filePath(QStringLiteral("line.r")),
            { QStringLiteral("H00 SPS format version num.     SPS V2.1"),
              QStringLiteral("R      1001       101  1V1             500000.0 6543210.5  10.0"),
              QStringLiteral("R      1001       102  1V1             500025.0 6543210.5  10.2") });
        HubImportSpsWizard wizard(project->objectId(), nullptr);
        wizard.setWindowTitle(QStringLiteral("Add SPS for project 'Survey'"));
        // QWizard starts its first page when it is shown, so show() must come before next().
        // next() moves on only if the current page validates, which is why the fields of a page
        // are filled before each call.
        wizard.show();
        wizard.findChild<QLineEdit *>(QStringLiteral("pLineEditName"))
            ->setText(QStringLiteral("Line 1001"));
        wizard.next();
        wizard.findChild<SelectFilesWidget *>(QStringLiteral("pWidgetRFiles"))->setFileNames({ r });
        wizard.next();
        save(&wizard, out.filePath(QStringLiteral("sps-wizard-formats.png")));
        wizard.next();
        // As in the dialog above, the text of the cancel button marks the end, here "Finish".
        waitFor([&wizard] {
            return wizard.buttonText(QWizard::CancelButton) == QStringLiteral("Finish");
        });
        save(&wizard, out.filePath(QStringLiteral("sps-wizard-import.png")));
    }

    // A crew's relations through columns that cut the first receiver's number, and its notes
    // chosen with its receivers: the mark in the preview, then the box that leaves the notes out.
    const QStringList crew = argc > 2
        ? real.entryList(
            { QStringLiteral("*.RPS"), QStringLiteral("*.XPS"), QStringLiteral("*.TXT") },
            QDir::Files)
        : QStringList();
    // Three matches are taken to be one file of each kind. The first() calls below need that, and
    // filter() is case-sensitive, so the suffixes must be in capitals.
    if (crew.size() == 3) {
        HubImportSpsWizard wizard(project->objectId(), nullptr);
        wizard.setWindowTitle(QStringLiteral("Add SPS for project 'Survey'"));
        wizard.resize(900, 700);
        wizard.show();
        wizard.findChild<QLineEdit *>(QStringLiteral("pLineEditName"))
            ->setText(QStringLiteral("Line 001"));
        wizard.next();
        const QString receivers = real.filePath(crew.filter(QStringLiteral(".RPS")).first());
        const QString relations = real.filePath(crew.filter(QStringLiteral(".XPS")).first());
        const QString notes = real.filePath(crew.filter(QStringLiteral(".TXT")).first());
        // The notes are put among the receiver files on purpose, to bring up the box that leaves
        // them out.
        wizard.findChild<SelectFilesWidget *>(QStringLiteral("pWidgetRFiles"))
            ->setFileNames({ receivers, notes });
        wizard.findChild<SelectFilesWidget *>(QStringLiteral("pWidgetXFiles"))
            ->setFileNames({ relations });
        wizard.next();
        auto *rFormat =
            wizard.findChild<AsciiColumnFormatDefinitionWidget *>(QStringLiteral("pWidgetRFormat"));
        auto *xFormat =
            wizard.findChild<AsciiColumnFormatDefinitionWidget *>(QStringLiteral("pWidgetXFormat"));
        // The formats are set after next() has opened their page, and they replace the ones the
        // editors hold at that point.
        rFormat->setFormat(spsFormat({ { SpsNameSpace::PointNumber, 17, 25 },
                                       { SpsNameSpace::Easting, 46, 55 },
                                       { SpsNameSpace::Northing, 55, 65 } }));
        xFormat->setFormat(spsFormat({ { SpsNameSpace::FieldRecordNumber, 7, 11 },
                                       { SpsNameSpace::SourceLine, 18, 21 },
                                       { SpsNameSpace::PointNumber, 29, 37 },
                                       { SpsNameSpace::FromChannel, 38, 42 },
                                       { SpsNameSpace::ToChannel, 42, 46 },
                                       { SpsNameSpace::ReceiverLine, 52, 55 },
                                       { SpsNameSpace::FromReceiver, 59, 69 },
                                       { SpsNameSpace::ToReceiver, 71, 79 } }));
        // A format set from outside the editor is checked when its file is shown anew.
        for (const char *combo : { "pComboBoxRFileName", "pComboBoxXFileName" }) {
            auto *files = wizard.findChild<QComboBox *>(QLatin1String(combo));
            // A combo box signals only a change of index. Going through -1 makes the step to 0
            // count as a change even when the first file was already selected.
            files->setCurrentIndex(-1);
            files->setCurrentIndex(0);
        }
        wizard.findChild<QTabWidget *>(QStringLiteral("pTabWidgetFormats"))->setCurrentIndex(2);
        save(&wizard, out.filePath(QStringLiteral("sps-wizard-runon.png")));
        // The timer is started before next(), because a modal box opened there blocks the call.
        // The box's own event loop fires the timer, which takes the picture and closes the box so
        // that next() can return. With no box up, nothing is saved.
        QTimer::singleShot(500, [&out] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                save(box, out.filePath(QStringLiteral("sps-wizard-left-out.png")));
                box->close();
            }
        });
        wizard.next();
    }

    {
        HubRemapsDialog remaps;
        remaps.setWindowTitle(QStringLiteral("Remaps Editor"));
        remaps.loadTemplates(-1);
        // findChild() also matches a base class, so the exact kind of button does not matter. The
        // click comes before the picture, which therefore shows the editor after a template was
        // added.
        remaps.findChild<QAbstractButton *>(QStringLiteral("pToolButtonAddTemplate"))->click();
        remaps.show();
        save(&remaps, out.filePath(QStringLiteral("remaps-editor.png")));
    }

    // The store is closed and both singletons are deleted while the scratch folder still exists,
    // since its removal follows on return.
    store->close(false);
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    return 0;
}
