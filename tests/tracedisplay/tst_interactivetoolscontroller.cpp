/*
 * Checks the controller that spreads four analysis tools over a tool bar and three floating
 * windows. A contents object supplies one page per tool, and the permission of a tool decides
 * whether its stack shows that page or a message. The controller is a single shared instance that
 * is given its contents, installed in a window and then switched with the visibility and active
 * calls. The helper classes record what the controller asks for: pages created, refills and tools
 * switched off.
 */
#include "dockwidget.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolscontroller.h"
#include "tdinteractivetoolsquadrangledatafitter.h"
#include "tdinteractivetoolswidgetcontentscontroller.h"

#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Contents that put one labelled page per tool into the stack they are given.
class PageContents : public TDInteractiveToolsWidgetContentsController
{
public:
    explicit PageContents(const QString &name)
        : m_name(name)
    {
        // The fitter needs bound parameters before regionChanged() leads to fillContents(); the
        // test of refills swaps in an unbound one to show the difference.
        m_fitter.setParameters(&m_parameters);
        setDataFitter(&m_fitter);
    }
    ~PageContents() override
    {
        // A page that was deleted elsewhere, for instance along with its stack, reads as null here
        // because the array holds QPointers.
        for (const QPointer<QWidget> &page : m_pages)
            deleteUnplacedPage(page);
    }

    void showAmplitude(QStackedWidget *stack) override { show(stack, 0); }
    void showSpectrum(QStackedWidget *stack) override { show(stack, 1); }
    void showSignalNoise(QStackedWidget *stack) override { show(stack, 2); }
    void showHeaderAmplitudes(QStackedWidget *stack) override { show(stack, 3); }
    void fillContents() override { ++fills; }

    // Null until the tool has been shown once with these contents.
    QWidget *page(int tool) const { return m_pages[tool]; }
    int fills = 0;

private:
    // Creates the page on the first request and reuses it afterwards, so the number of pages in a
    // stack tells which contents were asked.
    void show(QStackedWidget *stack, int tool)
    {
        if (!m_pages[tool])
            m_pages[tool] = new QLabel(m_name + QString::number(tool));
        showPage(stack, m_pages[tool]);
    }

    QString m_name;
    QPointer<QWidget> m_pages[4];
    TDInteractiveToolsAttributesParameters m_parameters;
    TDInteractiveToolsQuadrangleDataFitter m_fitter;
};

// A window with the display's tool slots, recording which tool its windows switched off.
class ToolWindow : public QMainWindow
{
    Q_OBJECT

public:
    QStringList switchedOff;

public slots:
    void spectrumAttributesTriggered(bool on = false) { record("spectrum", on); }
    void signalNoiseAttributeTriggered(bool on = false) { record("signalNoise", on); }
    void headerAmplitudesTriggered(bool on = false) { record("headerAmplitudes", on); }

private:
    // Calls with on = true are dropped, so the list holds the switched-off tools in the order they
    // went off.
    void record(const QString &tool, bool on)
    {
        if (!on)
            switchedOff.append(tool);
    }
};

using Tools = TDInteractiveToolsController;

class ToolsController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first call creates the instance with the owner as its parent; later calls without an
        // argument return the same one.
        tools = Tools::instance(&owner);
        tools->setContents(&quadrangle);
        // The second argument is the active state, so the fixture starts inactive.
        tools->install(&window, false);
        window.show();
    }
    // Runs before the members are destroyed, so the controller goes while the window and the
    // contents it was given still exist. It also gives the next test a new instance.
    void TearDown() override { Tools::deleteInstance(); }

    bool frameShown(Tools::Tool tool) const
    {
        // The order must follow the Tool enumeration, since the tool is used as the index.
        QWidget *frames[] = { tools->amplitudeToolBar(), tools->spectrumWindow(),
                              tools->signalNoiseWindow(), tools->headerAmplitudesWindow() };
        return frames[tool]->isVisible();
    }
    QWidget *current(Tools::Tool tool) const { return tools->stack(tool)->currentWidget(); }

    QObject owner;
    ToolWindow window;
    PageContents quadrangle { "quadrangle" };
    PageContents trace { "trace" };
    Tools *tools = nullptr;
};

} // namespace

TEST_F(ToolsController, InstallsTheBarAndFloatingWindowsWithTheirNamesAndTitles)
{
    EXPECT_EQ(Tools::instance(), tools);
    EXPECT_EQ(tools->parent(), &owner);
    EXPECT_EQ(tools->amplitudeToolBar()->objectName(), "AmplitudeToolBar");
    EXPECT_EQ(tools->amplitudeToolBar()->parentWidget(), &window);
    const struct
    {
        DockWidget *window;
        const char *name;
        const char *title;
        QSize size;
    } rows[] = {
        { tools->spectrumWindow(), "SpectrumToolBar", "Spectrum Attributes", QSize(250, 400) },
        { tools->signalNoiseWindow(), "SignalNoiseToolBar", "Signal/Noise Attribute",
          QSize(400, 250) },
        { tools->headerAmplitudesWindow(), "HeaderAmplitudesToolBar", "Header and Amplitudes",
          QSize(400, 250) },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.window->objectName(), row.name);
        EXPECT_EQ(row.window->windowTitle(), row.title);
        EXPECT_TRUE(row.window->isFloating());
        EXPECT_FALSE(row.window->isVisible());
        // With no dock area allowed, the windows cannot be docked and stay floating.
        EXPECT_EQ(row.window->allowedAreas(), Qt::NoDockWidgetArea);
        EXPECT_EQ(row.window->parentWidget(), &window);
    }
    // A second install only applies the active state again.
    tools->install(&window, false);
    // Still three, so the repeated install has not created a second set of windows.
    EXPECT_EQ(window.findChildren<DockWidget *>().size(), 3);
}

// Signal/Noise gives a message for trace regions, Header and Amplitudes for all but the trace.
TEST_F(ToolsController, PermissionsChooseBetweenResultsAndMessages)
{
    // Sets up the case of a single trace: no signal/noise result, but header amplitudes are
    // available.
    tools->disableSignalNoiseAttribute();
    tools->enableHeaderAmplitudes();
    tools->setContents(&trace);
    tools->setSignalNoiseAttributeVisible(true);
    tools->setHeaderAmplitudesVisible(true);
    EXPECT_EQ(current(Tools::SignalNoiseTool), tools->signalNoiseMessagePage());
    EXPECT_EQ(current(Tools::HeaderAmplitudesTool), trace.page(3));
    EXPECT_TRUE(tools->signalNoiseMessagePage()->findChild<QLabel *>()->text().startsWith(
        "Signal/Noise can't be calculated for a single trace or its segment.\r\n"));

    // The quadrangle region, the tools still on.
    tools->enableSignalNoiseAttribute();
    // The opposite permissions. Pages are compared after permissions, contents and active state
    // have all changed, and each stack has to swap its page for the other kind.
    tools->disableHeaderAmplitudes();
    tools->setContents(&quadrangle);
    tools->setActive(true);
    EXPECT_EQ(current(Tools::SignalNoiseTool), quadrangle.page(2));
    EXPECT_EQ(current(Tools::HeaderAmplitudesTool), tools->headerAmplitudesMessagePage());
    // The trace's signal/noise page was never asked for.
    EXPECT_EQ(tools->stack(Tools::SignalNoiseTool)->count(), 2);
}

TEST_F(ToolsController, DeactivatingHidesAllAndReactivatingShowsExactlyTheToolsThatWereOn)
{
    tools->setActive(true);
    tools->setAmplitudeVisible(true);
    tools->setSignalNoiseAttributeVisible(true);
    EXPECT_TRUE(frameShown(Tools::AmplitudeTool));
    EXPECT_EQ(current(Tools::AmplitudeTool), quadrangle.page(0));

    tools->setActive(false);
    for (int tool = 0; tool < Tools::ToolCount; ++tool)
        EXPECT_FALSE(frameShown(Tools::Tool(tool))) << tool;
    // Being switched on and being shown are separate states: deactivating hides the frame but
    // remembers the tool, which lets the next activation bring it back.
    EXPECT_TRUE(tools->isToolVisible(Tools::AmplitudeTool));

    tools->setActive(true);
    // In the order of the enumeration: amplitude, spectrum, signal/noise, header amplitudes.
    const bool expected[] = { true, false, true, false };
    for (int tool = 0; tool < Tools::ToolCount; ++tool)
        EXPECT_EQ(frameShown(Tools::Tool(tool)), expected[tool]) << tool;

    // Switching off while active clears both states, so the tool would not return with the next
    // activation.
    tools->setAmplitudeVisible(false);
    EXPECT_FALSE(frameShown(Tools::AmplitudeTool));
    EXPECT_FALSE(tools->isToolVisible(Tools::AmplitudeTool));
}

TEST_F(ToolsController, ClosingAToolWindowSwitchesItsToolOffInTheWindow)
{
    tools->setSpectrumAttributesVisible(true);
    tools->setHeaderAmplitudesVisible(true);
    ASSERT_TRUE(tools->spectrumWindow()->isVisible());
    // Closing has to go through the window's slot with false, so that the display learns that the
    // tool is off.
    tools->spectrumWindow()->close();
    tools->headerAmplitudesWindow()->close();
    EXPECT_EQ(window.switchedOff, QStringList({ "spectrum", "headerAmplitudes" }));
    EXPECT_FALSE(tools->spectrumWindow()->isVisible());
}

// Contents whose fitter has no parameters bound are not asked to measure.
TEST_F(ToolsController, RegionChangedRefillsTheCurrentContents)
{
    // Counts for the quadrangle, the fixture's current contents; its total of 1 below shows that
    // later calls go to the contents set last.
    tools->regionChanged();
    // Declared before the contents that use it, so it is destroyed after them.
    TDInteractiveToolsQuadrangleDataFitter unbound;
    PageContents loose("loose");
    loose.setDataFitter(&unbound);
    tools->setContents(&loose);
    tools->regionChanged();
    EXPECT_EQ(loose.fills, 0);
    // Also takes the controller off the local contents before they go out of scope.
    tools->setContents(&trace);
    tools->regionChanged();
    tools->regionChanged();
    EXPECT_EQ(quadrangle.fills, 1);
    EXPECT_EQ(trace.fills, 2);
}

// Never installed, the bar, windows and pages are deleted with the controller; a second
// deleteInstance does nothing.
TEST(ToolsControllerLifetime, UninstalledWidgetsGoWithTheControllerAndDeleteTwiceIsHarmless)
{
    // QPointers turn null when their widget is deleted, which is how the test sees that the
    // controller has deleted them. No parent is given and install() is not called, so no window
    // takes the widgets over.
    QPointer<QToolBar> bar = Tools::instance()->amplitudeToolBar();
    QPointer<QWidget> page = Tools::instance()->signalNoiseMessagePage();
    Tools::instance()->setAmplitudeVisible(true);
    EXPECT_FALSE(bar->isVisible()); // not a window of its own before install
    Tools::deleteInstance();
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(page.isNull());
    // Asked through exists() because instance() would create a new controller.
    EXPECT_FALSE(Tools::exists());
    Tools::deleteInstance();
    EXPECT_FALSE(Tools::exists());
}

#include "tst_interactivetoolscontroller.moc"
