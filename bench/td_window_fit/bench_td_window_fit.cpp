// Laying attribute time windows onto the traces, against the header reads no fit can avoid.
//
//   bench_td_window_fit [--tiny]
//
// A split spread of 10,000 traces (offsets -50,000 ... 49,990 m; --tiny: 200 traces) with five
// quadrangle and five moveout-curve windows. Lines with both times and the ratio:
// - a full refit of all ten windows on traces new to the fitters against reading |OFFSET| of
//   every trace of other new traces ten times through DatasetTrace::headerValue (bound 2);
// - the same refit on the traces the fitters hold already (a parameter or settings change),
//   whose limitation values the fitters keep, against the same reads of those traces (for
//   information);
// - one vertex-drag step (limitation under the mouse, refit, modify, paint into a 1920 x 1080
//   image) against one window's header reads plus a bare QPainter::drawPath of the same outline
//   into the same image (bound 2; the step also under 16 ms, so a drag follows the mouse).
#include "benchoffscreen.h"
#include "benchratio.h"
#include "computefixtures.h"
#include "tdeditwindowseventhandler.h"
#include "tdmoveoutcurvewindowsfitter.h"
#include "tdquadranglewindowsfitter.h"
#include "tdquadranglewindowslayer.h"
#include "tdquadranglewindowssettings.h"
#include "tdtraceset.h"
#include "windownamespace.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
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
    std::printf("%-34s %9.2f ms  reference %9.2f ms  ratio %5.2f (bound %.0f)\n", what, ms,
                reference, ms / reference, bound);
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
    // the reads too, so that both sides meet the headers as cold as the other.
    std::vector<TDTraceSet> fresh;
    std::vector<TDTraceSet> freshForReads;
    for (int round = 0; round < 3; ++round) {
        fresh.push_back(splitSpread(traceCount));
        freshForReads.push_back(splitSpread(traceCount));
    }
    const auto refitAll = [&](const TDTraceSet &set) {
        for (int k = 0; k < 5; ++k) {
            quadrangles[k]->setTraces(set);
            quadrangles[k]->setVertices(quadrangle(k, far));
            quadrangles[k]->vertexMarkers();
            quadrangles[k]->polygons();
            curves[k]->setTraces(set);
            curves[k]->curves();
            curves[k]->polygons();
        }
    };
    size_t round = 0;
    const double refit = timed([&] { refitAll(fresh[round++ % fresh.size()]); });
    refitAll(traces);
    const double refitHeld = timed([&] { refitAll(traces); });
    volatile double sink = 0;
    const auto readOffsets = [&](const TDTraceSet &set, int times) {
        const int word = set.at(0)->header().index(QStringLiteral("OFFSET"));
        for (int round = 0; round < times; ++round)
            for (const DatasetTrace *trace : set.list())
                sink = sink + std::fabs(trace->headerValue(word));
    };
    round = 0;
    const double reads = timed([&] { readOffsets(freshForReads[round++ % freshForReads.size()], 10); });
    const double heldReads = timed([&] { readOffsets(traces, 10); });
    line("full refit of 10 windows", refit, reads, 2);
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
    return 0;
}
