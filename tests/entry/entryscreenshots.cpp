// Starts the program's start-up against a server of its own and saves the sign-in dialog, the
// main window with a project open, its Attributes menu and the dialogs of its jobs as PNG files
// into the folder given as the only argument. Run it under xvfb-run, with a window manager for the
// title bars.
#include "dbserverfixture.h"
#include "entryfixture.h"

#include <autoprogressdialog.h>
#include <checkitemsdialog.h>
#include <datasetnamespace.h>
#include <dbdataset.h>
#include <dbnetworkclient.h>
#include <dbproject.h>
#include <exeabstractexecutor.h>
#include <exeexecutablethread.h>
#include <exesignalrequester.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <mvgeometryattributesmanager.h>
#include <signindialog.h>
#include <ssattributesmanager.h>
#include <ssattributesparameterscheckdialog.h>
#include <ssattributestablewidget.h>
#include <ssstartup.h>
#include <sstable.h>
#include <tracefixtures.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// The whole screen, so that window decorations and placement show as a user sees them.
void grabScreen(const QString &file)
{
    // Window 0 stands for the whole screen. The file names are relative and land in the folder
    // that main() makes current.
    QApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}

// A project with its attributes database, opened in the window.
void openProject(SSTable *window)
{
    HubObjectManager *manager = HubObjectManager::instance();
    // A project has no parent, hence -1; the surveys below are created with their project's id
    // instead.
    HubObject *project = manager->createObject(DBNameSpace::Project, QStringLiteral("North"), -1);
    QDir().mkpath(project->internalPath());
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    SSAttributesManager::writeKeysFormat(
        static_cast<const DBProject *>(project->dbObject())->attributesFileName(), keys);
    window->setGeometry(150, 150, 640, 420);
    window->openProject(project->objectId());
    // Refreshed before the title is printed, so that the line shows the state after the project
    // was opened.
    window->updateTitle();
    std::printf("title: %s\n", qPrintable(window->windowTitle()));
}

// Twenty surveys of 5,000 records each in the open attributes database.
void writeRecords(HubObject *project, const QString &key, const QString &amplitude)
{
    HubObjectManager *manager = HubObjectManager::instance();
    QSqlDatabase database = SSAttributesManager::instance(QString())->database();
    // One transaction spans all 100,000 inserts; otherwise each would be committed on its own,
    // which is far slower.
    database.transaction();
    QSqlQuery insert(database);
    // The fixed seed gives the same values, and so the same pictures, on every run.
    QRandomGenerator random(11);
    TraceFixtures::SegyFixture segy;
    segy.formatCode = 5;
    segy.sampleCount = 4;
    TraceFixtures::SegyTrace trace;
    trace.samples = { 1, -1, 2, -2 };
    segy.traces.append(trace);
    for (int d = 0; d < 20; ++d) {
        // Names are padded to two digits, S00 to S19, so that sorting them as text keeps the order
        // of creation.
        HubObject *dataset = manager->createObject(DBNameSpace::Survey,
                                                   QStringLiteral("S%1").arg(d, 2, 10, QLatin1Char('0')),
                                                   project->objectId());
        QDir().mkpath(dataset->internalPath());
        const QString segyFile = QDir(project->internalPath()).filePath(QStringLiteral("s%1.sgy").arg(d));
        segy.write(segyFile);
        static_cast<DBDataset *>(dataset->dbObject())->setFileName(segyFile);
        manager->updateObject(dataset->objectId());
        dataset->open();
        dataset->close();
        insert.exec(QStringLiteral("INSERT INTO Object VALUES (%1, '%2', 8)")
                        .arg(dataset->objectId())
                        .arg(dataset->name()));
        // Prepared anew for each survey, because the exec() with a text above replaces the
        // statement held by the same query object. Column names cannot be bound as values, so they
        // are put into the text as quoted identifiers.
        insert.prepare(QStringLiteral("INSERT INTO Attributes (ObjId, FileOffset, \"%1\", \"%2\", "
                                      "\"%3\", \"%4\") VALUES (?, ?, ?, ?, ?, ?)")
                           .arg(key, amplitude,
                                AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute),
                                AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute)));
        for (int r = 0; r < 5000; ++r) {
            // The values follow the order of the columns. The third record (r = 2) gets offset 128
            // and key 3, then an amplitude from 0 up to 100. The two flags are 1 when a draw from
            // 0 to 99 falls below 5 or below 1, which gives about 5 % and 1 %. Running the
            // statement starts the binding positions over for the next record.
            for (const QVariant &v : QVariantList { dataset->objectId(), r * 64, r + 1,
                                                    random.generateDouble() * 100,
                                                    int(random.bounded(100) < 5),
                                                    int(random.bounded(100) < 1) })
                insert.addBindValue(v);
            insert.exec();
        }
    }
    if (!database.commit() || insert.lastError().isValid())
        std::printf("records: %s\n", qPrintable(insert.lastError().text()));
}

// A project of 20 surveys with 100,000 records in all (5 % flagged, 1 % marked), written
// straight into its attributes database; the surveys' SEG-Y files are one trace each.
int bigProject()
{
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *project = manager->createObject(DBNameSpace::Project, QStringLiteral("South"), -1);
    QDir().mkpath(project->internalPath());
    const QString fileName =
        static_cast<const DBProject *>(project->dbObject())->attributesFileName();
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    SSAttributesManager::writeKeysFormat(fileName, keys);
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
    geometry->setFileName(
        static_cast<const DBProject *>(project->dbObject())->geometryAttributesFormatFileName());
    geometry->open();
    geometry->close();
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    attributes->setFileName(fileName);
    // writeRecords() takes its database from this same instance, so the store must be open before
    // it is called.
    attributes->open();
    const QString amplitude =
        AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute);
    writeRecords(project, keys.first().name(), amplitude);
    // The amplitude's limits show on a second header line.
    AttributeWordParameters *limits =
        attributes->parameters(AttributesNameSpace::GeophysicalFormat).value(amplitude);
    if (limits) {
        // The amplitudes spread evenly over 0 to 100, so limits of 5 and 95 leave about a tenth of
        // the records outside.
        limits->setApplyLimitations(true);
        limits->setMinimum(5);
        limits->setMaximum(95);
    }
    // Only the id goes back to the caller, and the window then opens the project through it.
    attributes->close(false);
    return project->objectId();
}

// Grabs each of the dialogs in turn, shown for a moment, then runs next.
void grabDialogs(QList<QPair<QString, QWidget *>> dialogs, std::function<void()> next)
{
    // Each round works on its own copy of the list, one entry shorter than the last. With two
    // dialogs the calls see 2, 1 and 0 entries, and the last one runs next.
    if (dialogs.isEmpty()) {
        next();
        return;
    }
    const QPair<QString, QWidget *> first = dialogs.takeFirst();
    first.second->show();
    // Waiting in a timer instead of blocking lets the event loop lay out and paint the dialog
    // before the grab. The dialog is deleted here, so the list must hold heap objects that nothing
    // else deletes meanwhile.
    QTimer::singleShot(700, [first, dialogs, next] {
        grabScreen(first.first);
        delete first.second;
        grabDialogs(dialogs, next);
    });
}

// A job that reports 40 % and holds there until released.
class HeldJob : public ExeAbstractExecutor
{
public:
    bool execute(ExeSignalRequester *requester) override
    {
        requester->setProgress(40);
        // The semaphore starts at 0, so the job's thread blocks here until release() adds one. A
        // release that comes first is kept, and the job then passes straight through; each run
        // uses up one.
        m_release.acquire();
        return true;
    }
    void release() { m_release.release(); }

private:
    QSemaphore m_release;
};

// The progress dialogs from the kind on, each wired to the window's job thread while a job holds
// there at 40 % (the automatic kinds, which step on their own, start at 40); then next.
void grabProgressDialogs(SSTable *window, int kind, std::function<void()> next)
{
    QProgressDialog *dialog = window->createProgressDialog(kind);
    // No dialog for this number means the kinds are used up, which ends the chain that began at 0.
    if (!dialog) {
        next();
        return;
    }
    // Static because the thread and the timer below still use the job after this function has
    // returned; the same job serves every kind.
    static HeldJob job;
    auto *thread = window->findChild<ExeExecutableThread *>(QStringLiteral("JobThread"));
    // The manual kinds get their 40 from the job's progress report instead.
    if (qobject_cast<AutoProgressDialog *>(dialog))
        dialog->setValue(40);
    thread->setExecutor(&job);
    thread->start();
    dialog->show();
    QTimer::singleShot(700, [window, kind, next, dialog, thread] {
        grabScreen(QStringLiteral("jobs-progress-%1.png").arg(kind));
        // The order matters: without the release the wait would never end, and the dialog, wired
        // to the thread, goes only after the run is over. The next kind starts the same thread
        // again, so it has to be finished by then.
        job.release();
        thread->wait();
        delete dialog;
        grabProgressDialogs(window, kind + 1, next);
    });
}

// The attribute check list and the check dialog with two invalid attributes; then the window
// closes.
void grabChoiceDialogs(SSTable *window)
{
    QList<QPair<QString, QWidget *>> dialogs;
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    const AttributesFormat format = attributes->tableFormat(AttributesNameSpace::GeophysicalFormat);
    const AttributesParameters parameters =
        attributes->parameters(AttributesNameSpace::GeophysicalFormat)
        + attributes->parameters(AttributesNameSpace::TechnicalFormat);
    auto *list = new CheckItemsDialog(window);
    list->setWindowTitle(QStringLiteral("Attributes Calculation"));
    for (const AttributeWordParameters *p : parameters) {
        // The list joins the parameters of two formats, while format covers the geophysical one
        // only. A word it lacks gives a negative index and is shown under its plain name.
        const int word = format.index(p->name());
        // The check marks are taken now, before the loop below changes which attributes are
        // enabled.
        list->addItem(word >= 0 ? format.at(word).realName() : p->name(), QIcon(), p->isEnabled());
    }
    dialogs.append({ QStringLiteral("jobs-check-list.png"), list });
    // Two enabled attributes with limits the wrong way round, the rest switched off.
    for (int i = 0; i < parameters.size(); ++i) {
        // The list holds pointers, so this changes the objects the manager handed out, not copies.
        // Minimum 2 above maximum 1 is set on all of them, but only indexes 0 and 1 are enabled
        // and apply their limits.
        parameters.at(i)->setEnabled(i < 2);
        parameters.at(i)->setApplyLimitations(i < 2);
        parameters.at(i)->setMinimum(2);
        parameters.at(i)->setMaximum(1);
    }
    auto *check = new SSAttributesParametersCheckDialog(window);
    check->setWindowTitle(QStringLiteral("Warning"));
    check->setParameters(parameters, format);
    dialogs.append({ QStringLiteral("jobs-check-dialog.png"), check });
    // The dialogs are shown one after the other, and the window closes only once both are grabbed
    // and deleted.
    grabDialogs(dialogs, [window] { window->close(); });
}

// The Attributes menu, each progress dialog held at 40 %, the attribute check list and the
// check dialog with two invalid attributes; then the window closes.
void grabJobs(SSTable *window)
{
    QMenu *menu = nullptr;
    for (QAction *entry : window->menuBar()->actions()) {
        if (entry->text() == QLatin1String("Attributes"))
            menu = entry->menu();
    }
    // popup() returns at once, unlike exec(), so the timer below can be set up and fire while the
    // menu is open.
    menu->popup(window->menuBar()->mapToGlobal(QPoint(100, window->menuBar()->height())));
    QTimer::singleShot(500, [window] {
        grabScreen(QStringLiteral("jobs-attributes-menu.png"));
        // An open popup takes the mouse and keyboard and would cover the next pictures, so it is
        // closed before the dialogs start.
        QApplication::activePopupWidget()->close();
        grabProgressDialogs(window, 0, [window] { grabChoiceDialogs(window); });
    });
}

// The big project sorted on the amplitude, scrolled to the middle; then in the marking mode.
void grabTable(SSTable *window)
{
    // The small project is still open in the window, and bigProject() needs the shared attribute
    // store for its own file.
    window->closeProject(HubObjectManager::instance()->currentProjectId());
    const int project = bigProject();
    window->setGeometry(100, 100, 900, 560);
    window->openProject(project);
    SSAttributesTableWidget *table = window->tableWidget();
    // The column is looked up by name in the table's own format, since its position depends on the
    // attributes shown.
    table->sort(table->format().index(
                    AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute)),
                Qt::DescendingOrder);
    // With 100,000 records the top one becomes 50,000.
    table->setTopRecord(table->recordCount() / 2);
    std::printf("table: %d records\n", table->recordCount());
    QTimer::singleShot(1500, [window] {
        grabScreen(QStringLiteral("mainwindow-table.png"));
        // The action may belong to the window itself or to one of its children, so both lists are
        // searched, and the first match is enough.
        for (QAction *action : window->actions() + window->findChildren<QAction *>()) {
            if (action->text() == QLatin1String("Mark Defected Records")) {
                action->setChecked(true);
                break;
            }
        }
        QTimer::singleShot(1000, [window] {
            grabScreen(QStringLiteral("mainwindow-marking.png"));
            grabJobs(window);
        });
    });
}

void dropProjectMenu(SSTable *window)
{
    QMenu *menu = window->menuBar()->actions().first()->menu();
    // Placed at the bottom left corner of the menu bar, where a click on its first entry would
    // open the menu.
    menu->popup(window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Exit code 2 stands for wrong usage, 1 for a server that did not start.
    if (argc != 2) {
        std::fprintf(stderr, "usage: entryscreenshots FOLDER\n");
        return 2;
    }
    // Made absolute so that the later change of the current folder cannot alter what it means.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(folder);
    QTemporaryDir home;
    // Set before anything else is created, so that code looking up HOME finds the temporary
    // folder. Being declared first, that folder is also removed last, after the server and the
    // environment are gone.
    qputenv("HOME", home.path().toLocal8Bit());
    EntryEnvironment environment;
    DBServerFixture server;
    if (!server.start()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.error()));
        return 1;
    }
    // The client must know the server before run() brings up the sign-in dialog.
    DBNetworkClient::instance()->setServer(QStringLiteral("127.0.0.1"), server.port());

    QTimer timer;
    bool signedIn = false;
    bool shown = false;
    // run() does not return while the program is in use, so this timer watches from inside its
    // event loops, the sign-in dialog's included. The two flags let each branch act once.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<SignInDialog *>(QApplication::activeModalWidget());
        if (dialog && !signedIn && dialog->isVisible()) {
            // Set before the delayed click: at 50 ms a tick the timer fires about ten more times
            // during the 500 ms wait.
            signedIn = true;
            dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditLogin"))
                ->setText(QLatin1String(DBServerFixture::login));
            dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditPassword"))
                ->setText(QLatin1String(DBServerFixture::password));
            dialog->findChild<QCheckBox *>(QStringLiteral("pCheckBoxSaveLogin"))->setChecked(true);
            // With the dialog as context, the call is dropped should the dialog be destroyed
            // first.
            QTimer::singleShot(500, dialog, [dialog] {
                grabScreen(QStringLiteral("signin.png"));
                // grab() paints the dialog alone, without the title bar that the screen picture
                // shows.
                dialog->grab().save(QStringLiteral("signin-dialog.png"));
                dialog->findChild<QPushButton *>(QStringLiteral("pPushButtonSignIn"))->click();
            });
        } else if (SSTable::exists() && SSTable::instance()->isVisible() && !shown) {
            // From here each step starts the next from its own timer: window, project menu, table,
            // marking mode, then the jobs, which end by closing the window.
            shown = true;
            openProject(SSTable::instance());
            QTimer::singleShot(1000, [] {
                grabScreen(QStringLiteral("mainwindow.png"));
                SSTable::instance()->grab().save(QStringLiteral("mainwindow-window.png"));
                dropProjectMenu(SSTable::instance());
                QTimer::singleShot(500, [] {
                    grabScreen(QStringLiteral("mainwindow-menu.png"));
                    QApplication::activePopupWidget()->close();
                    grabTable(SSTable::instance());
                });
            });
        }
    });
    // Must come before the timer starts, since the pictures are saved under relative names.
    QDir::setCurrent(folder);
    timer.start(50);
    return SSStartup::run();
}
