// Costs of the common drawing pieces against the plain Qt calls they stand beside. Each pair
// prints both times and their ratio at the end.
#include "benchoffscreen.h"
#include "datasetheader.h"
#include "datasettrace.h"
#include "exemessage.h"
#include "messageviewerwidget.h"
#include "tracedrawing.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Distance in y between neighbouring samples, so sample i lies at y = 10 * i.
const int Rate = 10;

std::unique_ptr<DatasetTrace> sineTrace(int n)
{
    QVector<float> samples(n);
    for (int i = 0; i < n; ++i)
        samples[i] = float(std::sin(i * 0.05) * 0.8);
    return std::make_unique<DatasetTrace>(nullptr, 0, DatasetHeader(), samples.constData(), n);
}

// The whole trace fills the picture's height.
void fitTrace(QPainter &painter, int n, const QSize &size)
{
    // A picture 200 units wide has x = 100 in its middle. For 8000 samples in 1080 rows, 80000
    // units shrink by 0.0135, about 7.4 samples to a row.
    painter.scale(size.width() / 200.0, double(size.height()) / (double(n) * Rate));
}

void BM_TraceWiggle8000(benchmark::State &state)
{
    const int n = 8000;
    auto trace = sineTrace(n);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        fitTrace(painter, n, image.size());
        drawTraceWiggle(&painter, trace.get(), 100, 1, Rate, n, nullptr, QPen(Qt::black),
                        Qt::black);
    }
}
BENCHMARK(BM_TraceWiggle8000)->Unit(benchmark::kMillisecond);

void BM_Polyline8000(benchmark::State &state)
{
    const int n = 8000;
    auto trace = sineTrace(n);
    QPolygonF points(n);
    // Built outside the timed loop, so that the drawing alone is measured. The samples reach 0.8,
    // so the line swings up to 40 units to either side of x = 100, within the 200 in view.
    for (int i = 0; i < n; ++i)
        points[i] = QPointF(100 + trace->data()[i] * 50, double(i) * Rate);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        fitTrace(painter, n, image.size());
        painter.setPen(QPen(Qt::black));
        painter.drawPolyline(points);
    }
}
BENCHMARK(BM_Polyline8000)->Unit(benchmark::kMillisecond);

// n samples of which 1000 rows are in view.
void wiggleWithThousandRowsInView(benchmark::State &state, int n)
{
    auto trace = sineTrace(n);
    QImage image(400, 1000, QImage::Format_ARGB32_Premultiplied);
    const double middle = double(n / 2) * Rate;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2.0, 1.0 / Rate);
        // The scale makes one sample one row, and the shift is in units of y. For n = 1000000 it
        // is -5000000, so the rows show the samples from 500000 on; for n = 1000 the two terms
        // cancel and samples 0 to 999 fill the picture. As many rows are in view both times, so
        // the ratio shows what the samples out of view cost.
        painter.translate(0, -middle + (n > 1000 ? 0.0 : middle));
        drawTraceWiggle(&painter, trace.get(), 100, 1, Rate, n, nullptr, QPen(Qt::black),
                        Qt::black);
    }
}

void BM_TraceWiggleMillionSamples(benchmark::State &state)
{
    wiggleWithThousandRowsInView(state, 1000000);
}
BENCHMARK(BM_TraceWiggleMillionSamples)->Unit(benchmark::kMillisecond);

void BM_TraceWiggleThousandSamples(benchmark::State &state)
{
    wiggleWithThousandRowsInView(state, 1000);
}
BENCHMARK(BM_TraceWiggleThousandSamples)->Unit(benchmark::kMillisecond);

void fillViewer(MessageViewerWidget &viewer)
{
    viewer.setGroup(QStringLiteral("All messages"));
    // Filled up to the viewer's own limit. The type cycles through 1, 2 and 4 and the file through
    // line_0 to line_6: message 5 has type 4 and file line_5.sgy.
    for (int i = 0; i < MessageViewerWidget::MaximumMessages; ++i)
        viewer.addMessage(
            ExeMessage(ExeMessage::Type(1 << (i % 3)),
                       QStringLiteral("Trace %1 of file line_%2.sgy read").arg(i).arg(i % 7)),
            QStringLiteral("line_%1.sgy").arg(i % 7));
}

void BM_MessageViewerRefresh(benchmark::State &state)
{
    MessageViewerWidget viewer;
    fillViewer(viewer);
    for (auto _ : state)
        viewer.refresh(viewer.filter());
}
BENCHMARK(BM_MessageViewerRefresh)->Unit(benchmark::kMillisecond);

void BM_TextEditSetHtml(benchmark::State &state)
{
    // The viewer here is the source of the texts, so both benchmarks show the same messages; the
    // string is joined before the timed loop.
    MessageViewerWidget viewer;
    fillViewer(viewer);
    QString html;
    for (const ExeMessage &message : viewer.messages())
        html += message.message() + QLatin1String("<br />");
    QTextEdit edit;
    edit.setReadOnly(true);
    edit.setLineWrapMode(QTextEdit::NoWrap);
    for (auto _ : state)
        edit.setHtml(html);
}
BENCHMARK(BM_TextEditSetHtml)->Unit(benchmark::kMillisecond);

// Console output plus the ratio of each pair at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Kept by name for Finalize(). The times are in the unit of their benchmark, so a pair
        // must be registered with the same Unit() for its ratio to hold.
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The names must equal those the library reports. Adding an argument or Iterations() to a
        // registration appends a suffix to its name, and the pair would then not be found.
        ratio("BM_TraceWiggle8000", "BM_Polyline8000", 3.0);
        ratio("BM_TraceWiggleMillionSamples", "BM_TraceWiggleThousandSamples", 2.0);
        ratio("BM_MessageViewerRefresh", "BM_TextEditSetHtml", 1.5);
    }

private:
    void ratio(const std::string &ours, const std::string &reference, double target)
    {
        const auto a = m_times.find(ours);
        const auto b = m_times.find(reference);
        // A pair with a benchmark left out by a filter prints nothing, and a zero reference time
        // is not divided by.
        if (a == m_times.end() || b == m_times.end() || b->second <= 0)
            return;
        std::printf("%s / %s = %.2f (target <= %.1f)\n", ours.c_str(), reference.c_str(),
                    a->second / b->second, target);
    }

    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    // Comes before QApplication, which picks its platform plugin when constructed.
    benchPreferOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
