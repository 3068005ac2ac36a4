/*
 * Shared support for tests of the import dialogs. SetUp() builds a project with an open attribute
 * store and redirects prompts and settings, after which helpers write input files and create remap
 * templates in it. The prompter can run a hook when a question comes up, and the gate can stop a
 * worker thread at a chosen object creation, so that a test can act in the middle of an import.
 * waitUntil() keeps events running in the meantime.
 */
#include "importdialogfixture.h"

#include <dbmanager.h>
#include <dbmanagerimplementation.h>
#include <dbproject.h>
#include <guinamespace.h>
#include <hubbody.h>
#include <hubremapsdialog.h>
#include <hubsegyfunctions.h>
#include <ssattributesmanager.h>
#include <tracefixtures.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

using TraceFixtures::SegyFixture;
using TraceFixtures::SegyTrace;

namespace {
// Upper limit for both the gate and waitUntil(). A passing test does not wait this long, as both
// return as soon as their condition is met.
const int longWaitMs = 60000;
}

QMessageBox::StandardButton FilePrompter::question(QWidget *parent, const QString &title,
                                                   const QString &text,
                                                   QMessageBox::StandardButtons buttons)
{
    // The hook runs before the scripted answer is given, so a test can change things while the
    // question is still open.
    if (onQuestion)
        onQuestion();
    return ScriptedPrompter::question(parent, title, text, buttons);
}

void RegistrationGate::arm(int holdAt)
{
    // The back end emits in the thread that creates; the facade relays it queued.
    DBManagerImplementation *store = DBManager::instance()->implementation();
    // A direct connection runs the lambda in the emitting thread, which is what lets it block the
    // worker. A queued one would stop the wrong thread.
    m_connection = QObject::connect(
        store, &DBManagerImplementation::objectCreated, store,
        [this, holdAt](int) {
            // With holdAt 3, the first two creations pass and the third is held. Creations in the
            // GUI thread are counted but never held, since that thread is the one that has to call
            // release().
            if (++m_count != holdAt || QThread::currentThread() == qApp->thread())
                return;
            // First tells the waiting test that the worker has arrived, then blocks until
            // release() gives a permit.
            m_held.release();
            m_go.acquire();
        },
        Qt::DirectConnection);
}

bool RegistrationGate::waitUntilHeld()
{
    // Uses up the permit, so one hold answers one successful call. Returns false if nothing was
    // held in time.
    return m_held.tryAcquire(1, longWaitMs);
}

void RegistrationGate::release()
{
    // Gives a single permit however often it is called. If it comes before the hold, the permit
    // stays and the worker passes straight through.
    if (!m_released)
        m_go.release();
    m_released = true;
}

RegistrationGate::~RegistrationGate()
{
    // A worker still held must be let go first, or it would stay blocked for good.
    release();
    QObject::disconnect(m_connection);
}

void ImportDialogTest::SetUp()
{
    // The base fixture goes first, because the steps below use its manager.
    HubFixture::SetUp();
    Prompter::setInstance(&files);
    ASSERT_TRUE(input.isValid());
    project = createWithFolder(DBNameSpace::Project, QStringLiteral("Survey"));
    ASSERT_NE(project, nullptr);
    projectId = project->objectId();
    manager->setCurrentProjectId(projectId);

    const QString storeFile = static_cast<DBProject *>(project->dbObject())->attributesFileName();
    // The store's folder must exist before the keys format is written there, and the format must
    // be written before the store is opened.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile).absolutePath()));
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    ASSERT_TRUE(SSAttributesManager::writeKeysFormat(storeFile, keys));
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    store->setFileName(storeFile);
    ASSERT_TRUE(store->open()) << qPrintable(store->lastError());

    ASSERT_TRUE(settingsFolder.isValid());
    // Affects only QSettings objects created later, so it must run before a test or dialog opens
    // its settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
}

QString ImportDialogTest::writeSegy(const QString &name, int shots, int channels) const
{
    SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 4;
    for (int shot = 1; shot <= shots; ++shot) {
        for (int channel = 1; channel <= channels; ++channel) {
            SegyTrace trace;
            trace.words4 = { { 8, shot },   { 12, channel },      { 72, 1000 * shot },
                             { 76, 500 },   { 80, 10 * channel }, { 84, 0 },
                             { 180, shot }, { 184, channel } };
            trace.words2 = { { 70, 1 } };
            // Samples stay between -3 and 3 and shift with shot and channel. Shot 1, channel 1
            // gives -1, 0, 1, 2.
            for (int k = 0; k < fixture.sampleCount; ++k)
                trace.samples.append(((shot + channel + k) % 7) - 3);
            fixture.traces.append(trace);
        }
    }
    const QString path = input.filePath(name);
    EXPECT_TRUE(fixture.write(path));
    return path;
}

QString ImportDialogTest::writeInput(const QString &name, const QByteArray &contents) const
{
    const QString path = input.filePath(name);
    writeFile(path, contents);
    return path;
}

// Returns null if the object cannot be created. Type and data are set on the object first and then
// saved through the manager by its id.
HubObject *ImportDialogTest::createTemplate(const QString &name, const QString &data)
{
    auto *body = static_cast<HubBody *>(create(DBNameSpace::Body, name, -1));
    if (!body)
        return nullptr;
    body->setDataType(DBNameSpace::RemapTemplateBody);
    body->setData(data);
    EXPECT_TRUE(manager->updateObject(body->objectId()));
    return body;
}

HubObject *ImportDialogTest::createStandardTemplate(const QString &name)
{
    return createTemplate(name, HubRemapsDialog::headerData(defaultDatasetHeader()));
}

QSettings ImportDialogTest::settings()
{
    return GuiNameSpace::programSettings();
}

// Runs events in the calling thread, so queued signals from workers arrive while it waits. The
// condition is checked before the time, and false means the limit passed.
bool ImportDialogTest::waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > longWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}
