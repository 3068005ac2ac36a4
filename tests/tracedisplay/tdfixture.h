#ifndef TDFIXTURE_H
#define TDFIXTURE_H

#include "datasetheader.h"
#include "datasettracelist.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "statusbar.h"
#include "tdlmosettings.h"
#include "tdtraceset.h"
#include "tdtraceslayerparameters.h"

#include <QImage>
#include <QMainWindow>
#include <QScopedPointer>
#include <QVector>
#include <functional>
#include <gtest/gtest.h>

class TDTracesLayer;

namespace TDFixtures {

// count traces of n samples with OFFSET and CHAN words (channel i + 1); trace i holds sample(i, j) at offset offset(i).
TDTraceSet makeSet(int count, int n, const std::function<float(int i, int j)> &sample,
                   const std::function<int(int i)> &offset = [](int) { return 0; });

} // namespace TDFixtures

// A trace display as the window builds it: a main window with a status bar, a scene and a
// view (time downwards), the object manager with its standard objects, the controllers and
// the modes; the traces layer draws with the given parameters.
class TestDisplay
{
public:
    explicit TestDisplay(TDTracesLayerParameters *parameters);
    ~TestDisplay();

    TDTracesLayer *layer() const;
    // Gives the layer the traces at the sample rate, amplitude 1 and range -1..1.
    void show(const TDTraceSet &traces, int sampleRate);
    // The scene rectangle rendered through the view's orientation into an image.
    QImage render(const QRectF &source, const QSize &size) const;

    QScopedPointer<QMainWindow> window;
    GraphicsScene *scene = nullptr;
    GraphicsView *view = nullptr;
    StatusBar *statusBar = nullptr;
};

// A test over a TestDisplay drawing wiggles with the fixture's parameters and LMO settings.
class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TDTracesLayer *layer() const { return display->layer(); }
    void show(const TDTraceSet &traces, int sampleRate) { display->show(traces, sampleRate); }
    QImage render(const QRectF &source, const QSize &size) const
    {
        return display->render(source, size);
    }

    TDTracesLayerParameters parameters;
    TDLmoSettings lmo;
    QScopedPointer<TestDisplay> display;
    QMainWindow *window = nullptr;
    GraphicsScene *scene = nullptr;
    GraphicsView *view = nullptr;
    StatusBar *statusBar = nullptr;
};

#endif // TDFIXTURE_H
