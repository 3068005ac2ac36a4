/*
 * Extends the main-window fixture with a project that holds one synthetic line, and finds the
 * trace display among the application's widgets. SetUp() imports the line but does not open the
 * project in the window; a test calls openProject() for that, which also waits until raw traces
 * are loaded. The other helpers write SEG-Y files, switch the shown shot, look up actions and
 * store records in the project.
 */
#include "tdwindowfixture.h"

#include <dbwindow.h>
#include <hubobject.h>
#include <ssattributesmanager.h>
#include <ssattributestablewidget.h>
#include <sstable.h>
#include <tddisplay.h>
#include <tdtracemanager.h>
#include <tdwidgetsize.h>
#include <tracefixtures.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <cmath>

void TraceDisplayTest::SetUp()
{
    MainWindowTest::SetUp();
    // The same size for every widget keeps whatever is derived from it independent of the screen;
    // a test may set its own function afterwards.
    tdSetWidgetSizeFunction([](const QWidget *) { return QSizeF(200, 100); });
    openDatabase();
    project = createProject(QStringLiteral("P"));
    line = importDatasets(project, { writeShotGathers(QStringLiteral("L1.sgy"), 3, 24, 250) },
                          DBNameSpace::Line)
               .value(0);
    window = SSTable::instance();
    window->resize(900, 500);
    window->show();
    // topLevelWidgets() lists hidden windows too, so the display is found before it has been
    // shown.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *candidate = qobject_cast<TDDisplay *>(widget))
            display = candidate;
    ASSERT_TRUE(display);
}

void TraceDisplayTest::TearDown()
{
    MainWindowTest::TearDown();
    // Reset after the base class has taken the windows down, so the size function stays in place
    // for as long as they exist.
    tdSetWidgetSizeFunction({});
}

void TraceDisplayTest::openProject()
{
    window->openProject(project);
    // A failed ASSERT leaves only this method, not the calling test. The table's pages are awaited
    // first, then the raw traces, each with its own time limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !TDTraceManager::instance()->traces(TDTraceManager::RawTraces).isEmpty(); },
        10000));
}

// A split spread at 25 m with a direct wave at 2000 m/s and a reflection at 0.3 s.
QString TraceDisplayTest::writeShotGathers(const QString &fileName, int shots, int channels,
                                           int samples) const
{
    TraceFixtures::SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = samples;
    for (int shot = 1; shot <= shots; ++shot) {
        for (int channel = 1; channel <= channels; ++channel) {
            // With 24 channels the offsets run from -275 to 300, and channel 12 has offset 0.
            const int offset = (channel - channels / 2) * 25;
            TraceFixtures::SegyTrace trace;
            // Each pair is a zero-based byte position in the trace header and its value. The
            // receiver x is the source x plus the offset: shot 2, channel 24 gives 2000 + 300 =
            // 2300.
            trace.words4 = { { 8, shot },         { 12, channel }, { 36, offset },
                             { 72, 1000 * shot }, { 76, 500 },     { 80, 1000 * shot + offset },
                             { 84, 0 },           { 180, shot },   { 184, channel },
                             { 188, 1 },          { 192, 2 } };
            trace.words2 = { { 70, 1 } };
            const double direct = std::abs(offset) / 2000.0;
            // 0.09 is the square of the 0.3 s zero-offset time, and 2500 is the velocity in m/s.
            // At offset 300 the reflection arrives at about 0.323 s and the direct wave at 0.15 s.
            const double reflection = std::sqrt(0.09 + std::pow(offset / 2500.0, 2));
            for (int j = 0; j < samples; ++j) {
                const double t = j * 0.002;
                // A 25 Hz Ricker wavelet that peaks with value 1 at t0.
                const auto ricker = [t](double t0) {
                    const double a = std::pow(M_PI * 25 * (t - t0), 2);
                    return (1 - 2 * a) * std::exp(-a);
                };
                // The last term is a weak ripple computed from the indices instead of random
                // noise, so the file comes out the same on each run.
                trace.samples.append(ricker(direct) + 0.6 * ricker(reflection)
                                     + 0.05 * std::sin(j * 0.7 + channel + shot));
            }
            fixture.traces.append(trace);
        }
    }
    const QString path = QDir(folder(QStringLiteral("segy"))).filePath(fileName);
    EXPECT_TRUE(fixture.write(path));
    return path;
}

// One shot of 24 traces with 0 in the offset word of each, so the shot's offset range has no
// width. The samples are a sine that fades to about a tenth by the last one.
QString TraceDisplayTest::writeOneOffsetShot(const QString &fileName) const
{
    TraceFixtures::SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 750;
    for (int channel = 1; channel <= 24; ++channel) {
        TraceFixtures::SegyTrace trace;
        trace.words4 = { { 8, 1 }, { 12, channel }, { 36, 0 }, { 180, 1 }, { 184, channel } };
        for (int j = 0; j < fixture.sampleCount; ++j)
            trace.samples.append(std::sin(j * 0.3 + channel) * std::exp(-j * 0.003));
        fixture.traces.append(trace);
    }
    const QString path = QDir(folder(QStringLiteral("segy"))).filePath(fileName);
    EXPECT_TRUE(fixture.write(path));
    return path;
}

void TraceDisplayTest::showShot(int datasetId, int ffid)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    SSKeysData keys(attributes->keysFormat());
    keys.setValue(0, ffid);
    attributes->activate(datasetId, keys);
    // The dataset id is checked as well, because traces left from the previous dataset would pass
    // the non-empty test alone.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            TDTraceManager *traces = TDTraceManager::instance();
            return traces->datasetId() == datasetId
                && !traces->traces(TDTraceManager::RawTraces).isEmpty();
        },
        10000)) << TDTraceManager::instance()->datasetId() << " " << datasetId << " "
                 << TDTraceManager::instance()->traces(TDTraceManager::RawTraces).count();
}

// The text must match exactly, including any mnemonic ampersand; the first match wins, and null
// means there is none.
QAction *TraceDisplayTest::displayAction(const QString &text) const
{
    for (QAction *candidate : display->findChildren<QAction *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

void TraceDisplayTest::execAttributesSql(const QString &statement) const
{
    QSqlQuery query(SSAttributesManager::instance(QString())->database());
    EXPECT_TRUE(query.exec(statement)) << qPrintable(query.lastError().text());
}

void TraceDisplayTest::storeQuadrangleWindow(const QString &name,
                                             const QVector<QPointF> &points) const
{
    HubObjectManager *hub = HubObjectManager::instance();
    HubObject *object = hub->createObject(DBNameSpace::Window, name, project);
    auto *record = static_cast<DBWindow *>(object->dbObject());
    record->setWindowType(WindowNameSpace::Quadrangle);
    record->setLimitationType(WindowNameSpace::OffsetLimitation);
    DBWindow::setControlPoints(record, points);
    object->open();
    // Only the id is passed here, so the type, limitation and points must already be in the
    // record.
    hub->updateObject(object->dbObject()->objectId());
}
