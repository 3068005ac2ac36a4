// Laying attribute time windows onto the traces, against the header reads no fit can avoid; and
// the windows in the trace display itself, against the display without them.
//
//   bench_td_window_fit [--tiny]
//
// A split spread of 10,000 traces (offsets -50,000 ... 49,990 m; --tiny: 200 traces) with five
// quadrangle and five moveout-curve windows. Lines with both times and the ratio:
// - a full refit of all ten windows on traces new to the fitters (which have fitted other traces
//   before, as the display's do) against reading |OFFSET| of every trace of other new traces ten
//   times through DatasetTrace::headerValue (bound 2), and, since the fitters share one read of
//   a trace list's headers, the refit against one such read (for information);
// - the same refit on the traces the fitters hold already (a parameter or settings change),
//   whose limitation values the fitters keep, against the same reads of those traces (for
//   information);
// - one vertex-drag step (limitation under the mouse, refit, modify, paint into a 1920 x 1080
//   image) against one window's header reads plus a bare QPainter::drawPath of the same outline
//   into the same image (bound 2; the step also under 16 ms, so a drag follows the mouse).
// Then a trace display fitted to its 1600 x 1000 view over a local project holding three shots
// of a 3D split spread (the shot in the middle of 16 lines of 625 channels, 1,000 samples at
// 2 ms; --tiny: 8 lines of 25 channels, 100 samples), the best of three rounds each; a round
// activates the next shot without windows, adds three quadrangle windows, activates the next
// shot with them in window editing and out of it, and removes them, so load hits every figure:
// - adding a quadrangle window (its dialog accepted as it opens; timed from the acceptance to
//   the display repainted) against activating the next shot without windows plus one pass over
//   the samples of the window's time span on every trace (bound 1.5);
// - activating the next shot with three windows, in window editing and out of it, against the
//   activation without windows plus one pass over the samples of the three windows (bound 1.5);
// - the longest the windows held the GUI thread in a step: the adding, and what they add to an
//   activation (under 100 ms);
// - the longest the GUI thread was held by one step with windows, whole: the slowest adding or
//   activation with windows of any round (under 100 ms), named with the page faults it met,
//   beside its floor: the fastest and the slowest activation without windows; and the first
//   activation with windows, which meets the process's new peak of memory, with its page faults.
// The same once more over shots whose OFFSET is 0 on every trace, as in field data before its
// geometry is assigned: every edge of a new window then lies on every trace. For information the
// round also times QPainter stroking and filling each outline the windows' layers hold at the
// view's scale into an image of the view's size.
#include "benchoffscreen.h"
#include "benchpagefaults.h"
#include "benchratio.h"
#include "benchsurvey.h"
#include "computefixtures.h"
#include "graphicsview.h"
#include "hubdatasetsimporter.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "hubobjectoperations.h"
#include "tddisplay.h"
#include "tdeditwindowseventhandler.h"
#include "tdmoveoutcurvewindowsfitter.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowsfitter.h"
#include "tdquadranglewindowslayer.h"
#include "tdquadranglewindowssettings.h"
#include "tdtracemanager.h"
#include "tdtraceset.h"
#include "tdwindowsobject.h"
#include "tdwindowssettings.h"
#include "windownamespace.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

const QSize Frame(1920, 1080);
const int Offset = WindowNameSpace::OffsetLimitation;

// The best of three runs, in milliseconds.
double timed(const std::function<void()> &run)
{
    return bestOfMs(3, run);
}

TDTraceSet splitSpread(int traces)
{
    DatasetTraceList list;
    const QVector<float> samples(4, 0.f);
    for (int i = 0; i < traces; ++i)
        list.append(ComputeFixtures::makeTrace(samples, (i - traces / 2) * 10, i + 1));
    return TDTraceSet(list);
}

QVector<QPointF> quadrangle(int k, double far)
{
    const double near = 5 + 37.5 * k;
    const double top = 200000 + 300000 * k;
    return { { near, top }, { far, top + 50000 }, { far, top + 250000 }, { near, top + 200000 } };
}

void line(const char *what, double ms, double reference, double bound)
{
    std::printf("%-34s %9.2f ms  reference %9.2f ms  ratio %5.2f (bound %.1f)\n", what, ms,
                reference, ms / reference, bound);
}

// The display part: a trace display over three shots of a split spread in a local project.
class DisplayBench
{
public:
    DisplayBench(bool tiny, bool offsets, int rounds)
        : m_channels(tiny ? 200 : 10000)
        , m_samples(tiny ? 100 : 1000)
        , m_rounds(rounds)
    {
        m_patch.lineChannels = tiny ? 25 : 625;
        m_patch.centred = true;
        m_patch.offsets = offsets;
    }
    ~DisplayBench()
    {
        delete m_display;
        BenchSurvey::closeProject();
    }

    bool setUp();
    void run();

private:
    // Activates the next of the shots and repaints the display.
    void activateNext();
    // Adds a quadrangle window through the display's action, accepting its dialog; the time
    // from the acceptance until the display is repainted, in milliseconds.
    double addWindow();
    void repaint();
    // Removes every window, stored ones too.
    void removeWindows();
    // One pass over the samples of every trace within the time span of each window.
    double windowSamplesPass(int windows);
    // QPainter stroking each outline of the windows with their 2-pixel pen, then filling it,
    // into an image of the view's size at the view's scale, in milliseconds.
    double outlinesDrawing();
    // The outlines the windows' layers hold, as outlinesDrawing draws them.
    int outlineCount() const { return m_outlines; }

    const int m_channels;
    const int m_samples;
    const int m_rounds;
    BenchSurvey::Patch m_patch;
    QTemporaryDir m_folder { QDir::tempPath() + QStringLiteral("/velmora_bench_tdwin-XXXXXX") };
    int m_datasetId = -1;
    int m_shot = 0;
    TDDisplay *m_display = nullptr;
    QList<QRectF> m_windowSpans;
    int m_outlines = 0;
};

bool DisplayBench::setUp()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString segy = m_folder.filePath(QStringLiteral("shots.sgy"));
    const int projectId = BenchSurvey::openProject(m_folder.filePath(QStringLiteral("db")));
    if (projectId < 0
        || !BenchSurvey::generate(segy, 3 * m_channels, m_channels, m_samples, m_patch))
        return false;
    HubDatasetsImporter importer;
    BenchSurvey::prepareImport(&importer, projectId, segy, QStringLiteral("Survey"));
    if (!importer.execute(nullptr))
        return false;
    HubObject *survey = HubObjectManager::instance()->object(
        DBNameSpace::Survey, QStringLiteral("Survey"), projectId);
    if (!survey)
        return false;
    m_datasetId = survey->objectId();
    m_display = new TDDisplay;
    // Showing restores the stored window geometry: the size is set after it.
    m_display->show();
    m_display->resize(1600, 1000);
    m_display->setFitToView(true);
    for (int shot = 0; shot < 3; ++shot)
        activateNext(); // builds the indexes and meets every shot once
    return TDTraceManager::instance()->traceCount() == m_channels;
}

void DisplayBench::repaint()
{
    QApplication::processEvents();
    m_display->repaint();
}

void DisplayBench::activateNext()
{
    SSKeysData keys(SSAttributesManager::instance(QString())->keysFormat());
    keys.setValue(0, m_shot % 3 + 1);
    ++m_shot;
    TDTraceManager::instance()->activateSeismogram(m_datasetId, keys);
    repaint();
}

double DisplayBench::addWindow()
{
    QElapsedTimer timer;
    QTimer::singleShot(0, [&] {
        timer.start();
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    m_display->findChild<QAction *>(QStringLiteral("pActionAddQuadrangleWindow"))->trigger();
    repaint();
    const double ms = timer.nsecsElapsed() * 1e-6;
    // Its time span: the vertices' times.
    TDObjectManager *objects = TDObjectManager::instance();
    if (TDWindowsObject *window = objects->selectedWindowsObject()) {
        const auto *layer = static_cast<const TDQuadrangleWindowsLayer *>(window->layer());
        m_windowSpans.append(QPolygonF(layer->vertices()).boundingRect());
    }
    return ms;
}

volatile float sampleSink = 0;

double DisplayBench::windowSamplesPass(int windows)
{
    TDTraceManager *manager = TDTraceManager::instance();
    const TDTraceSet traces = manager->traces(TDTraceManager::RawTraces);
    const double rate = manager->sampleRate();
    return timed([&] {
        for (int k = 0; k < windows && k < m_windowSpans.size(); ++k) {
            const QRectF &span = m_windowSpans.at(k);
            const int first = qBound(0, int(std::ceil(span.top() / rate)), m_samples);
            const int last = qBound(0, int(span.bottom() / rate) + 1, m_samples);
            float sum = 0;
            for (const DatasetTrace *trace : traces.list())
                for (int j = first; j < last; ++j)
                    sum += trace->data()[j];
            sampleSink = sampleSink + sum;
        }
    });
}

void DisplayBench::removeWindows()
{
    // As the program removes them: the stored window closed first takes its scene window with it.
    for (TDObject *window : TDObjectManager::instance()->objects(TDNameSpace::WindowsObject))
        removeObject(HubObjectManager::instance()->object(window->parentId()));
    m_windowSpans.clear();
    repaint();
}

double DisplayBench::outlinesDrawing()
{
    GraphicsView *view = m_display->graphicsView();
    QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&image);
    painter.setTransform(view->viewportTransform());
    m_outlines = 0;
    for (TDObject *window : TDObjectManager::instance()->objects(TDNameSpace::WindowsObject)) {
        const auto *layer = static_cast<const TDWindowsLayer *>(window->layer());
        QColor color = layer->windowsSettings()->color();
        const QColor fill = color;
        color.setAlpha(255);
        QPen pen(QBrush(color), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        pen.setCosmetic(true);
        for (const QVector<QPointF> &polygon : layer->polygons()) {
            ++m_outlines;
            QPainterPath path;
            path.addPolygon(QPolygonF(polygon));
            path.closeSubpath();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.strokePath(path, pen);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillPath(path, fill);
        }
    }
    return timer.nsecsElapsed() * 1e-6;
}

void DisplayBench::run()
{
    std::printf("trace display, %d traces of %d samples, %s, fitted to the view:\n", m_channels,
                m_samples, m_patch.offsets ? "split spread" : "OFFSET 0 on every trace");
    const auto ms = [](const std::function<void()> &run) { return bestOfMs(1, run); };
    const double infinity = std::numeric_limits<double>::infinity();
    double bare = infinity, add = infinity, editing = infinity, viewing = infinity;
    double pass1 = infinity, pass3 = infinity, drawing = infinity;
    // The slowest step with windows of any round: how long the GUI thread was held at worst,
    // which step it was and the page faults it met; beside it the slowest activation without
    // windows, its floor.
    double block = 0;
    double slowestBare = 0;
    long slowestBareFaults = 0;
    const char *blockStep = "";
    int blockRound = 0;
    long blockFaults = 0;
    int round = 0;
    // The page faults the last step met.
    long stepFaults = 0;
    const auto worst = [&](const char *step, const std::function<double()> &timedStep) {
        const long faults = benchMinorPageFaults();
        const double stepMs = timedStep();
        stepFaults = benchMinorPageFaults() - faults;
        if (stepMs > block) {
            block = stepMs;
            blockStep = step;
            blockRound = round + 1;
            blockFaults = stepFaults;
        }
        return stepMs;
    };
    // The first activation with windows, which met the process's new peak of memory.
    double first = 0;
    long firstFaults = 0;
    const auto next = [&] { return ms([&] { activateNext(); }); };
    for (; round < m_rounds; ++round) {
        const long faults = benchMinorPageFaults();
        const double bareStep = next();
        bare = std::min(bare, bareStep);
        if (bareStep > slowestBare) {
            slowestBare = bareStep;
            slowestBareFaults = benchMinorPageFaults() - faults;
        }
        for (int k = 0; k < 3; ++k)
            add = std::min(add, worst("adding a window", [&] { return addWindow(); }));
        pass1 = std::min(pass1, windowSamplesPass(1));
        pass3 = std::min(pass3, windowSamplesPass(3));
        const double editingStep = worst("next shot, editing", next);
        editing = std::min(editing, editingStep);
        if (round == 0) {
            first = editingStep;
            firstFaults = stepFaults;
        }
        drawing = std::min(drawing, outlinesDrawing());
        // Leaving the editing repaints the display once without the nodes: not an activation.
        m_display->setEditMode(0);
        repaint();
        viewing = std::min(viewing, worst("next shot, not editing", next));
        removeWindows();
    }
    line("adding a window", add, bare + pass1, 1.5);
    line("next shot, 3 windows, editing", editing, bare + pass3, 1.5);
    line("next shot, 3 windows, not editing", viewing, bare + pass3, 1.5);
    std::printf("(activation without windows %.2f ms, pass over 1 window %.2f ms, 3 windows %.2f "
                "ms; Qt drawing the %d outlines of 3 windows %.2f ms)\n",
                bare, pass1, pass3, outlineCount(), drawing);
    const double held = std::max({ add, editing - bare, viewing - bare });
    std::printf("%-34s %9.2f ms  under 100 ms: %s\n", "longest windows' step", held,
                held < 100 ? "yes" : "NO");
    std::printf("%-34s %9.2f ms  under 100 ms: %s (%s, round %d, %ld page faults)\n",
                "longest GUI-thread block, whole", block, block < 100 ? "yes" : "NO", blockStep,
                blockRound, blockFaults);
    std::printf("(its floor, activation without windows: fastest %.2f ms, slowest %.2f ms with "
                "%ld page faults; the first activation with windows %.2f ms with %ld)\n",
                bare, slowestBare, slowestBareFaults, first, firstFaults);
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    const bool tiny = argc > 1 && std::strcmp(argv[1], "--tiny") == 0;
    const int traceCount = tiny ? 200 : 10000;
    const TDTraceSet traces = splitSpread(traceCount);
    const double far = traceCount / 2 * 10 - 5.5;

    std::vector<std::unique_ptr<TDQuadrangleWindowsFitter>> quadrangles;
    std::vector<std::unique_ptr<TDMoveoutCurveWindowsFitter>> curves;
    for (int k = 0; k < 5; ++k) {
        quadrangles.emplace_back(new TDQuadrangleWindowsFitter);
        quadrangles.back()->setLimitationType(Offset);
        curves.emplace_back(new TDMoveoutCurveWindowsFitter);
        curves.back()->setLimitationType(Offset);
        curves.back()->setTimeZero(300000 + 400000 * k);
        curves.back()->setLimitations(5, far);
    }
    // Each round of the full refit gets traces of its own, so every fit reads them; each round of
    // the reads too, so that both sides meet the headers as cold as the other. The fitters live
    // on in the display: they have fitted other traces before, so their working memory is there.
    std::vector<TDTraceSet> fresh;
    std::vector<TDTraceSet> freshForReads;
    std::vector<TDTraceSet> freshForOneRead;
    std::vector<TDTraceSet> before;
    for (int round = 0; round < 3; ++round) {
        fresh.push_back(splitSpread(traceCount));
        freshForReads.push_back(splitSpread(traceCount));
        freshForOneRead.push_back(splitSpread(traceCount));
        before.push_back(splitSpread(traceCount));
    }
    // Every refit moves the windows by a microsecond: a fit whose parameters and values are the
    // last one's keeps its outputs, and these sets all have the same offsets.
    int moves = 0;
    const auto refitAll = [&](const TDTraceSet &set) {
        ++moves;
        for (int k = 0; k < 5; ++k) {
            QVector<QPointF> vertices = quadrangle(k, far);
            for (QPointF &vertex : vertices)
                vertex.ry() += moves;
            quadrangles[k]->setTraces(set);
            quadrangles[k]->setVertices(vertices);
            quadrangles[k]->vertexMarkers();
            quadrangles[k]->polygons();
            curves[k]->setTraces(set);
            curves[k]->setTimeZero(300000 + 400000 * k + moves);
            curves[k]->curves();
            curves[k]->polygons();
        }
    };
    for (const TDTraceSet &set : before)
        refitAll(set);
    volatile double sink = 0;
    const auto readOffsets = [&](const TDTraceSet &set, int times) {
        const int word = set.at(0)->header().index(QStringLiteral("OFFSET"));
        for (int round = 0; round < times; ++round)
            for (const DatasetTrace *trace : set.list())
                sink = sink + std::fabs(trace->headerValue(word));
    };
    // Rounds of the refit and of the reads alternate, so that load hits both alike.
    const double infinity = std::numeric_limits<double>::infinity();
    double refit = infinity, reads = infinity, oneRead = infinity;
    for (size_t round = 0; round < fresh.size(); ++round) {
        refit = std::min(refit, bestOfMs(1, [&] { refitAll(fresh[round]); }));
        reads = std::min(reads, bestOfMs(1, [&] { readOffsets(freshForReads[round], 10); }));
        oneRead = std::min(oneRead, bestOfMs(1, [&] { readOffsets(freshForOneRead[round], 1); }));
    }
    refitAll(traces);
    double refitHeld = infinity, heldReads = infinity;
    for (int round = 0; round < 3; ++round) {
        refitHeld = std::min(refitHeld, bestOfMs(1, [&] { refitAll(traces); }));
        heldReads = std::min(heldReads, bestOfMs(1, [&] { readOffsets(traces, 10); }));
    }
    line("full refit of 10 windows", refit, reads, 2);
    // The windows share one read of the new traces' headers: against that one read alone.
    std::printf("(one read of those headers %.2f ms: the refit is %.1f times it)\n", oneRead,
                refit / oneRead);
    line("refit of 10 windows, traces held", refitHeld, heldReads, 2);

    // One drag step of vertex 1 of the first quadrangle, drawn as the scene would: x across
    // the traces, y the time scaled into the frame.
    TDQuadrangleWindowsSettings settings;
    TDQuadrangleWindowsLayer layer;
    layer.setWindowsSettings(&settings);
    layer.setVertices(quadrangle(0, far));
    QImage image(Frame, QImage::Format_ARGB32_Premultiplied);
    QTransform toFrame;
    toFrame.scale(double(Frame.width()) / (traceCount * 100 + 100), Frame.height() / 4e6);
    TDQuadrangleWindowsFitter *fitter = quadrangles[0].get();
    double x = traceCount * 60;
    const double drag = timed([&] {
        QVector<QPointF> vertices = layer.vertices();
        vertices[1].setX(TDEditWindowsEventHandler::limitationAt(x += 100, traces, Offset));
        layer.setVertices(vertices);
        fitter->setVertices(vertices);
        layer.setVertexMarkers(fitter->vertexMarkers());
        layer.setPolygons(fitter->polygons());
        layer.setLabelPoints(fitter->labelPoints());
        layer.modify();
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setTransform(toFrame);
        layer.paint(&painter, nullptr, nullptr);
    });
    QPainterPath outline;
    for (const QVector<QPointF> &polygon : layer.polygons()) {
        outline.addPolygon(QPolygonF(polygon));
        outline.closeSubpath();
    }
    const double bare = timed([&] {
        readOffsets(traces, 1);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setTransform(toFrame);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(139, 0, 255), 2.0);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(QColor(139, 0, 255, 78));
        painter.drawPath(outline);
    });
    line("vertex drag step", drag, bare, 2);
    std::printf("vertex drag step under 16 ms: %s\n", drag < 16 ? "yes" : "NO");

    for (const bool offsets : { true, false }) {
        DisplayBench display(tiny, offsets, 3);
        if (!display.setUp()) {
            std::fprintf(stderr, "cannot set up the trace display's project\n");
            return 1;
        }
        display.run();
    }
    return 0;
}
