/*
 * Builds the trace display the tests draw with, and makes synthetic trace sets for it. SetUp links
 * the parameters and creates a TestDisplay, show hands traces to the layer, and render paints a
 * part of the scene into an image. The layer is reached through the shared TDObjectManager
 * instance, so it can be used only after createInstance.
 */
#include "tdfixture.h"

#include "computefixtures.h"

#include "datasetnamespace.h"
#include "tdeditmode.h"
#include "tdobjectmanager.h"
#include "tdobjectwidgetcontroller.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"

#include <QPainter>

namespace TDFixtures {

TDTraceSet makeSet(int count, int n, const std::function<float(int, int)> &sample,
                   const std::function<int(int)> &offset)
{
    DatasetTraceList list;
    for (int i = 0; i < count; ++i) {
        QVector<float> samples(n);
        for (int j = 0; j < n; ++j)
            samples[j] = sample(i, j);
        list.append(ComputeFixtures::makeTrace(samples, offset(i), i + 1));
    }
    return TDTraceSet(list);
}

} // namespace TDFixtures

TestDisplay::TestDisplay(TDTracesLayerParameters *parameters)
    : window(new QMainWindow)
{
    scene = new GraphicsScene(window.data());
    view = new GraphicsView(false, window.data());
    view->setScene(scene);
    window->setCentralWidget(view);
    statusBar = new StatusBar(window.data());
    window->setStatusBar(statusBar);
    TDObjectManager::createInstance(window.data(), scene, view);
    TDObjectWidgetController::createControllers(window.data());
    TDObjectWidgetController::installControllers(window.data(), false);
    TDObjectWidgetController::setStatusBarAll(statusBar, false);
    TDEditMode::createModes(scene);
    layer()->setParameters(parameters);
}

TestDisplay::~TestDisplay()
{
    // This runs before the window member is destroyed, so the mode ends while scene and view still
    // exist.
    TDEditMode::clearMode();
}

TDTracesLayer *TestDisplay::layer() const
{
    return TDObjectManager::instance()->tracesObject()->tracesLayer();
}

void TestDisplay::show(const TDTraceSet &traces, int sampleRate)
{
    layer()->setTraces(traces);
    layer()->setSampleRate(sampleRate);
    // The first trace sets the sample count for the whole set; an empty set gives 0 and has no
    // first trace to ask.
    layer()->setSampleCount(traces.isEmpty() ? 0 : traces.at(0)->dataCount());
    layer()->setAmplitude(1);
    layer()->setAmplitudeRange(-1, 1);
    layer()->modify();
}

QImage TestDisplay::render(const QRectF &source, const QSize &size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the background has to be painted first.
    image.fill(Qt::white);
    QPainter painter(&image);
    view->renderScene(&painter, QRectF(QPointF(0, 0), QSizeF(size)), source);
    return image;
}

void DisplayTest::SetUp()
{
    parameters.setLmoSettings(&lmo);
    parameters.setVisualizationMethod(1);
    display.reset(new TestDisplay(&parameters));
    // These are borrowed pointers, valid only until TearDown resets the display.
    window = display->window.data();
    scene = display->scene;
    view = display->view;
    statusBar = display->statusBar;
}

void DisplayTest::TearDown()
{
    display.reset();
}
