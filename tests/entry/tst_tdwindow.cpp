/*
 * Drives the trace display window by its action texts, settings calls and signals, and compares
 * what the window shows with the state behind it. The small functions at the top reach that state
 * through shared managers: the trace manager for the loaded and processed traces, the layer that
 * draws them, and the attributes database. Many tests open the project of the base class first,
 * because navigation, titles and processing need an active seismogram. Loading and repainting
 * finish in the event loop, so the tests poll with a timeout or process events before they check.
 * Numbers such as processing kinds and visualization methods are compared directly, so a
 * renumbering shows up here.
 */
#include "tdwindowfixture.h"

#include <datasetnamespace.h>
#include <datasettrace.h>
#include <dbproject.h>
#include <dockwidget.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <guinamespace.h>
#include <hubbody.h>
#include <hubobject.h>
#include <jaanprocedure.h>
#include <jagcprocedure.h>
#include <jproceduresdialog.h>
#include <ruler.h>
#include <ssattributesmanager.h>
#include <sskeysformat.h>
#include <sstable.h>
#include <tddatasetheaderrulermarker.h>
#include <tddatasetheaderwidget.h>
#include <tddisplay.h>
#include <tdeditmode.h>
#include <tdnamespace.h>
#include <tdobjectmanager.h>
#include <tdprocessingparametersdialog.h>
#include <tdtracemanager.h>
#include <tdtraceslayer.h>
#include <tdtraceslayerparameters.h>
#include <tdtracesobject.h>
#include <tdzoommode.h>
#include <tracefixtures.h>
#include <timerulermarker.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedPointer>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

namespace {

TDTraceManager *traceManager()
{
    return TDTraceManager::instance();
}

// The layer is looked up again at each call instead of being kept by the tests, so a comparison
// reads the layer that belongs to the current traces object.
TDTracesLayer *tracesLayer()
{
    return TDObjectManager::instance()->tracesObject()->tracesLayer();
}

SSAttributesManager *attributes()
{
    return SSAttributesManager::instance(QString());
}

// The field record of the active seismogram's first raw trace.
int activeRecord()
{
    const TDTraceSet raw = traceManager()->traces(TDTraceManager::RawTraces);
    const QString word = DatasetNameSpace::toString(DatasetNameSpace::FieldRecordWord);
    // An empty set gives 0. The tests wait for records 2 and 3, so polling simply goes on while no
    // raw traces are loaded.
    return raw.isEmpty() ? 0 : int(raw.at(0)->headerValue(word));
}

// A menu's entries with "|" for separators and "Name >" for submenus.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    // The result keeps the order of the menu, so a comparison with a literal list fixes positions
    // as well as names. A plain entry, a submenu and a separator come out as "Edit Windows", "Add
    // >", "|".
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            texts << QStringLiteral("|");
        else if (action->menu())
            texts << action->text() + QStringLiteral(" >");
        else
            texts << action->text();
    }
    return texts;
}

bool zoomModeActive(TDDisplay *display)
{
    // Asks the scene whether the mode's event handler is installed instead of looking at the Zoom
    // action. The two can differ: under Fit to View the action stays checked while the handler is
    // out of the scene.
    TDEditMode *zoom = TDEditMode::mode(TDNameSpace::ZoomMode);
    return display->scene()->containsEventHandler(zoom->eventHandler());
}

} // namespace

// The message label: over the traces, never taking the mouse.
class TraceDisplayWindow : public TraceDisplayTest
{
protected:
    QLabel *messageLabel() const
    {
        // The search goes by the mouse attribute and stops at the first match, so a second label
        // that lets the mouse through would make the result depend on the order of the children.
        // Without a match the result is null.
        for (QLabel *label : display->findChildren<QLabel *>())
            if (label->testAttribute(Qt::WA_TransparentForMouseEvents))
                return label;
        return nullptr;
    }

    // The labels that name the header words are told apart by their sunken panel frame, and the
    // index follows the order of the children: 0 is the first header word, 1 the second. An index
    // past the end gives null, and giving another label this frame style would shift the numbers.
    QLabel *wordLabel(int index) const
    {
        QList<QLabel *> labels;
        for (QLabel *label : display->findChildren<QLabel *>())
            if (label->frameStyle() == (QFrame::StyledPanel | QFrame::Sunken))
                labels << label;
        return labels.value(index);
    }
};

TEST_F(TraceDisplayWindow, ConstructionStates)
{
    struct State
    {
        const char *text;
        bool checked;
        bool enabled;
    };
    // No project is opened in this test, so the two navigation actions have nowhere to go and are
    // expected to be disabled, while the other rows are enabled from the start.
    const State states[] = {
        { "Wiggle", true, true },
        { "Color", false, true },
        { "Fit to View", false, true },
        { "Zoom", false, true },
        { "Amplitudes Trimming", false, true },
        { "Attributes", false, true },
        { "Always on Top", false, true },
        { "Automatic Gain Control", false, true },
        { "Dynamic Ampitudes Normalization", false, true },
        { "Average Amplitudes Normalization", false, true },
        { "Apply Job", false, true },
        { "Previous Seismogram", false, false },
        { "Next Seismogram", false, false },
    };
    // The text of the action goes into each message, since otherwise a failure in the loop would
    // not tell which row it came from. A missing action ends the test before it is dereferenced.
    for (const State &state : states) {
        QAction *action = displayAction(QString::fromLatin1(state.text));
        ASSERT_TRUE(action) << state.text;
        EXPECT_EQ(action->isChecked(), state.checked) << state.text;
        EXPECT_EQ(action->isEnabled(), state.enabled) << state.text;
    }
    // Kind 1 is what remains when no processing action is checked, and method 1 belongs to the
    // Wiggle action, the one checked row of the table.
    EXPECT_EQ(display->processingKind(), 1);
    EXPECT_EQ(display->displaySettings().visualizationMethod(), 1);
    EXPECT_EQ(display->windowTitle(), QStringLiteral("Trace Display"));
    EXPECT_EQ(displayAction(QStringLiteral("Close"))->toolTip(), QStringLiteral("Close (Ctrl+X)"));
    EXPECT_EQ(displayAction(QStringLiteral("Add Gain"))->toolTip(), QStringLiteral("Add Gain (+)"));
    EXPECT_EQ(displayAction(QStringLiteral("Previous Seismogram"))->statusTip(),
              QStringLiteral("Previous Seismogram (Left)"));
}

// Help entries come only with a help collection, which the build makes.
TEST_F(TraceDisplayWindow, ProgressDialogKinds)
{
    struct Kind
    {
        int kind;
        const char *title;
        const char *label;
    };
    const Kind kinds[] = {
        { 0, "Attributes Cleaning", "Attributes cleaning is in progress..." },
        { 1, "Indexes Building", "Indexes building is in progress..." },
    };
    for (const Kind &k : kinds) {
        // The dialog is a child of the display, but the scoped pointer deletes it at the end of
        // the pass. Qt then takes it out of its parent's children, so it is not deleted a second
        // time with the window.
        QScopedPointer<QProgressDialog> dialog(display->createProgressDialog(k.kind));
        ASSERT_TRUE(dialog) << k.kind;
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(k.title));
        EXPECT_EQ(dialog->labelText(), QString::fromLatin1(k.label));
        EXPECT_EQ(dialog->maximum(), 100);
        EXPECT_EQ(dialog->parentWidget(), display);
        // A progress dialog has a cancel button by default. Finding no push button shows that it
        // was removed, so the user cannot break off the work from the dialog.
        EXPECT_TRUE(dialog->findChildren<QPushButton *>().isEmpty()) << k.kind;
    }
    // These are the numbers just outside the two kinds above. An unknown kind gives null instead
    // of a dialog without texts, so a caller has to be ready for that.
    for (int kind : { -1, 2 })
        EXPECT_EQ(display->createProgressDialog(kind), nullptr) << kind;
}

// Scene times are microseconds; the time ruler labels seconds.
TEST(TimeRulerMarker, LabelsSecondsWithTwoDecimals)
{
    TimeRulerMarker marker;
    marker.setShowDecimals(true);
    marker.setDecimals(2);
    // 250000 microseconds are 0.25 s. 1500000 are 1.5 s, padded with a zero to the two decimals
    // asked for.
    EXPECT_EQ(marker.valueText(250000), QStringLiteral("0.25"));
    EXPECT_EQ(marker.valueText(1500000), QStringLiteral("1.50"));
}

TEST_F(TraceDisplayWindow, MenusAndToolBarsAsBuilt)
{
    // The map sorts by key and so loses the order of the menu bar, which is why the titles are
    // collected in a separate list.
    QMap<QString, QStringList> menus;
    QStringList titles;
    for (QAction *entry : display->menuBar()->actions()) {
        titles << entry->text();
        menus[entry->text()] = entries(entry->menu());
    }
    EXPECT_EQ(titles,
              QStringList({ "File", "Visualization", "Edit", "View", "Tools", "Processing", "Job",
                            "Navigation", "Help" }));
    EXPECT_EQ(menus["File"], QStringList({ "Save...", "Print...", "|", "Close" }));
    EXPECT_EQ(
        menus["Visualization"],
        QStringList({ "Fit to View", "|", "Wiggle", "Color", "|", "Zoom", "|", "Horizontal Zoom In",
                      "Horizontal Zoom Out", "|", "Vertical Zoom In", "Vertical Zoom Out", "|",
                      "Add Gain", "Reduce Gain", "|", "Amplitudes Trimming", "|",
                      "Settings..." }));
    EXPECT_EQ(menus["Edit"],
              QStringList({ "Edit Windows", "Add >", "|", "Reset All Settings" }));
    EXPECT_EQ(menus["View"], QStringList({ "Tool Bars >", "|", "Always on Top" }));
    EXPECT_EQ(menus["Tools"],
              QStringList({ "Amplitude", "Spectrum Attributes", "Signal/Noise Attribute",
                            "Header and Amplitudes", "|", "Region >", "|", "Active Trace", "|",
                            "First Breaks", "Linear Move Out", "|", "Attributes", "|",
                            "Parameters and Settings..." }));
    EXPECT_EQ(menus["Processing"],
              QStringList({ "Automatic Gain Control", "Dynamic Ampitudes Normalization",
                            "Average Amplitudes Normalization", "|", "Parameters..." }));
    EXPECT_EQ(menus["Job"], QStringList({ "Apply Job", "|", "Edit Job..." }));
    EXPECT_EQ(menus["Navigation"], QStringList({ "Previous Seismogram", "Next Seismogram" }));
    // The entries before the last depend on whether a help collection exists, so the test fixes
    // the last one alone.
    const QStringList help = menus["Help"];
    EXPECT_EQ(help.last(), QStringLiteral("About..."));

    QStringList bars;
    for (QToolBar *bar : display->findChildren<QToolBar *>())
        bars << bar->objectName();
    // Checks that these names are present, not that the list is complete, so another tool bar does
    // not break the test. The object names matter because Qt uses them to match tool bars when it
    // restores a saved window state.
    for (const char *name : { "VisualizationToolBar", "EditToolBar", "InteractiveToolsToolBar",
                              "ProcessingToolBar", "JobToolBar", "NavigationToolBar" })
        EXPECT_TRUE(bars.contains(QString::fromLatin1(name))) << name;
    QMenu *toolBars = nullptr;
    for (QMenu *menu : display->findChildren<QMenu *>())
        if (menu->title() == QLatin1String("Tool Bars"))
            toolBars = menu;
    ASSERT_TRUE(toolBars);
    EXPECT_EQ(entries(toolBars),
              QStringList({ "Visualization", "Edit", "Tools", "Processing", "Job", "Navigation" }));
    auto *visualization = display->findChild<QToolBar *>(QStringLiteral("VisualizationToolBar"));
    EXPECT_EQ(display->toolBarArea(visualization), Qt::LeftToolBarArea);
    EXPECT_EQ(visualization->iconSize(), QSize(32, 32));
}

TEST_F(TraceDisplayWindow, WindowSettingsOnShowAndClose)
{
    {
        // A precondition: the store holds no window state yet. Otherwise the geometry checked
        // after the first show could be one saved earlier instead of the default.
        QSettings settings = GuiNameSpace::programSettings();
        EXPECT_FALSE(settings.contains(QStringLiteral("TraceDisplay/MainWindowState")));
    }
    display->show();
    // The tool bars may not fit into 300 x 300.
    EXPECT_EQ(display->geometry().topLeft(), QPoint(150, 150));
    // expandedTo takes the larger value in each direction: a minimum hint of 420 x 280 would make
    // the expected size 420 x 300.
    EXPECT_EQ(display->geometry().size(), QSize(300, 300).expandedTo(display->minimumSizeHint()));
    EXPECT_FALSE(display->isMaximized());
    EXPECT_FALSE(display->windowFlags() & Qt::WindowStaysOnTopHint);
    {
        // The state is stored as soon as the window is shown, without waiting for a close. The
        // other keys are checked after the close below.
        QSettings settings = GuiNameSpace::programSettings();
        EXPECT_TRUE(settings.contains(QStringLiteral("TraceDisplay/MainWindowState")));
    }
    display->setGeometry(170, 180, 700, 600);
    auto *navigation = display->findChild<QToolBar *>(QStringLiteral("NavigationToolBar"));
    ASSERT_TRUE(navigation->isVisible());
    QSignalSpy closed(display, &TDDisplay::closed);
    display->close();
    EXPECT_EQ(closed.count(), 1);
    // isHidden is true only if the tool bar itself was hidden; a closed parent alone would just
    // make isVisible false. The close therefore hides the tool bar explicitly, and the next show
    // has to bring it back.
    EXPECT_TRUE(navigation->isHidden());
    {
        QSettings settings = GuiNameSpace::programSettings();
        settings.beginGroup(QStringLiteral("TraceDisplay"));
        for (const char *key : { "MainWindowState", "MainWindowGeometry", "MainWindowMaximized",
                                 "MainWindowStayOnTop", "LMOVisibleAdvancedParameters" })
            EXPECT_TRUE(settings.contains(QString::fromLatin1(key))) << key;
        EXPECT_EQ(settings.value(QStringLiteral("MainWindowGeometry")).toRect(),
                  QRect(170, 180, 700, 600));
    }
    display->show();
    EXPECT_TRUE(navigation->isVisible());
    EXPECT_EQ(display->geometry(), QRect(170, 180, 700, 600));
}

TEST_F(TraceDisplayWindow, ZoomStepsStopAtTheirLimits)
{
    struct Case
    {
        const char *action;
        double start;
        bool horizontal;
        QList<double> values;
    };
    // A step doubles or halves the scale, and the last one is cut to the limit. Horizontally 64
    // would become 128 and stops at 100, while 0.2 halves to the lower limit of 0.1. Vertically
    // 400 would become 800 and stops at 500, and 12.5 would become 6.25 and stops at 10.
    const Case cases[] = {
        { "Horizontal Zoom In", 2, true, { 4, 8, 16, 32, 64, 100 } },
        { "Horizontal Zoom Out", 0.4, true, { 0.2, 0.1 } },
        { "Vertical Zoom In", 100, false, { 200, 400, 500 } },
        { "Vertical Zoom Out", 100, false, { 50, 25, 12.5, 10 } },
    };
    for (const Case &c : cases) {
        TDDisplaySettings settings = display->displaySettings();
        // The direction that is not under test gets a middle value, 2 mm per trace or 100 mm per
        // second, so that it is not at a limit of its own.
        settings.setTraceDistance(c.horizontal ? c.start : 2);
        settings.setTimeDistance(c.horizontal ? 100 : c.start);
        display->applySettings(settings);
        QAction *step = displayAction(QString::fromLatin1(c.action));
        QList<double> values;
        // The bound of 10 ends the loop if the action fails to become disabled; the longest row
        // needs six steps. In that case the list comparison fails instead of the test hanging.
        while (step->isEnabled() && values.size() < 10) {
            step->trigger();
            values << (c.horizontal ? display->displaySettings().traceDistance()
                                    : display->displaySettings().timeDistance());
        }
        // The values are compared without a tolerance. That works because doubling and halving a
        // binary floating point number is exact and the cut values are the limits themselves.
        EXPECT_EQ(values, c.values) << c.action;
        EXPECT_FALSE(step->isEnabled()) << c.action;
    }
}

TEST_F(TraceDisplayWindow, RubberBandBeyondTheLimitLeavesZoomInEnabled)
{
    GraphicsView *view = display->graphicsView();
    view->setSceneRect(QRectF(0, 0, 100000, 4e6));
    display->setFitToView(false);
    // 200 mm over 50 scene units: 400 mm per trace.
    view->setViewRect(QRectF(0, 0, 50, 1e6), Qt::IgnoreAspectRatio);
    // The rectangle was set on the view directly, so this call is needed to carry the new scale
    // back into the display settings, as at the end of a rubber band zoom.
    display->zoomChanged();
    // One trace takes 100 scene units, so 200 mm over 50 units give 200 * 100 / 50 = 400 mm per
    // trace. The width is read back from the view, so the check follows the rectangle the view
    // really took.
    EXPECT_NEAR(display->displaySettings().traceDistance(), 200 * 100 / view->viewRect().width(),
                1e-9);
    EXPECT_GT(display->displaySettings().traceDistance(), 100);
    QAction *zoomIn = displayAction(QStringLiteral("Horizontal Zoom In"));
    EXPECT_TRUE(zoomIn->isEnabled());
    zoomIn->trigger();
    // The step "in" goes down here, from about 400 mm to the limit of 100 mm. This is why the
    // action has to stay enabled beyond the limit: it is the way back into the range, and it is
    // disabled once the limit is reached.
    EXPECT_EQ(display->displaySettings().traceDistance(), 100);
    EXPECT_FALSE(zoomIn->isEnabled());
}

TEST_F(TraceDisplayWindow, FitToViewRectanglesAndTheZoomActions)
{
    GraphicsView *view = display->graphicsView();
    const QRectF scene(0, 0, 100000, 4e6);
    view->setSceneRect(scene);
    // Leaving fit returns to the scale in the settings. 200 mm at 2 mm per trace are 100 traces of
    // 100 units, so 10000 wide; 100 mm at 100 mm per second are one second, so 1e6 microseconds
    // high.
    display->setFitToView(false);
    // 200 x 100 mm at 2 mm per trace and 100 mm per second.
    EXPECT_EQ(view->viewRect(), QRectF(0, 0, 10000, 1e6));
    QAction *fit = displayAction(QStringLiteral("Fit to View"));
    QAction *zoom = displayAction(QStringLiteral("Zoom"));
    const QStringList steps = { "Horizontal Zoom In", "Horizontal Zoom Out", "Vertical Zoom In",
                                "Vertical Zoom Out" };

    fit->setChecked(true);
    EXPECT_EQ(view->viewRect(), scene);
    // While the whole scene is fitted, the window decides the scale, so the actions that would
    // change it are disabled and come back when fit is switched off.
    EXPECT_FALSE(zoom->isEnabled());
    for (const QString &text : steps)
        EXPECT_FALSE(displayAction(text)->isEnabled()) << qPrintable(text);
    fit->setChecked(false);
    EXPECT_TRUE(zoom->isEnabled());
    for (const QString &text : steps)
        EXPECT_TRUE(displayAction(text)->isEnabled()) << qPrintable(text);

    // The temporary zoom ends with fit and starts again without it.
    zoom->setChecked(true);
    EXPECT_TRUE(zoomModeActive(display));
    fit->setChecked(true);
    EXPECT_FALSE(zoomModeActive(display));
    // The check outlasts the mode. It remembers the user's wish while fit is on, and clearing fit
    // puts the handler back into the scene without another click.
    EXPECT_TRUE(zoom->isChecked());
    fit->setChecked(false);
    EXPECT_TRUE(zoomModeActive(display));
    // One rubber band per use.
    display->zoomChanged();
    EXPECT_FALSE(zoom->isChecked());
    EXPECT_FALSE(zoomModeActive(display));
}

TEST_F(TraceDisplayWindow, GainTrimmingAndMethod)
{
    QAction *reduce = displayAction(QStringLiteral("Reduce Gain"));
    QAction *add = displayAction(QStringLiteral("Add Gain"));
    // Reduces the gain until the action reports the lower limit. The bound of 100 keeps the loop
    // finite should the action stay enabled.
    for (int i = 0; i < 100 && reduce->isEnabled(); ++i)
        reduce->trigger();
    EXPECT_FALSE(reduce->isEnabled());
    EXPECT_EQ(display->displaySettings().gain(), 1e-6);
    add->trigger();
    EXPECT_TRUE(reduce->isEnabled());
    // One step up from the limit makes the gain half as large again, 1e-6 to 1.5e-6. The same
    // number must arrive in the layer's parameters, since these are what the traces are drawn
    // with.
    EXPECT_DOUBLE_EQ(display->displaySettings().gain(), 1.5e-6);
    EXPECT_DOUBLE_EQ(tracesLayer()->parameters()->gain(), 1.5e-6);

    QAction *trimming = displayAction(QStringLiteral("Amplitudes Trimming"));
    trimming->setChecked(true);
    EXPECT_TRUE(tracesLayer()->parameters()->applyTrimming());
    displayAction(QStringLiteral("Color"))->trigger();
    // Colour only disables the action. Its check and the stored setting stay, so going back to
    // wiggles finds trimming as the user left it.
    EXPECT_FALSE(trimming->isEnabled());
    EXPECT_TRUE(trimming->isChecked());
    EXPECT_TRUE(display->displaySettings().applyTrimming());
    EXPECT_EQ(tracesLayer()->parameters()->visualizationMethod(), 2);
    displayAction(QStringLiteral("Wiggle"))->trigger();
    EXPECT_TRUE(trimming->isEnabled());
    EXPECT_EQ(tracesLayer()->parameters()->visualizationMethod(), 1);

    // Method 0 unchecks both actions but does not enter the settings, which keep the last method,
    // 1.
    display->setVisualizationMethod(0);
    EXPECT_FALSE(displayAction(QStringLiteral("Wiggle"))->isChecked());
    EXPECT_FALSE(displayAction(QStringLiteral("Color"))->isChecked());
    EXPECT_EQ(display->displaySettings().visualizationMethod(), 1);
}

// The colour image replaces the wiggles on screen, not only in the layer's parameters.
TEST_F(TraceDisplayWindow, ColorReachesTheScreen)
{
    openProject();
    display->resize(800, 600);
    display->show();
    // Counts the sampled pixels whose red, green and blue differ. A grey such as (120, 120, 120)
    // adds 0 and (200, 40, 40) adds 1. Black wiggles on white, with grey smoothed edges, therefore
    // count as 0.
    const auto colored = [this] {
        // Pending repaints and layout changes must be handled before the grab, or the image could
        // still show the method used before.
        QCoreApplication::processEvents();
        const QImage image = display->graphicsView()->viewport()->grab().toImage();
        int count = 0;
        // One pixel in 16 is looked at, every fourth in both directions, so the count of more than
        // 100 asked for below stands for about 1600 coloured pixels.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() != c.green() || c.green() != c.blue() ? 1 : 0;
            }
        return count;
    };
    // Zoomed in: the traces layer reaches beyond the view.
    for (const char *step : { "Vertical Zoom In", "Horizontal Zoom In", "Horizontal Zoom In" })
        displayAction(QString::fromLatin1(step))->trigger();
    EXPECT_EQ(colored(), 0);
    displayAction(QStringLiteral("Color"))->trigger();
    EXPECT_GT(colored(), 100);
    displayAction(QStringLiteral("Wiggle"))->trigger();
    EXPECT_EQ(colored(), 0);
}

TEST_F(TraceDisplayWindow, ApplySettingsHidesTheSecondRulerAndReloadsOnce)
{
    openProject();
    TDDisplaySettings settings = display->displaySettings();
    settings.setShowSecondHeaderWord(false);
    settings.setFirstHeaderWordName(DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
    settings.setTimeRulerStep(0.05);
    settings.setGain(3);
    settings.setVisualizationMethod(2);
    // Created after the project is open, so that the signals of its loading are not counted. The
    // five settings changed above must together cause one changed signal, not one each.
    QSignalSpy changed(traceManager(), &TDTraceManager::changed);
    display->applySettings(settings);
    EXPECT_EQ(changed.count(), 1);
    // The display is not shown in this test, so isVisible would be false in either case. isHidden
    // tells whether the label itself was switched off.
    EXPECT_TRUE(wordLabel(1)->isHidden());
    EXPECT_EQ(wordLabel(0)->text(), DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
    EXPECT_EQ(tracesLayer()->parameters()->gain(), 3);
    EXPECT_TRUE(displayAction(QStringLiteral("Color"))->isChecked());
    EXPECT_FALSE(displayAction(QStringLiteral("Amplitudes Trimming"))->isEnabled());

    settings.setShowSecondHeaderWord(true);
    display->applySettings(settings);
    EXPECT_FALSE(wordLabel(1)->isHidden());
}

TEST_F(TraceDisplayWindow, ActivationTitlesSizesAndNavigates)
{
    openProject();
    EXPECT_EQ(display->windowTitle(),
              QStringLiteral("Seismogram '%1' - 2D Line '/P/L1' - Trace Display")
                  .arg(traceManager()->query()));
    EXPECT_EQ(display->graphicsView()->sceneRect(), tracesLayer()->boundingRect());
    EXPECT_FALSE(tracesLayer()->boundingRect().isEmpty());
    // The rulers label the traces under them: the first trace lies at 100.
    auto *rulers = display->findChild<TDDatasetHeaderWidget *>();
    ASSERT_TRUE(rulers);
    ASSERT_EQ(rulers->count(), 2);
    EXPECT_FALSE(rulers->marker(0)->valueText(100).isEmpty());
    // The traces lie 100 units apart, so 100 and 200 are the first two. Different texts show that
    // the second ruler reads the header of the trace under each position instead of repeating one
    // value.
    EXPECT_NE(rulers->marker(1)->valueText(100), rulers->marker(1)->valueText(200));
    QAction *previous = displayAction(QStringLiteral("Previous Seismogram"));
    QAction *next = displayAction(QStringLiteral("Next Seismogram"));
    // The line has three records. At the first there is nothing before it, at the second both
    // directions are open, and at the third there is nothing after it.
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    next->trigger();
    // A trigger starts the load, and the new traces may arrive later in the event loop. The test
    // therefore polls the record of the active traces for up to 5 s before it looks at the
    // actions.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeRecord() == 2; }, 5000));
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    next->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeRecord() == 3; }, 5000));
    EXPECT_FALSE(next->isEnabled());
    previous->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeRecord() == 2; }, 5000));

    // With the attributes database closed nothing can be navigated to.
    const int dataset = traceManager()->datasetId();
    attributes()->close(false);
    traceManager()->activateSeismogram(dataset, SSKeysData());
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
}

// A seismogram keyed by the source's position names it in the title as the table shows it: the
// raw coordinates of the query with the coordinate scalar (-10) applied.
TEST_F(TraceDisplayWindow, TheTitleShowsScaledCoordinates)
{
    TraceFixtures::SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 8;
    for (int channel = 1; channel <= 4; ++channel) {
        TraceFixtures::SegyTrace trace;
        // The first number of a pair is the zero-based offset in the trace header, the second the
        // value. The source position at 72 and 76 is the same in the four traces, so they form one
        // seismogram; the channel and the position at 80 vary.
        trace.words4 = { { 8, 1 },           { 12, channel },     { 72, 6203138 },
                         { 76, 60745362 },   { 80, 6203138 + channel * 250 },
                         { 84, 60745362 },   { 180, 1 },          { 184, channel } };
        // In SEG-Y a negative coordinate scalar divides: 6203138 becomes 620313.8 and 60745362
        // becomes 6074536.2, the numbers expected in the title.
        trace.words2 = { { 70, -10 } };
        trace.samples.fill(channel, 8);
        fixture.traces.append(trace);
    }
    const QString path = QDir(folder(QStringLiteral("scaled"))).filePath(QStringLiteral("S.sgy"));
    ASSERT_TRUE(fixture.write(path));
    const int scaled = createProject(QStringLiteral("Q"));
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::SourceXWord)
         << AttributeWord::fromHeaderWord(DatasetNameSpace::SourceYWord);
    // The keys have to be written before the import and the opening, so that the seismograms of
    // this project are grouped and queried by the source's X and Y.
    ASSERT_TRUE(SSAttributesManager::writeKeysFormat(
        static_cast<const DBProject *>(manager()->object(scaled)->dbObject())->attributesFileName(),
        keys));
    ASSERT_FALSE(importDatasets(scaled, { path }).isEmpty());
    window->openProject(scaled);
    // The query keeps the raw, unscaled coordinate, so it can be used to tell that the load has
    // finished while the title is checked for the scaled one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return traceManager()->query().contains(QStringLiteral("6203138")); },
                                20000))
        << qPrintable(traceManager()->query());
    // %L formats a number by the default locale, so the expected title follows the digit grouping
    // and decimal sign of the machine the test runs on.
    const QString shown = QStringLiteral("%1 %L2 : %3 %L4")
                              .arg(DatasetNameSpace::toString(DatasetNameSpace::SourceXWord))
                              .arg(620313.8, 0, 'f', 1)
                              .arg(DatasetNameSpace::toString(DatasetNameSpace::SourceYWord))
                              .arg(6074536.2, 0, 'f', 1);
    EXPECT_EQ(display->windowTitle(),
              QStringLiteral("Seismogram '%1' - 3D Survey '/Q/S' - Trace Display").arg(shown));
}

// At its own scale a seismogram larger than the view scrolls: the bars reach its ends, and the
// time ruler and the header rulers show what the view shows.
TEST_F(TraceDisplayWindow, TheViewScrollsOverTheSeismogramWithItsRulers)
{
    openProject();
    display->resize(360, 300);
    display->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(display));
    // 24 traces 20 mm apart, 0.5 s at 500 mm a second: larger than the view both ways.
    TDDisplaySettings settings = display->displaySettings();
    // 24 traces at 20 mm take 480 mm, and 0.5 s at 500 mm a second takes 250 mm.
    settings.setTraceDistance(20);
    settings.setTimeDistance(500);
    display->applySettings(settings);
    // The bars follow once the event loop runs; shown, they narrow the view.
    for (int round = 0; round < 4; ++round)
        QApplication::processEvents();
    GraphicsView *view = display->graphicsView();
    const QRectF scene = view->sceneRect();
    // If the seismogram fitted into the view, the bars would have no range and the checks of both
    // ends would say nothing, so the test stops here.
    ASSERT_LT(view->viewRect().height(), scene.height());
    ASSERT_LT(view->viewRect().width(), scene.width());
    QScrollBar *bars[2] = {};
    // The comparison gives 0 for the horizontal and 1 for the vertical bar, so each lands in its
    // own slot whatever the order of the children. Looking at direct children alone leaves out the
    // scroll bars that the view itself contains.
    for (QScrollBar *bar : display->centralWidget()->findChildren<QScrollBar *>(
             QString(), Qt::FindDirectChildrenOnly))
        bars[bar->orientation() == Qt::Vertical] = bar;
    ASSERT_TRUE(bars[0] && bars[1]);
    // The time ruler is a direct child of the central widget, while the rulers over the traces lie
    // deeper, inside the header widget. The search option is what keeps them apart.
    auto *time =
        display->centralWidget()->findChild<Ruler *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(time);
    QList<Ruler *> headers;
    for (Ruler *ruler : display->findChild<TDDatasetHeaderWidget *>()->findChildren<Ruler *>())
        headers << ruler;
    ASSERT_FALSE(headers.isEmpty());
    for (QScrollBar *bar : bars) {
        EXPECT_TRUE(bar->isVisible()) << bar->orientation();
        bar->setValue(bar->maximum());
    }
    // Scroll bars hold whole numbers, so the far end may be missed by a fraction of a step; one
    // percent of the visible size is allowed for it. At value 0 below no such allowance is made.
    EXPECT_NEAR(view->viewRect().bottom(), scene.bottom(), view->viewRect().height() * 0.01);
    EXPECT_NEAR(view->viewRect().right(), scene.right(), view->viewRect().width() * 0.01);
    // Compares one edge per direction: the lower end of the time ruler with the bottom of the
    // view, and the start of the header rulers with its left side. It runs at both ends of the
    // scroll range, so a ruler that stood still would fail at one of them.
    const auto inStep = [&] {
        EXPECT_DOUBLE_EQ(time->maximum(), view->viewRect().bottom());
        for (Ruler *ruler : qAsConst(headers))
            EXPECT_DOUBLE_EQ(ruler->minimum(), view->viewRect().left());
    };
    inStep();
    for (QScrollBar *bar : bars)
        bar->setValue(0);
    EXPECT_DOUBLE_EQ(view->viewRect().top(), scene.top());
    EXPECT_DOUBLE_EQ(view->viewRect().left(), scene.left());
    inStep();
}

// A failed load shows nothing under the title, never the picture before it.
TEST_F(TraceDisplayWindow, AFailedLoadShowsAnEmptyView)
{
    openProject();
    // Shows that there was a picture to lose; without this the empty set below would prove
    // nothing.
    EXPECT_FALSE(tracesLayer()->traces().isEmpty());
    traceManager()->activateSeismogram(line, SSKeysData());
    EXPECT_TRUE(tracesLayer()->traces().isEmpty());
    EXPECT_TRUE(
        display->windowTitle().endsWith(QStringLiteral(" - 2D Line '/P/L1' - Trace Display")))
        << qPrintable(display->windowTitle());
    EXPECT_EQ(display->graphicsView()->sceneRect(), tracesLayer()->boundingRect());
    auto *rulers = display->findChild<TDDatasetHeaderWidget *>();
    // The first trace lay at 100. With the traces gone the ruler must be blank there and not keep
    // the old header value.
    EXPECT_TRUE(rulers->marker(0)->valueText(100).isEmpty());
}

TEST_F(TraceDisplayWindow, ProcessingParametersReloadOnlyOnChange)
{
    openProject();
    // The processing changed by the dialog has to be the one on display, so that a new operator
    // length can be seen in the layer's traces.
    displayAction(QStringLiteral("Dynamic Ampitudes Normalization"))->setChecked(true);
    const TDTraceSet before = tracesLayer()->traces();
    const auto answer = [this](int dan) {
        // Replaces running the dialog: the function fills in the operator length, leaves the other
        // parameters as they are and reports acceptance. The length is captured by value because
        // the runner is called after this lambda has returned.
        display->setDialogRunner([dan](QDialog *dialog) {
            auto *parameters = qobject_cast<TDProcessingParametersDialog *>(dialog);
            JDanProcedureParameters p = parameters->danParameters();
            p.setOperatorsLength(dan);
            parameters->setDanParameters(p);
            return int(QDialog::Accepted);
        });
    };
    // Accepts the dialog with the length already in use, so the traces must stay as they were.
    answer(traceManager()->danParameters().operatorsLength());
    displayAction(QStringLiteral("Parameters..."))->trigger();
    EXPECT_EQ(tracesLayer()->traces(), before);

    answer(300);
    displayAction(QStringLiteral("Parameters..."))->trigger();
    EXPECT_EQ(traceManager()->danParameters().operatorsLength(), 300);
    // The two procedures keep separate lengths, so editing one in the shared dialog must leave the
    // other at its 200.
    EXPECT_EQ(traceManager()->agcParameters().operatorsLength(), 200);
    EXPECT_NE(tracesLayer()->traces(), before);
    EXPECT_EQ(tracesLayer()->traces(), traceManager()->traces(3));

    display->setDialogRunner([](QDialog *) { return int(QDialog::Rejected); });
    const TDTraceSet shown = tracesLayer()->traces();
    displayAction(QStringLiteral("Parameters..."))->trigger();
    EXPECT_EQ(tracesLayer()->traces(), shown);
}

TEST_F(TraceDisplayWindow, TheDockFollowsTheAttributesAction)
{
    display->show();
    QAction *attributesAction = displayAction(QStringLiteral("Attributes"));
    auto *dock = display->findChild<DockWidget *>(QStringLiteral("AttributesToolBar"));
    ASSERT_TRUE(dock);
    EXPECT_TRUE(dock->isHidden());
    attributesAction->setChecked(true);
    EXPECT_TRUE(dock->isVisible());
    // Closing the dock by its own button has to uncheck the action. If the action stayed checked,
    // the next setChecked(true) would change nothing and the dock would remain closed.
    dock->close();
    EXPECT_FALSE(attributesAction->isChecked());
    attributesAction->setChecked(true);
    display->close();
    EXPECT_TRUE(dock->isHidden());
}

TEST_F(TraceDisplayWindow, VerdictTable)
{
    const QString flag = AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);
    const QString amplitude =
        AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute);
    // A display name with markup is shown as written.
    const QString fileName = static_cast<const DBProject *>(manager()->object(project)->dbObject())
                                 ->attributesFileName();
    // The format is changed on disk while the project is closed, so that opening it loads the new
    // name. The format is read again after opening to confirm that the markup arrived unchanged.
    AttributesFormat stored =
        SSAttributesManager::readFormat(fileName, AttributesNameSpace::GeophysicalFormat);
    ASSERT_TRUE(stored.contains(amplitude));
    stored[stored.index(amplitude)].setRealName(QStringLiteral("Amplitude <b>"));
    ASSERT_TRUE(
        SSAttributesManager::writeFormat(fileName, stored, AttributesNameSpace::GeophysicalFormat));
    openProject();
    const AttributesFormat format = attributes()->format(AttributesNameSpace::GeophysicalFormat);
    ASSERT_EQ(format.at(format.index(amplitude)).realName(), QStringLiteral("Amplitude <b>"));
    struct Case
    {
        const char *name;
        QString values;
        bool limits;
        QString text;
        QColor color;
    };
    // Traces outside every window leave every measured attribute blank and the flag cleared.
    QStringList nothingMeasured { QStringLiteral("\"%1\" = 0").arg(flag) };
    for (int type : { int(AttributesNameSpace::AmplitudeAttribute),
                      int(AttributesNameSpace::SpectrumWidthAttribute),
                      int(AttributesNameSpace::DominantFrequencyAttribute),
                      int(AttributesNameSpace::LowCutFrequencyAttribute),
                      int(AttributesNameSpace::HighCutFrequencyAttribute),
                      int(AttributesNameSpace::SignalNoiseAttribute),
                      int(AttributesNameSpace::QualityCoefficientAttribute) })
        nothingMeasured << QStringLiteral("\"%1\" = -1000000")
                               .arg(AttributesNameSpace::toString(
                                   AttributesNameSpace::AttributeType(type)));
    // The rows build on each other: an update changes only the columns it names, so the amplitude
    // of 500 from the third row is still there in the last two. It goes unnamed there because
    // limits are off. In the third row 500 lies outside 0 to 100, so the attribute's name comes
    // first, with its angle brackets escaped.
    const Case cases[] = {
        { "accepted", QStringLiteral("\"%1\" = 0, \"%2\" = 50").arg(flag, amplitude), false,
          QStringLiteral("<b>ACCEPT</b>"), Qt::green },
        { "nothing measured", nothingMeasured.join(QStringLiteral(", ")), true,
          QStringLiteral("<b>NOT CALCULATED</b>"), Qt::lightGray },
        { "out of limits", QStringLiteral("\"%1\" = 1, \"%2\" = 500").arg(flag, amplitude), true,
          QStringLiteral("<b>Amplitude &lt;b&gt;<br /><br />OUT OF LIMITATIONS</b>"), Qt::red },
        { "flagged by hand", QStringLiteral("\"%1\" = 1").arg(flag), false,
          QStringLiteral("<b>OUT OF LIMITATIONS</b>"), Qt::red },
        { "not calculated", QStringLiteral("\"%1\" = -1000000").arg(flag), false,
          QStringLiteral("<b>NOT CALCULATED</b>"), Qt::lightGray },
    };
    AttributeWordParameters *limits =
        attributes()->parameters(AttributesNameSpace::GeophysicalFormat).value(amplitude);
    ASSERT_TRUE(limits);
    QLabel *label = messageLabel();
    ASSERT_TRUE(label);
    for (const Case &c : cases) {
        // The statement has no condition, so the values are written to the whole table and the
        // traces of the active seismogram agree on the verdict.
        execAttributesSql(QStringLiteral("UPDATE Attributes SET %1").arg(c.values));
        limits->setApplyLimitations(c.limits);
        limits->setMinimum(0);
        limits->setMaximum(100);
        // The verdict is read when monitoring goes on, so the table and the limits must be set
        // before this. Switching it off at the end of the pass makes the next row start with a
        // fresh reading.
        display->setMonitoring(true);
        EXPECT_EQ(label->text(), c.text) << c.name;
        EXPECT_EQ(label->styleSheet(),
                  QStringLiteral("QLabel {background: %1}").arg(c.color.name()))
            << c.name;
        EXPECT_EQ(label->font().pixelSize(), 30) << c.name;
        display->setMonitoring(false);
    }
}

namespace {

// Counts the hide events of the widget it filters.
struct HideCounter : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Hide;
        // Returning false passes the event on to the label, so counting does not change how it
        // behaves.
        return false;
    }
    int count = 0;
};

} // namespace

TEST_F(TraceDisplayWindow, VerdictBlinksWhileMonitoring)
{
    openProject();
    display->show();
    QLabel *label = messageLabel();
    EXPECT_TRUE(label->isHidden());
    display->setMonitoring(true);
    EXPECT_TRUE(display->isMonitoring());
    EXPECT_FALSE(label->isHidden());
    // Each call turns the visibility over, so two calls lead back to a visible label.
    display->updateMessageLabelVisibility();
    EXPECT_TRUE(label->isHidden());
    display->updateMessageLabelVisibility();
    EXPECT_FALSE(label->isHidden());
    // The timer's tick does the same.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->isHidden(); }, 2500));
    display->setMonitoring(false);
    EXPECT_TRUE(label->isHidden());
    // With monitoring off a late tick must not bring the label back, so the call has to leave it
    // hidden.
    display->updateMessageLabelVisibility();
    EXPECT_TRUE(label->isHidden());
    // Off and on again within a second: the switch off hides the label once and the blink goes on
    // at one hide a second, where two tick chains would blink twice as often.
    QTest::qWait(1100);
    HideCounter hides;
    label->installEventFilter(&hides);
    display->setMonitoring(true);
    display->setMonitoring(false);
    display->setMonitoring(true);
    QTest::qWait(2300);
    // One of the two hides belongs to the switch off, which leaves a single one for the blinking
    // within the 2.3 s. A tick chain left over from the first switch on would change this number.
    EXPECT_EQ(hides.count, 2);
    display->setMonitoring(false);
}

TEST_F(TraceDisplayWindow, VerdictLabelRectangles)
{
    display->show();
    QLabel *label = messageLabel();
    for (const int width : { 700, 1400 }) {
        display->resize(width, 700);
        QCoreApplication::processEvents();
        display->setMonitoring(true);
        const QRect area = display->centralWidget()->geometry();
        const QPoint center = area.center();
        const QRect placed = label->geometry();
        EXPECT_EQ(placed.height(), 401) << width;
        EXPECT_EQ(placed.top(), center.y() - 200) << width;
        // The label keeps a margin of 200 on both sides unless that would make it narrower than
        // 601. An area 1000 wide leaves 600 and gets the fixed width around the centre; 1001
        // leaves 601 and gets the margins. The edges of a QRect are inclusive, so 300 on either
        // side of the centre pixel make 601.
        if (area.width() - 400 < 601) {
            EXPECT_EQ(placed.width(), 601) << width;
            EXPECT_EQ(placed.left(), center.x() - 300) << width;
        } else {
            EXPECT_EQ(placed.left(), area.left() + 200) << width;
            EXPECT_EQ(placed.right(), area.right() - 200) << width;
        }
        display->setMonitoring(false);
    }
}

// The build runs in the GUI thread; the dialog keeps the user out meanwhile, and a next
// seismogram asked for during it is loaded after it.
TEST_F(TraceDisplayWindow, IndexBuildShowsAModalProgressAndQueuesTheNextLoad)
{
    // A line of two shots of 3000 traces, whose index build is long enough to report progress;
    // its records follow those of L1.
    const int big =
        importDatasets(project, { writeShotGathers(QStringLiteral("L2.sgy"), 2, 3000, 8) },
                       DBNameSpace::Line)
            .value(0);
    openProject();
    QAction *next = displayAction(QStringLiteral("Next Seismogram"));
    // Walks to the last record of L1, so that the next step crosses into L2, the dataset whose
    // index is about to be missing.
    for (int record : { 2, 3 }) {
        next->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return activeRecord() == record; }, 5000));
    }
    // The import left index files behind. Removing them after the project is open, and before L2
    // is entered, makes the load of L2 build them again.
    QDir dataset(manager()->object(big)->internalPath());
    for (const QString &name : dataset.entryList(
             { QStringLiteral("*.idx"), QStringLiteral("*.dop"), QStringLiteral("*.val") },
             QDir::Files))
        ASSERT_TRUE(dataset.remove(name));
    QList<int> followed;
    bool modal = false;
    bool askedNext = false;
    // Connected after the window's own slot, so the dialog exists and has each value first.
    QObject::connect(traceManager(), &TDTraceManager::buildIndexesStarted, display, [&] {
        QProgressDialog *dialog = display->findChild<QProgressDialog *>();
        // A failed assertion here leaves only the lambda, not the test. The flags then stay false
        // and the list empty, so the checks after the load fail as well.
        ASSERT_TRUE(dialog);
        modal = dialog->windowModality() == Qt::ApplicationModal && dialog->isVisible();
        // Stores the difference between the dialog's value and the reported one. 0 means the
        // dialog had already followed; a dialog still at 30 when 37 is reported would store -7.
        QObject::connect(traceManager(), &TDTraceManager::indexProgressChanged, dialog,
                         [&followed, dialog](int value) { followed << dialog->value() - value; });
        // A build over several threads may report no step of its own while it is this short.
        emit traceManager()->indexProgressChanged(37);
        askedNext = true;
        displayAction(QStringLiteral("Next Seismogram"))->trigger();
    });
    QSignalSpy started(traceManager(), &TDTraceManager::buildIndexesStarted);
    next->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !traceManager()->isLoading(); }, 20000));
    // The load queued during the build stays in L2 and finds its index ready, so a second build
    // would show up in this count.
    EXPECT_EQ(started.count(), 1);
    ASSERT_FALSE(followed.isEmpty());
    EXPECT_EQ(followed.count(0), followed.size());
    EXPECT_TRUE(modal);
    EXPECT_TRUE(askedNext);
    // The next seismogram asked for during the build: the second shot of L2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return traceManager()->datasetId() == big; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeRecord() == 2; }, 5000));
    // An object released with deleteLater lives until its deferred delete event is handled.
    // Sending these events here makes the check independent of when the event loop would get to
    // them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(display->findChild<QProgressDialog *>(), nullptr);
}

TEST_F(TraceDisplayWindow, ProcessingKindsStayExclusive)
{
    openProject();
    QAction *agc = displayAction(QStringLiteral("Automatic Gain Control"));
    QAction *job = displayAction(QStringLiteral("Apply Job"));
    QAction *dan = displayAction(QStringLiteral("Dynamic Ampitudes Normalization"));
    // As the checks below show, 2 is Automatic Gain Control, 3 Dynamic Ampitudes Normalization, 4
    // Average Amplitudes Normalization and 5 the job; 1 is what is left when the active one is
    // unchecked.
    agc->setChecked(true);
    EXPECT_EQ(display->processingKind(), 2);
    EXPECT_EQ(tracesLayer()->parameters()->amplitudesControlType(), 2);
    EXPECT_EQ(tracesLayer()->traces(), traceManager()->traces(2));

    job->setChecked(true);
    EXPECT_FALSE(agc->isChecked());
    EXPECT_EQ(display->processingKind(), 5);
    EXPECT_EQ(tracesLayer()->parameters()->amplitudesControlType(), 5);

    dan->setChecked(true);
    EXPECT_FALSE(job->isChecked());
    EXPECT_EQ(display->processingKind(), 3);
    dan->setChecked(false);
    EXPECT_EQ(display->processingKind(), 1);
    EXPECT_EQ(tracesLayer()->traces(), traceManager()->traces(1));

    // The other direction: setting the kind by number must check the matching action and reach the
    // layer.
    display->setProcessingKind(4);
    EXPECT_TRUE(displayAction(QStringLiteral("Average Amplitudes Normalization"))->isChecked());
    EXPECT_EQ(tracesLayer()->parameters()->amplitudesControlType(), 4);
    display->setProcessingKind(1);
    EXPECT_EQ(display->processingKind(), 1);
}

// The main window asks only for the count, so the list the trace display processed stays
// cached and no second run is needed after an activation.
TEST_F(TraceDisplayWindow, OneActivationProcessesOnce)
{
    openProject();
    displayAction(QStringLiteral("Automatic Gain Control"))->setChecked(true);
    // Created once the processing is switched on, so that the signal counted belongs to the
    // navigation and not to the switch.
    QSignalSpy changed(traceManager(), &TDTraceManager::changed);
    displayAction(QStringLiteral("Next Seismogram"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, 5000));
    EXPECT_EQ(traceManager()->processingKind(), 2);
    EXPECT_EQ(tracesLayer()->traces(), traceManager()->traces(2));
}

TEST_F(TraceDisplayWindow, JobDialogKeepsOrReplacesTheJob)
{
    openProject();
    JProcedures start;
    start.append(new JAgcProcedure);
    traceManager()->setProcedures(start);
    display->setDialogRunner([](QDialog *) { return int(QDialog::Accepted); });
    display->editJobTriggered();
    EXPECT_EQ(traceManager()->procedures(), start);
    // Equality also holds between a job and its clone, so the procedure pointers are compared too:
    // accepting an unedited job must keep the same objects.
    EXPECT_EQ(traceManager()->procedures().at(0), start.at(0));

    display->setDialogRunner([](QDialog *dialog) {
        auto *jobs = qobject_cast<JProceduresDialog *>(dialog);
        // A clone gives the dialog procedures of its own. The manager deletes the job it replaces,
        // so sharing objects between the two lists would leave the new one with dangling pointers.
        JProcedures edited = jobs->procedures().clone();
        edited.append(new JAanProcedure);
        jobs->setProcedures(edited);
        return int(QDialog::Accepted);
    });
    display->editJobTriggered();
    EXPECT_EQ(traceManager()->procedures().count(), 2);

    const JProcedures kept = traceManager()->procedures();
    // The dialog is emptied and then rejected, so a change made inside it must not reach the
    // manager.
    display->setDialogRunner([](QDialog *dialog) {
        auto *jobs = qobject_cast<JProceduresDialog *>(dialog);
        jobs->setProcedures(JProcedures());
        return int(QDialog::Rejected);
    });
    display->editJobTriggered();
    EXPECT_EQ(traceManager()->procedures().at(0), kept.at(0));
}

TEST_F(TraceDisplayWindow, TheJobLivesInTheProjectBody)
{
    // Without a body the job stays as it was.
    JProcedures before;
    before.append(new JAanProcedure);
    traceManager()->setProcedures(before);
    openProject();
    EXPECT_EQ(traceManager()->procedures().at(0), before.at(0));

    JProcedures saved;
    saved.append(new JAgcProcedure);
    saved.append(new JAanProcedure);
    traceManager()->setProcedures(saved);
    // The manager deletes a job it lets go of: compare with a copy.
    const JProcedures expected = saved.clone();
    // Closing the project is what writes the job into its body, so the body is looked up only
    // after this.
    window->closeProject(project);
    HubObject *body = manager()->object(DBNameSpace::Body, QStringLiteral("Job"), project);
    ASSERT_TRUE(body);
    EXPECT_EQ(static_cast<HubBody *>(body)->dataType(), DBNameSpace::JobBody);
    EXPECT_TRUE(static_cast<HubBody *>(body)->data().contains(QStringLiteral("<Job")));

    // Emptied so that the job found after reopening can only have come from the body.
    traceManager()->setProcedures(JProcedures());
    openProject();
    EXPECT_EQ(traceManager()->procedures(), expected);
    // The clone belongs to the test, and the list does not delete its procedures, so they are
    // freed here.
    qDeleteAll(expected);

    // A body that does not parse keeps the job.
    window->closeProject(project);
    body = manager()->object(DBNameSpace::Body, QStringLiteral("Job"), project);
    static_cast<HubBody *>(body)->setData(QStringLiteral("not a job <"));
    manager()->updateObject(body->objectId());
    const JProcedures current = traceManager()->procedures();
    openProject();
    EXPECT_EQ(traceManager()->procedures().at(0), current.at(0));
}

TEST_F(TraceDisplayWindow, MainWindowActionFollowsTheWindow)
{
    QAction *toggle = action(QStringLiteral("Trace Display"));
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_EQ(toggle->statusTip(), QStringLiteral("Launch Trace Display"));
    openProject();
    EXPECT_TRUE(toggle->isEnabled());
    toggle->trigger();
    EXPECT_TRUE(display->isVisible());
    toggle->trigger();
    EXPECT_FALSE(display->isVisible());
    toggle->trigger();
    // The title bar's close.
    display->close();
    // A close from the window itself has to uncheck the action. Otherwise the next trigger would
    // merely take the check away and the display would not open.
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(display->isVisible());

    // A seismogram without traces closes it and takes the action away.
    toggle->trigger();
    traceManager()->activateSeismogram(line, SSKeysData());
    EXPECT_FALSE(display->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(toggle->isEnabled());
}

TEST_F(TraceDisplayWindow, ClosingTheMainWindowClosesTheDisplayFirst)
{
    openProject();
    action(QStringLiteral("Trace Display"))->trigger();
    ASSERT_TRUE(display->isVisible());
    // The start value tells apart a signal that did not come from one that came with no current
    // project. The real project id shows that the display closed while the project was still open.
    int projectWhenClosed = -2;
    QObject::connect(display, &TDDisplay::closed, display,
                     [&] { projectWhenClosed = manager()->currentProjectId(); });
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(display->isVisible());
    EXPECT_EQ(projectWhenClosed, project);
}

// Twice in one process: the window and its trace display come and go cleanly.
TEST_F(TraceDisplayWindow, MainWindowComesAndGoesTwice)
{
    openProject();
    action(QStringLiteral("Trace Display"))->trigger();
    SSTable::deleteInstance();
    // The old window is gone, so the pointer is taken anew before anything uses it. The display
    // pointer is not renewed here, and code added below must not use it.
    window = SSTable::instance();
    window->show();
    openProject();
    EXPECT_TRUE(action(QStringLiteral("Trace Display"))->isEnabled());
    SSTable::deleteInstance();
}
