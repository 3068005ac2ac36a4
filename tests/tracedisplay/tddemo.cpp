// The trace display engine on a synthetic shot: a window with the traces in a view, drawn as
// wiggles, as a colour image and in linear-moveout mode with its tool bar. tddemo FOLDER saves
// "wiggle.png", "color.png" and "lmo.png" there and quits.
#include "datasetheader.h"
#include "datasetnamespace.h"
#include "datasettrace.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "statusbar.h"
#include "tdeditmode.h"
#include "tdlmosettings.h"
#include "tdlmowidgetcontroller.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdobjectwidgetcontroller.h"
#include "tdtraceslayer.h"
#include "tdtraceslayerparameters.h"
#include "tdtracesobject.h"
#include "tdzoommode.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <cmath>
#include <cstring>

namespace {

// With 96 traces 25 m apart, offsets run from -1200 to 1175 m. 1000 samples of 2000 microseconds
// reach to 999 x 0.002 = 1.998 s.
const int Traces = 96;
const int Samples = 1000;
const int Rate = 2000; // microseconds

DatasetHeader offsetHeader()
{
    DatasetHeaderWord word;
    word.setName(DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
    word.setPosition(0);
    word.setDataCoding(DatasetNameSpace::Integer4Coding);
    DatasetHeader header;
    header.append(word);
    return header;
}

// A split spread with a direct wave at 2000 m/s, a reflection and some noise.
TDTraceSet shot()
{
    DatasetTraceList list;
    for (int i = 0; i < Traces; ++i) {
        // Trace 48 has offset 0, where the direct wave arrives at 0 s and the reflection at 0.6 s.
        // At -1200 m they arrive at 1200 / 2000 = 0.6 s and sqrt(0.36 + 0.2304), about 0.77 s.
        const qint32 offset = (i - Traces / 2) * 25;
        QVector<float> samples(Samples);
        const double direct = std::abs(offset) / 2000.0;
        const double reflection = std::sqrt(0.6 * 0.6 + std::pow(offset / 2500.0, 2));
        for (int j = 0; j < Samples; ++j) {
            const double t = j * Rate * 1e-6;
            // A Ricker wavelet with a peak frequency of 25 Hz; it is 1 at t0 and dips below zero
            // on both sides. The noise added below is a sine of the indices, so each run draws the
            // same picture.
            const auto wavelet = [t](double t0) {
                const double a = std::pow(M_PI * 25 * (t - t0), 2);
                return (1 - 2 * a) * std::exp(-a);
            };
            samples[j] = float(wavelet(direct) + 0.6 * wavelet(reflection)
                               + 0.05 * std::sin(j * 0.7 + i));
        }
        // The record is the bare 4-byte integer that offsetHeader() describes at position 0.
        char record[4];
        std::memcpy(record, &offset, 4);
        list.append(new DatasetTrace(record, 4, offsetHeader(), samples.constData(), Samples));
    }
    return TDTraceSet(list);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    QMainWindow window;
    auto *scene = new GraphicsScene(&window);
    auto *view = new GraphicsView(false, &window);
    view->setScene(scene);
    window.setCentralWidget(view);
    auto *statusBar = new StatusBar(&window);
    window.setStatusBar(statusBar);
    TDObjectManager::createInstance(&window, scene, view);
    TDObjectWidgetController::createControllers(&window);
    TDObjectWidgetController::installControllers(&window, false);
    TDObjectWidgetController::setStatusBarAll(statusBar, false);
    // The modes must exist before the zoom mode can be looked up and given the viewport.
    TDEditMode::createModes(scene);
    qobject_cast<TDZoomMode *>(TDEditMode::mode(TDNameSpace::ZoomMode))
        ->setViewportWidget(view->viewport());
    auto *lmoController = qobject_cast<TDLmoWidgetController *>(
        TDObjectWidgetController::controller(TDNameSpace::LmoObject));
    lmoController->setAdvancedParametersVisible(true);

    TDLmoSettings lmo;
    // Taken per microsecond, the unit of Rate, 0.002 m is the direct wave's 2000 m/s: at 1200 m
    // the moveout is 1200 / 0.002 = 600000 microseconds, the wave's own 0.6 s.
    lmo.setVelocity(0.002);
    lmo.setTimeShift(200000);
    TDTracesLayerParameters parameters;
    parameters.setLmoSettings(&lmo);
    parameters.setVisualizationMethod(1);
    parameters.setGain(1.5);
    TDTracesLayer *layer = TDObjectManager::instance()->tracesObject()->tracesLayer();
    layer->setParameters(&parameters);
    layer->setTraces(shot());
    layer->setSampleRate(Rate);
    layer->setSampleCount(Samples);
    layer->setAmplitude(1);
    layer->setAmplitudeRange(-1, 1);
    layer->setFitToView(false);
    layer->modify();
    // The scene is (96 + 1) x 100 = 9700 wide and 999 x 2000 = 1998000 high. With sides so
    // unequal, the view has to scale each axis on its own, hence IgnoreAspectRatio below.
    const QRectF all(0, 0, (Traces + 1) * 100.0, (Samples - 1) * double(Rate));
    view->setSceneRect(all);

    window.resize(1000, 700);
    window.show();
    view->setViewRect(all, Qt::IgnoreAspectRatio);
    // No event loop runs here, so pending repaints are only handled by processEvents, which has to
    // come between the change and the picture.
    const auto grab = [&](const QString &name) {
        layer->modify();
        QApplication::processEvents();
        window.grab().save(QDir(folder).filePath(name));
    };
    QApplication::processEvents();
    grab(QStringLiteral("wiggle.png"));
    parameters.setVisualizationMethod(2);
    grab(QStringLiteral("color.png"));
    // Back to wiggles first, or the moveout picture would be drawn in colour.
    parameters.setVisualizationMethod(1);
    TDEditMode::setMode(TDNameSpace::LmoMode);
    grab(QStringLiteral("lmo.png"));
    TDEditMode::clearMode();
    return 0;
}
