/*
 * Turns shot and receiver positions given by a test into SEG-Y files, imports them into a project
 * and drives the main window, trace display and map over it. A test calls createSurveys() first
 * and passes the id to openProject(), which returns once traces are on display; activateRow(),
 * showMapRect() and clickMap() then act as the user would. Loading runs through the event loop, so
 * the steps wait on shownTraces() rather than on a fixed delay. The static accessors look up the
 * current windows, layers and controllers at each call and keep no pointers of their own.
 */
#include "mvpatternfixture.h"
#include "toplevelwindow.h"

#include <datasetnamespace.h>
#include <datasettrace.h>
#include <dbproject.h>
#include <graphicsview.h>
#include <hubobject.h>
#include <mvactivepatternlayer.h>
#include <mvactivepatternobject.h>
#include <mvactivepatternwidgetcontroller.h>
#include <mvactivetracelayer.h>
#include <mvactivetracemode.h>
#include <mvactivetraceobject.h>
#include <mvactivetracewidgetcontroller.h>
#include <mvobjectmanager.h>
#include <mvview.h>
#include <ssattributesmanager.h>
#include <ssattributestablewidget.h>
#include <sstable.h>
#include <tddisplay.h>
#include <tdtracemanager.h>
#include <tracefixtures.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTest>

namespace {

// Ten times the value, rounded to a whole number, to match the scalar -10 in the trace header.
// 123.4 is stored as 1234 and read back as 123.4, while 12.34 becomes 123 and comes back as 12.3,
// so test geometry should keep to steps of 0.1.
qint32 stored(double value)
{
    return qint32(qRound(value * 10));
}

} // namespace

// The base class has to be set up before the database is opened. The table window is a shared
// instance that is only pointed to here.
void MVPatternTest::SetUp()
{
    MainWindowTest::SetUp();
    openDatabase();
    window = SSTable::instance();
}

// With the field record as the single key, all traces of one shot fall into one record.
SSKeysFormat MVPatternTest::shotKeys()
{
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    return keys;
}

// The order counts: the line is the first key and the point the second, so a record gathers the
// traces of one receiver position from all shots.
SSKeysFormat MVPatternTest::receiverKeys()
{
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::ReceiverLineWord)
         << AttributeWord::fromHeaderWord(DatasetNameSpace::ReceiverPointWord);
    return keys;
}

// Writes one trace per pair of shot and receiver, shot by shot in the order given. A failed write
// is reported by EXPECT_TRUE and the path is returned all the same.
QString MVPatternTest::writeSurvey(const QString &fileName, const QVector<Shot> &shots) const
{
    TraceFixtures::SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 4;
    for (const Shot &shot : shots) {
        for (int channel = 0; channel < shot.receivers.size(); ++channel) {
            const QPointF receiver = shot.receivers.at(channel);
            TraceFixtures::SegyTrace trace;
            // Each pair is a byte offset in the trace header, counted from 0, and its value.
            // Channels count from 1. A receiver at x = 300 gets point 103, and so does one at 250,
            // since 2.5 rounds up to 3; receivers need 100 between them for distinct numbers.
            trace.words4 = { { 8, shot.record },
                             { 12, channel + 1 },
                             { 72, stored(shot.source.x()) },
                             { 76, stored(shot.source.y()) },
                             { 80, stored(receiver.x()) },
                             { 84, stored(receiver.y()) },
                             { 180, shot.record },
                             { 184, 100 + qRound(receiver.x() / 100) },
                             { 188, 1 },
                             { 192, 1001 } };
            // In SEG-Y a negative coordinate scalar is a divisor, so -10 undoes the factor used in
            // stored().
            trace.words2 = { { 70, -10 } };
            trace.samples = { 1, -1, 2, -2 };
            fixture.traces.append(trace);
        }
    }
    const QString path = QDir(folder(QStringLiteral("segy"))).filePath(fileName);
    EXPECT_TRUE(fixture.write(path));
    return path;
}

// The keys are written to the project's attributes file before the import, so they are in place
// when the datasets arrive. The ids in surveyIds are replaced by each call. Survey 0 of a project
// "Shots" goes to Shots0.sgy.
int MVPatternTest::createSurveys(const QString &name, const SSKeysFormat &keys,
                                 const QVector<QVector<Shot>> &surveys)
{
    const int project = createProject(name);
    const auto *record = static_cast<const DBProject *>(manager()->object(project)->dbObject());
    EXPECT_TRUE(SSAttributesManager::writeKeysFormat(record->attributesFileName(), keys));
    QStringList files;
    for (int i = 0; i < surveys.size(); ++i)
        files << writeSurvey(QStringLiteral("%1%2.sgy").arg(name).arg(i), surveys.at(i));
    surveyIds = importDatasets(project, files);
    return project;
}

void MVPatternTest::openProject(int project)
{
    window->resize(900, 500);
    window->show();
    action(QStringLiteral("Map View"))->setChecked(true);
    mapView()->resize(900, 700);
    window->openProject(project);
    // The table pages are waited for first, up to 20 seconds, then the first traces, up to 5. A
    // failed ASSERT leaves just this method, so the calling test goes on unless it checks for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownTraces().isEmpty(); }, 5000));
}

// Takes the traces before the change and waits until they differ. The row must therefore lead to
// other traces: choosing the one already shown fails after 5 seconds.
void MVPatternTest::activateRow(int row)
{
    const QVector<QVector<double>> before = shownTraces();
    QTableWidget *cells = window->tableWidget()->table();
    cells->setCurrentCell(row, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTraces() != before; }, 5000));
}

// The record number is read as stored, but the coordinates go through the header scalar, so a
// stored 3000 comes back as 300, in map units.
QVector<QVector<double>> MVPatternTest::shownTraces() const
{
    using namespace DatasetNameSpace;
    QVector<QVector<double>> traces;
    const TDTraceSet raw = TDTraceManager::instance()->rawTraces();
    for (const DatasetTrace *trace : raw.list())
        traces << QVector<double> { trace->headerValue(toString(FieldRecordWord)),
                                    trace->scaleHeaderValue(toString(ReceiverXWord)),
                                    trace->scaleHeaderValue(toString(SourceXWord)) };
    return traces;
}

void MVPatternTest::showMapRect(const QRectF &rect)
{
    graphicsView()->setViewRect(rect, Qt::KeepAspectRatio, true);
}

// The point is turned into a whole viewport pixel, so the click can land slightly beside it, the
// more so the further the map is zoomed out. The point has to be in view, so showMapRect() comes
// first.
void MVPatternTest::clickMap(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers,
                             Qt::MouseButton button)
{
    GraphicsView *view = graphicsView();
    QTest::mouseClick(view->viewport(), button, modifiers, view->mapFromScene(scenePoint));
}

MVView *MVPatternTest::mapView()
{
    return topLevelWindow<MVView>();
}

TDDisplay *MVPatternTest::traceDisplay()
{
    return topLevelWindow<TDDisplay>();
}

GraphicsView *MVPatternTest::graphicsView()
{
    return MVObjectManager::instance()->view();
}

// The cast is unchecked and relies on the manager's active pattern object being of this class;
// patternSettings() and the active trace accessors rest on the same rule.
MVActivePatternLayer *MVPatternTest::patternLayer()
{
    return static_cast<MVActivePatternObject *>(MVObjectManager::instance()->activePatternObject())
        ->patternLayer();
}

MVActivePatternSettings *MVPatternTest::patternSettings()
{
    return static_cast<MVActivePatternObject *>(MVObjectManager::instance()->activePatternObject())
        ->patternSettings();
}

// qobject_cast gives null if the registered controller is of another class, and patternPage() uses
// the result directly, so the controller has to exist by then.
MVActivePatternWidgetController *MVPatternTest::patternController()
{
    return qobject_cast<MVActivePatternWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::ActivePatternObject));
}

QWidget *MVPatternTest::patternPage()
{
    return patternController()->page();
}

MVActiveTraceLayer *MVPatternTest::traceLayer()
{
    return static_cast<MVActiveTraceObject *>(MVObjectManager::instance()->activeTraceObject())
        ->traceLayer();
}

MVActiveTraceSettings *MVPatternTest::traceSettings()
{
    return static_cast<MVActiveTraceObject *>(MVObjectManager::instance()->activeTraceObject())
        ->traceSettings();
}

MVActiveTraceWidgetController *MVPatternTest::traceController()
{
    return qobject_cast<MVActiveTraceWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::ActiveTraceObject));
}

MVActiveTraceMode *MVPatternTest::traceMode()
{
    return qobject_cast<MVActiveTraceMode *>(MVEditMode::mode(MVActiveTraceMode::Id));
}
