// Grabs the header rulers over wiggle traces and the attributes dock into PNGs for a look by
// eye:
//   xvfb-run -a build/bin/tdrulersdockshots  (folder: VELMORA_SHOTS or /tmp)
#include "attributesstorefixture.h"
#include "dockwidget.h"
#include "shotsupport.h"
#include "tdattributeswidget.h"
#include "tdattributeswidgetcontroller.h"
#include "tddatasetheaderwidget.h"
#include "tdfixture.h"
#include "tdtracemanager.h"
#include "tdtraceslayer.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>
#include <cmath>

using AttributesNameSpace::GeophysicalFormat;

namespace {

void grab(QWidget *widget, const QString &name)
{
    // A failed grab marks the test as failed but lets it run on.
    EXPECT_TRUE(TestSupport::grabShot(widget, name));
}

} // namespace

class TDRulersDockShots : public AttributesStoreTest
{
protected:
    void TearDown() override
    {
        // Closes the store and deletes the trace manager singleton before the base teardown, so
        // neither carries over into the next test.
        manager->close(true);
        TDTraceManager::deleteInstance();
        AttributesStoreTest::TearDown();
    }
};

TEST_F(TDRulersDockShots, HeaderRulers)
{
    TDTracesLayerParameters parameters;
    TDLmoSettings lmo;
    parameters.setLmoSettings(&lmo);
    parameters.setVisualizationMethod(1);
    TestDisplay display(&parameters);
    // Sample j of trace i is a sine shifted by 0.3 radians per trace that decays to about 0.37 of
    // its height at j = 200. The last function runs from -300 for trace 0 to 275 for trace 23.
    const TDTraceSet traces = TDFixtures::makeSet(
        24, 400,
        [](int i, int j) { return float(std::sin(j * 0.15 + i * 0.3) * std::exp(-j / 200.0)); },
        [](int i) { return 25 * (i - 12); });
    display.show(traces, 2000);

    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *header = new TDDatasetHeaderWidget(holder);
    header->setView(display.view);
    header->addRuler(QStringLiteral("CHAN"));
    header->addRuler(QStringLiteral("OFFSET"));
    header->setStep(1, 4);
    header->setTraces(traces);
    layout->addWidget(header);
    // Frees the central place without deleting the widget in it, so that the holder, with the
    // header above the view, can take that place.
    display.window->takeCentralWidget();
    layout->addWidget(display.view);
    display.window->setCentralWidget(holder);
    display.window->resize(700, 450);
    display.window->show();
    // Lets the pending show and layout events run first, so the view has its final size when its
    // rectangle is set.
    QApplication::processEvents();
    // The height is 400 samples times the 2000 given to show; the width leaves room for 24 traces
    // spaced 100 apart.
    display.view->setViewRect(QRectF(0.0, 0.0, 2500.0, 800000.0), Qt::IgnoreAspectRatio);
    grab(display.window.data(), QStringLiteral("td-header-rulers"));
}

TEST_F(TDRulersDockShots, AttributesDock)
{
    ASSERT_NO_FATAL_FAILURE(openFieldRecordStore());
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L1"));
    const AttributesFormat words = TDAttributesWidget::attributesFormat();
    AttributesData record(words);
    QStringList names;
    // Fills and names at most the first six words. For i = 1 the value is 49 when the word's
    // coding is 1, and otherwise 1234.5678 / 2 = 617.2839.
    for (int i = 0; i < words.count() && names.count() < 6; ++i) {
        const AttributeWord &word = words.at(i);
        record.setValue(i,
                        word.dataCoding() == 1 ? QVariant(48 + i) : QVariant(1234.5678 / (i + 1)));
        names << word.name();
    }
    // The record is stored first, because the activation below refers to the same line and key
    // 1001.
    ASSERT_TRUE(manager->insert(line, keys({ 1001 }), record, 0, QStringLiteral("FFID 1001")));
    // Called by name, so a wrong name or argument type is found only at run time, when
    // invokeMethod returns false.
    ASSERT_TRUE(QMetaObject::invokeMethod(manager, "seismogramActivated", Q_ARG(int, line),
                                          Q_ARG(SSKeysData, keys({ 1001 }))));
    QMainWindow window;
    window.resize(500, 300);
    TDAttributesWidgetController controller;
    controller.setAttributeNames(names);
    // Relies on the list holding at least two entries, as item() returns null for a row that does
    // not exist.
    controller.widget()->findChild<QListWidget *>()->item(1)->setSelected(true);
    window.show();
    controller.addToWindow(&window, true);
    grab(controller.dockWidget(), QStringLiteral("td-attributes-dock"));
}
