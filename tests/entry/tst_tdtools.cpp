// The trace display's edit-mode commands, active trace and first-break line, and Reset All
// Settings, in the window over a project.
#include "tdwindowfixture.h"

#include <hubbody.h>
#include <jagcprocedureparameters.h>
#include <jprocedure.h>
#include <scrollsplitter.h>
#include <ssattributestablewidget.h>
#include <sstable.h>
#include <tdactivetracelayer.h>
#include <tdactivetraceobject.h>
#include <tdactivetracestatusbarsettings.h>
#include <tdactivetracewidgetcontroller.h>
#include <tddatasetheaderwidget.h>
#include <tddisplay.h>
#include <tddisplaysettingsdialog.h>
#include <tdeditmode.h>
#include <tdfirstbreaksparameters.h>
#include <tdfirstbreakssettings.h>
#include <tdfirstbreakswidgetcontroller.h>
#include <tdlmosettings.h>
#include <tdnamespace.h>
#include <tdobjectmanager.h>
#include <tdsettingsreader.h>
#include <tdsettingswriter.h>
#include <tdtracemanager.h>
#include <tdtraceslayer.h>
#include <tdtraceslayerparameters.h>
#include <tdtracesobject.h>

#include <QAction>
#include <QFile>
#include <QMap>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QPainter>
#include <QPrinter>
#include <guinamespace.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <cmath>
#include <QBuffer>
#include <QTest>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <ruler.h>
#include <QSplitter>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace TDNameSpace;

namespace {

// Opens the project and shows the display ahead of each test body, so the tests here and those of
// the export fixture derived from it start on a visible window with traces. Tests that must choose
// when the window is shown or the project opened derive from TraceDisplayTest directly instead.
class TraceDisplayTools : public TraceDisplayTest
{
protected:
    void SetUp() override
    {
        TraceDisplayTest::SetUp();
        openProject();
        display->show();
    }

    // Collects the checked ones among the three mode actions in the fixed order of the list below.
    // Comparing the result with a list of one name therefore proves two things at once: that
    // action is checked and the other two are not.
    QStringList checkedModeActions() const
    {
        QStringList checked;
        for (const char *text : { "Active Trace", "First Breaks", "Linear Move Out" }) {
            if (displayAction(QString::fromLatin1(text))->isChecked())
                checked << QString::fromLatin1(text);
        }
        return checked;
    }
    // Finds the id by comparing mode objects by address, as the current mode is held as a pointer.
    // The result is 0 when none of the listed modes is the current one.
    static int currentModeId()
    {
        for (int id : TDEditMode::modeIds()) {
            if (TDEditMode::mode(id) == TDEditMode::currentMode())
                return id;
        }
        return 0;
    }
    // The cast result is used without a check, so the controller must already exist and be
    // registered under FirstBreaksObject.
    static QToolBar *firstBreaksToolBar()
    {
        return qobject_cast<TDFirstBreaksWidgetController *>(
                   TDObjectWidgetController::controller(FirstBreaksObject))
            ->toolBar();
    }
    static TDActiveTraceLayer *activeLayer() { return TDActiveTraceObject::currentLayer(); }
    // Reads the flag from the parameters of the current traces layer, not from the state of the
    // button, so a test sees whether the moveout reached the layer that holds the traces.
    static bool applyLmo()
    {
        return TDTracesObject::currentTracesLayer()->parameters()->applyLmo();
    }
};

} // namespace

// Walks through the modes by their actions and checks four views of the same state after each
// step: the checked actions, the index of the display, the current TDEditMode and the moveout flag
// of the layer.
TEST_F(TraceDisplayTools, ModeActionsStayExclusive)
{
    // Zoom is switched on first so that the first step of the loop has something to uncheck.
    displayAction(QStringLiteral("Zoom"))->trigger();
    ASSERT_TRUE(displayAction(QStringLiteral("Zoom"))->isChecked());
    // The index is the display's own numbering, as setEditMode takes it, while the mode is a
    // TDEditMode id. The last row repeats Active Trace after Linear Move Out, which shows that
    // leaving that mode switches the moveout flag off again.
    const struct { const char *text; int index; int mode; bool lmo; } steps[] = {
        { "Active Trace", 6, ActiveTraceMode, false },
        { "First Breaks", 7, FirstBreaksMode, false },
        { "Linear Move Out", 8, LmoMode, true },
        { "Active Trace", 6, ActiveTraceMode, false },
    };
    for (const auto &step : steps) {
        displayAction(QString::fromLatin1(step.text))->trigger();
        EXPECT_FALSE(displayAction(QStringLiteral("Zoom"))->isChecked());
        EXPECT_EQ(checkedModeActions(), QStringList({ QString::fromLatin1(step.text) }));
        EXPECT_EQ(display->editModeIndex(), step.index);
        EXPECT_EQ(currentModeId(), step.mode);
        EXPECT_EQ(applyLmo(), step.lmo);
    }
    // Active Trace is current after the last row, so this trigger switches it off: no action stays
    // checked, no mode is current and the index falls back to 0.
    displayAction(QStringLiteral("Active Trace"))->trigger();
    EXPECT_TRUE(checkedModeActions().isEmpty());
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);
    EXPECT_EQ(display->editModeIndex(), 0);
}

// Drives the modes by code instead of by actions. The actions, tool bars and layers have to follow
// these calls just as they follow a click.
TEST_F(TraceDisplayTools, SetEditModeAndTheMapsActiveTraceMode)
{
    display->setEditMode(7);
    EXPECT_EQ(checkedModeActions(), QStringList({ "First Breaks" }));
    EXPECT_EQ(currentModeId(), FirstBreaksMode);
    EXPECT_TRUE(firstBreaksToolBar()->isVisible());
    // First Breaks is still current here, so the call has to replace that mode and hide its tool
    // bar, not merely add the highlight. A trace must be chosen as well, without a click in the
    // view.
    display->activateActiveTraceMode(true);
    EXPECT_EQ(checkedModeActions(), QStringList({ "Active Trace" }));
    EXPECT_EQ(currentModeId(), ActiveTraceMode);
    EXPECT_FALSE(firstBreaksToolBar()->isVisible());
    EXPECT_TRUE(activeLayer()->isVisible());
    EXPECT_NE(activeLayer()->trace(), nullptr);
    display->activateActiveTraceMode(false);
    EXPECT_TRUE(checkedModeActions().isEmpty());
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);
    EXPECT_FALSE(activeLayer()->isVisible());
    // Index 0 stands for no mode, so it must leave a mode that was entered by index as well.
    display->setEditMode(6);
    display->setEditMode(0);
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);
}

// Zoom here lies over the current mode and does not replace it: the mode id stays ActiveTraceMode
// while zooming, and the layer or tool bar of the mode stays visible.
TEST_F(TraceDisplayTools, TheTemporaryZoomKeepsTheToolsShown)
{
    display->setEditMode(6);
    displayAction(QStringLiteral("Zoom"))->trigger();
    EXPECT_TRUE(activeLayer()->isVisible());
    EXPECT_EQ(currentModeId(), ActiveTraceMode);
    // Ends the first zoom, so that the trigger after setEditMode(7) is meant to start a new one.
    displayAction(QStringLiteral("Zoom"))->trigger();

    display->setEditMode(7);
    displayAction(QStringLiteral("Zoom"))->trigger();
    EXPECT_TRUE(firstBreaksToolBar()->isVisible());
    displayAction(QStringLiteral("Zoom"))->trigger();
    EXPECT_TRUE(firstBreaksToolBar()->isVisible());
}

// New traces while another mode is current: the highlight forgets the old list.
TEST_F(TraceDisplayTools, ARefreshOutsideTheModeDropsTheActiveTraceList)
{
    display->setEditMode(6);
    // The index is kept from before the change because it must outlive the trace pointer: the
    // pointer is dropped with the old list, the index is not.
    const int index = activeLayer()->index();
    ASSERT_NE(activeLayer()->trace(), nullptr);
    display->setEditMode(7);
    // Changing the processing brings new traces while First Breaks is current. A kept pointer
    // would refer to the replaced list, so it has to be null until the mode is entered again and a
    // trace is taken from the new list.
    displayAction(QStringLiteral("Automatic Gain Control"))->trigger();
    EXPECT_EQ(activeLayer()->trace(), nullptr);
    EXPECT_EQ(activeLayer()->index(), index);
    display->setEditMode(6);
    EXPECT_NE(activeLayer()->trace(), nullptr);
}

// Sends a record through the display and reads it back where it takes effect: the swatch for the
// first breaks, the splitter and the layer for the active trace.
TEST_F(TraceDisplayTools, ToolRecordsReachTheirLayers)
{
    TDFirstBreaksSettings colours;
    colours.setColor(Qt::magenta);
    display->setFirstBreaksSettings(colours);
    EXPECT_EQ(display->firstBreaksSettings().color(), QColor(Qt::magenta));
    // One pixel inside the swatch is sampled to show that the picture is drawn in the new colour,
    // and not only that the value is stored.
    EXPECT_EQ(display->firstBreaksSettings().swatch().toImage().pixelColor(5, 5),
              QColor(Qt::magenta));

    TDActiveTraceStatusBarSettings words;
    // Names and text colours are parallel lists, one colour for each header word. Three words must
    // give three panes in the splitter.
    words.setHeaderWordNames({ "FFID", "CHAN", "OFFSET" });
    words.setTextColorNames({ "#0000FF", "#0000FF", "#0000FF" });
    display->setActiveTraceStatusBarSettings(words);
    EXPECT_EQ(TDActiveTraceWidgetController::instance()->splitter()->count(), 3);
    EXPECT_EQ(activeLayer()->settings()->headerWordNames(), words.headerWordNames());
    EXPECT_FALSE(display->activeTraceSplitterState().isEmpty());
}

// Runs the same command twice, answered No and then Yes. The first run must leave the values as
// set, which also proves that they were in place before the second run resets them.
TEST_F(TraceDisplayTools, ResetAllSettingsAsksFirst)
{
    TDFirstBreaksSettings colours;
    colours.setColor(Qt::magenta);
    display->setFirstBreaksSettings(colours);
    display->setGain(3.0);
    TDTraceManager *traces = TDTraceManager::instance();
    JProcedures job;
    job.append(JProcedure::create(JProcedure::AgcType));
    // The cast holds because the procedure was created as AgcType just above; the parameter class
    // depends on the procedure type.
    static_cast<JAgcProcedureParameters *>(job.first()->parameters())->setOperatorsLength(900);
    traces->setProcedures(job);

    // The prompter answers message boxes from this list and records them in boxes, so the question
    // can be checked without a person at the screen.
    m_environment.prompter.choices = { QMessageBox::No };
    displayAction(QStringLiteral("Reset All Settings"))->trigger();
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes.at(0).title, QStringLiteral("Warning"));
    EXPECT_EQ(m_environment.prompter.boxes.at(0).text,
              QStringLiteral("Do You want to reset all settings?"));
    EXPECT_EQ(display->firstBreaksSettings().color(), QColor(Qt::magenta));
    EXPECT_EQ(display->displaySettings().gain(), 3.0);

    m_environment.prompter.choices = { QMessageBox::Yes };
    displayAction(QStringLiteral("Reset All Settings"))->trigger();
    EXPECT_EQ(display->firstBreaksSettings().color(), QColor(Qt::green));
    // The expected values are taken from freshly constructed settings where possible, so a changed
    // default in those classes does not break the test.
    EXPECT_EQ(display->displaySettings().gain(), TDDisplaySettings().gain());
    EXPECT_EQ(display->firstBreaksParameters().velocity(), 0.0025);
    EXPECT_EQ(display->activeTraceStatusBarSettings().headerWordNames(),
              TDActiveTraceStatusBarSettings().headerWordNames());
    // The job keeps its procedure, with default parameters.
    const JProcedures after = traces->procedures();
    // Reset works on the parameters of the job and not on its list of procedures, so the size and
    // type are checked before the operator length.
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first()->type(), int(JProcedure::AgcType));
    EXPECT_EQ(static_cast<JAgcProcedureParameters *>(after.first()->parameters())->operatorsLength(),
              JAgcProcedureParameters::DefaultOperatorsLength);
}

// The lists are compared as a whole, so the order of the actions counts as well as their presence.
// An action added to the tool bar has to be added here too.
TEST_F(TraceDisplayTools, ActionsSitInTheirMenusAndToolBars)
{
    QStringList tools;
    for (QAction *action : display->findChild<QToolBar *>(QStringLiteral("InteractiveToolsToolBar"))
                               ->actions())
        tools << action->text();
    // Actions without a text, such as separators, would otherwise appear as empty entries between
    // the names.
    tools.removeAll(QString());
    EXPECT_EQ(tools,
              QStringList({ "Amplitude", "Spectrum Attributes", "Signal/Noise Attribute",
                            "Header and Amplitudes", "Active Trace", "First Breaks",
                            "Linear Move Out", "Attributes" }));
    auto *edit = display->findChild<QToolBar *>(QStringLiteral("EditToolBar"));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->actions().contains(displayAction(QStringLiteral("Reset All Settings"))));
    EXPECT_EQ(displayAction(QStringLiteral("Reset All Settings"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+R")));
    QStringList menus;
    for (QAction *action : display->menuBar()->actions())
        menus << action->text();
    // Just the first three menus are compared, so further ones may follow them without a change
    // here.
    EXPECT_EQ(menus.mid(0, 3), QStringList({ "File", "Visualization", "Edit" }));
}

// Apply sends the form at once; a Cancel afterwards keeps it, and the palette folder chosen
// meanwhile comes back too.
TEST_F(TraceDisplayTools, SettingsDialogApplyThenCancel)
{
    int page = -1;
    QString title;
    // The runner takes the place of the modal loop: it is handed the dialog, works its widgets and
    // returns the result code. It stays installed for both openings below and writes to page and
    // title by reference. Each return is converted to int because a lambda without a declared
    // return type needs the same type from all its returns.
    display->setDialogRunner([&](QDialog *shown) {
        auto *dialog = qobject_cast<TDDisplaySettingsDialog *>(shown);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return int(QDialog::Rejected);
        title = dialog->windowTitle();
        page = dialog->findChild<QTabWidget *>(QStringLiteral("pTabWidget"))->currentIndex();
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("pDoubleSpinBoxGain"))->setValue(6);
        // Apply has to deliver the gain while the dialog is still open. The runner then returns
        // Rejected, so the gain of 6 found afterwards can have come only from this click.
        dialog->findChild<QPushButton *>(QStringLiteral("pPushButtonApply"))->click();
        dialog->setPalettePath(QStringLiteral("/palettes"));
        return int(QDialog::Rejected);
    });
    displayAction(QStringLiteral("Settings..."))->trigger();
    EXPECT_EQ(title, QStringLiteral("Visualization Settings"));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(display->displaySettings().gain(), 6.0);

    // The signal is emitted by hand in place of a double click on the ruler. It runs the same
    // runner again, which now records page 2 instead of 0.
    emit display->findChild<Ruler *>()->doubleClicked();
    EXPECT_EQ(page, 2);
    EXPECT_EQ(displayAction(QStringLiteral("Settings..."))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+S")));
}

// Covers the accepting path: nothing clicks Apply, so the values can reach the layer only through
// the Accepted result.
TEST_F(TraceDisplayTools, SettingsDialogOkAppliesTheRange)
{
    display->setDialogRunner([](QDialog *shown) {
        auto *dialog = qobject_cast<TDDisplaySettingsDialog *>(shown);
        // Both limits are exact in binary floating point (-1/4 and 1/2), which lets the checks
        // below compare them with plain equality.
        dialog->setAmplitudeRange(-0.25f, 0.5f);
        dialog->findChild<QGroupBox *>(QStringLiteral("pGroupBoxColor"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    display->showSettingsDialog(0);
    EXPECT_EQ(display->displaySettings().visualizationMethod(), 2);
    EXPECT_EQ(TDTracesObject::currentTracesLayer()->minimumAmplitude(), -0.25f);
    EXPECT_EQ(TDTracesObject::currentTracesLayer()->maximumAmplitude(), 0.5f);
}

namespace {

// The trace display's settings stored per project, over the fixture's project and, where a
// test needs it, a second one.
class TraceDisplaySettingsStorage : public TraceDisplayTest
{
protected:
    // Looks the settings up by type, name and project, and gives null for a project that has never
    // stored any. Callers that dereference the result need a stored body first.
    HubBody *storedBody(int projectId) const
    {
        return static_cast<HubBody *>(manager()->object(
            DBNameSpace::Body, QStringLiteral("TraceDisplaySettings"), projectId));
    }
    // Waits until the table has no pages left to load, for at most 20 seconds. A failed ASSERT
    // leaves just this helper, so the calling test would go on after it.
    void openAndWait(int projectId)
    {
        window->openProject(projectId);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 20000));
    }
    // A document of the settings with that processing code, stored in the project's body.
    void storeDocument(int projectId, int amplitudesControlType)
    {
        // An existing body is reused, so a project keeps a single document; one is created only
        // when the lookup finds none.
        HubBody *body = storedBody(projectId);
        if (!body)
            body = static_cast<HubBody *>(manager()->createObject(
                DBNameSpace::Body, QStringLiteral("TraceDisplaySettings"), projectId));
        ASSERT_TRUE(body);
        TDSettingsWriter writer;
        writer.setAmplitudesControlType(amplitudesControlType);
        TDDisplaySettings settings;
        // The gain of 5 marks the document: tests tell by it whether the stored settings or the
        // defaults are in force.
        settings.setGain(5);
        writer.setDisplaySettings(settings);
        // The writer is given a pointer to the buffer, which therefore has to stay alive and open
        // until write() has run.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writer.setDevice(&buffer);
        writer.write();
        body->setData(QString::fromUtf8(buffer.data()));
        // setData changes the object and updateObject passes the change to the manager, so this
        // call must come after it.
        manager()->updateObject(body->objectId());
    }
};

} // namespace

// Shows the window before the project opens, so no load is left pending and the close is free to
// store. Opening alone must not create a body.
TEST_F(TraceDisplaySettingsStorage, WithoutABodyTheDefaultsApplyAndTheCloseStoresThem)
{
    display->show();
    openProject();
    EXPECT_EQ(storedBody(project), nullptr);
    EXPECT_EQ(display->editModeIndex(), 0);
    EXPECT_EQ(display->firstBreaksParameters().velocity(), 0.0025);
    window->closeProject(project);
    HubBody *body = storedBody(project);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->dataType(), DBNameSpace::SettingsBody);
    // The id is remembered so that the second close can be seen to update this body instead of
    // adding another under the same name.
    const int id = body->objectId();

    // A second save finds the same body.
    openAndWait(project);
    window->closeProject(project);
    ASSERT_TRUE(storedBody(project));
    EXPECT_EQ(storedBody(project)->objectId(), id);
}

// With the window hidden, opening the project leaves the document unread. The checks follow show()
// with no event loop between, so the load has to be finished when show() returns.
TEST_F(TraceDisplaySettingsStorage, AHiddenWindowLoadsAtItsFirstShowing)
{
    display->hide();
    storeDocument(project, 2);
    openProject();
    EXPECT_NE(display->displaySettings().gain(), 5.0);
    display->show();
    EXPECT_EQ(display->displaySettings().gain(), 5.0);
    EXPECT_EQ(display->processingKind(), 2);
}

// A project closed while its load was pending keeps its document, and so does the next one
// opened and closed while the window stays hidden.
TEST_F(TraceDisplaySettingsStorage, APendingLoadNeverStoresIntoAnotherProject)
{
    display->hide();
    storeDocument(project, 3);
    // The text is copied before the project opens, so the comparison after the close does not
    // depend on the body object.
    const QString stored = storedBody(project)->data();
    openProject();
    window->closeProject(project);
    EXPECT_EQ(storedBody(project)->data(), stored);

    // The second project repeats the case with the window still hidden. Its document holds code 4
    // against 3 in the first, so the two texts differ and a document stored into the wrong project
    // would show.
    const int other = createProject(QStringLiteral("Q"));
    importDatasets(other, { writeShotGathers(QStringLiteral("L2.sgy"), 2, 12, 100) },
                   DBNameSpace::Line);
    storeDocument(other, 4);
    const QString otherStored = storedBody(other)->data();
    openAndWait(other);
    window->closeProject(other);
    EXPECT_EQ(storedBody(other)->data(), otherStored);
}

// Code 0 in the document matches none of the four actions, yet the display reports kind 1
// afterwards. The gain of 5 proves that the document was read, so the unchecked actions come from
// it.
TEST_F(TraceDisplaySettingsStorage, ProcessingCodeZeroUnchecksEveryProcessingAction)
{
    storeDocument(project, 0);
    display->show();
    openProject();
    for (const char *text : { "Automatic Gain Control", "Dynamic Ampitudes Normalization",
                              "Average Amplitudes Normalization", "Apply Job" })
        EXPECT_FALSE(displayAction(QString::fromLatin1(text))->isChecked()) << text;
    EXPECT_EQ(display->processingKind(), 1);
    EXPECT_EQ(display->displaySettings().gain(), 5.0);
}

// Changes the records, closes the project to store them, overwrites some of the live values and
// opens the project again.
TEST_F(TraceDisplaySettingsStorage, AClosedAndReopenedProjectRestoresEveryRecord)
{
    display->show();
    openProject();
    // This action corresponds to processing kind 3, which is expected after the reopening.
    displayAction(QStringLiteral("Dynamic Ampitudes Normalization"))->trigger();
    display->setEditMode(7);
    TDFirstBreaksSettings colours;
    colours.setColor(Qt::blue);
    display->setFirstBreaksSettings(colours);
    TDActiveTraceStatusBarSettings words;
    words.setHeaderWordNames({ "FFID", "OFFSET" });
    words.setPositionOnCenter(false);
    display->setActiveTraceStatusBarSettings(words);
    TDDisplaySettings settings = display->displaySettings();
    settings.setGain(3.5);
    settings.setTraceDistance(6);
    display->applySettings(settings);
    const QString stateBefore = display->activeTraceSplitterState();
    window->closeProject(project);
    ASSERT_TRUE(storedBody(project));

    // The window outlives the project, so its old values could pass for restored ones. Edit mode,
    // display settings and first-break settings are set to something else here, which leaves the
    // document as the only source of 7, 3.5, 6 and blue.
    display->setEditMode(0);
    display->applySettings(TDDisplaySettings());
    display->setFirstBreaksSettings(TDFirstBreaksSettings());
    openAndWait(project);
    display->show(); // the main window hid it with the project
    EXPECT_EQ(display->editModeIndex(), 7);
    EXPECT_EQ(display->processingKind(), 3);
    EXPECT_EQ(display->firstBreaksSettings().color(), QColor(Qt::blue));
    EXPECT_EQ(display->activeTraceStatusBarSettings().headerWordNames(), words.headerWordNames());
    EXPECT_FALSE(display->activeTraceStatusBarSettings().positionOnCenter());
    EXPECT_EQ(display->displaySettings().gain(), 3.5);
    // Sections 0 and 1 of a state such as "2;0;30,70" are "2;0"; the widths after the second
    // semicolon are left out.
    EXPECT_EQ(display->displaySettings().traceDistance(), 6.0);
    // The panes' count and first shown pane; their widths follow the status bar.
    EXPECT_EQ(display->activeTraceSplitterState().section(';', 0, 1), stateBefore.section(';', 0, 1));
}

namespace {

// Export and printing over the open project; every widget measures 200 x 100 mm.
class TraceDisplayExport : public TraceDisplayTools
{
protected:
    // The scene rectangle and each item with its cache mode.
    struct SceneState
    {
        // Items are keyed by address, so the comparison fails when an item is added, removed or
        // replaced, or when its cache mode differs. The pointers are only compared, not followed.
        QRectF rect;
        QMap<QGraphicsItem *, int> items;
        bool operator==(const SceneState &other) const
        {
            return rect == other.rect && items == other.items;
        }
    };
    // Taken before and after an export or print, which must give back the scene as it was,
    // whatever it changes while painting.
    SceneState sceneState() const
    {
        SceneState state;
        state.rect = display->scene()->sceneRect();
        for (QGraphicsItem *item : display->scene()->items())
            state.items.insert(item, int(item->cacheMode()));
        return state;
    }
    // Tiles first..last, each into an image of its own: the new-page call moves the painter on.
    QList<QImage> printedTiles(const QSizeF &pageMM, int first, int last, int *newPages)
    {
        // The first image exists before printing starts and the callback adds one for each further
        // page. Two tiles thus mean one callback and two images, which is why the returned count
        // must equal the size of the list. Tile numbers count from 0.
        QList<QImage> pages;
        pages << QImage(200, 200, QImage::Format_ARGB32);
        pages.last().fill(Qt::white);
        QPainter painter(&pages.last());
        *newPages = 0;
        const int printed = display->printTiles(
            &painter,
            [&] {
                ++*newPages;
                // Painting has to end before the list grows, because growing may move the image
                // the painter is working on. It begins again on the new last image, so the same
                // painter object serves all pages.
                painter.end();
                pages << QImage(200, 200, QImage::Format_ARGB32);
                pages.last().fill(Qt::white);
                painter.begin(&pages.last());
            },
            pageMM, first, last);
        painter.end();
        EXPECT_EQ(printed, pages.size());
        return pages;
    }
    // Measures the label of the end of the record in seconds, with two decimals and the decimal
    // sign of the locale. A sample rate of 4000 and 1500 samples give 6,000,000 / 1e6, shown as
    // 6.00 in an English locale.
    static double timeLabelWidth(const QFont &font)
    {
        const TDTraceManager *traces = TDTraceManager::instance();
        return GuiNameSpace::textWidth(
            QStringLiteral("%L1").arg(traces->sampleRate() * traces->sampleCount() / 1e6, 0, 'f', 2),
            font);
    }
};

} // namespace

TEST_F(TraceDisplayExport, TheImageIsTheSceneInScreenPixelsWithTheTimeBand)
{
    const SceneState before = sceneState();
    const QString file = m_environment.tempPath(QStringLiteral("seismogram.png"));
    // The prompter returns this path for the save dialog, so the action runs through to the
    // written file.
    m_environment.prompter.saveFiles = QStringList(file);
    displayAction(QStringLiteral("Save..."))->trigger();
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    const QRectF s = display->scene()->sceneRect();
    const QRectF v = display->graphicsView()->viewRect();
    const QSize viewport = display->graphicsView()->viewport()->size();
    // Scales the whole scene by the pixels per scene unit of the current view. A view 500 units
    // wide on 1000 pixels gives 2 pixels per unit, so a scene of 800 units becomes 1600 pixels
    // wide.
    const int sceneW = qRound(s.width() * viewport.width() / v.width());
    EXPECT_EQ(image.height(), qRound(s.height() * viewport.height() / v.height())
                                  + display->findChild<TDDatasetHeaderWidget *>()->height());
    // What the image has beyond the scene is the time band. It must hold at least the widest
    // expected label and 5 pixels; the exact width is left open.
    EXPECT_GE(image.width() - sceneW, int(timeLabelWidth(display->font()) + 5));
    EXPECT_TRUE(sceneState() == before);
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
}

TEST_F(TraceDisplayExport, FailuresAreShownAndLeaveNoFile)
{
    const SceneState before = sceneState();
    // The first file cannot be written because its folder does not exist. The second fails
    // earlier, as the image itself cannot be built at that size.
    const struct { const char *file; bool zoomed; const char *message; } cases[] = {
        { "missing/folder/seismogram.png", false, "Cannot save image file" },
        { "huge.png", true, "Cannot build image file at size" },
    };
    for (const auto &c : cases) {
        // The image keeps the scale of the view, so a tiny view makes it enormous: with 0.001
        // units on 1000 pixels, a scene of 10000 units would need 10,000,000,000 pixels in width.
        // The saved state still matches, since it holds the scene rectangle and not the view.
        if (c.zoomed)
            display->graphicsView()->setViewRect(QRectF(0, 0, 0.001, 0.001), Qt::IgnoreAspectRatio);
        const QString file = m_environment.tempPath(QString::fromLatin1(c.file));
        // Cleared for each case, so that the count of one box below refers to this failure alone.
        m_environment.prompter.boxes.clear();
        m_environment.prompter.choices = { 0 };
        EXPECT_FALSE(display->exportImage(file));
        ASSERT_EQ(m_environment.prompter.boxes.size(), 1) << c.file;
        EXPECT_EQ(m_environment.prompter.boxes.at(0).title, QStringLiteral("Error"));
        EXPECT_TRUE(m_environment.prompter.boxes.at(0).text.startsWith(QLatin1String(c.message)));
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_TRUE(sceneState() == before);
    }
}

// Pages 2 and 3 are the second and third tiles, with one new page between them.
TEST_F(TraceDisplayExport, APageRangePrintsExactlyItsTiles)
{
    const SceneState before = sceneState();
    const QSizeF page(60, 40);
    int newPages = 0;
    // Each tile is printed alone first, to serve as the reference for the range. value(0) gives a
    // null image instead of failing when nothing was printed.
    const QImage second = printedTiles(page, 1, 1, &newPages).value(0);
    const QImage third = printedTiles(page, 2, 2, &newPages).value(0);
    const QList<QImage> range = printedTiles(page, 1, 2, &newPages);
    ASSERT_EQ(range.size(), 2);
    // The helper resets the counter on each call, so this is the count of the range alone.
    EXPECT_EQ(newPages, 1);
    EXPECT_TRUE(range.at(0) == second);
    EXPECT_TRUE(range.at(1) == third);
    // Two equal or blank tiles would let the comparisons above pass even with the pages swapped.
    EXPECT_FALSE(second == third);
    EXPECT_TRUE(sceneState() == before);
}

// A page wider than the scene: one column, the time axis on every page.
TEST_F(TraceDisplayExport, ANarrowSceneGivesOneColumnWithTheTimeAxisOnEveryPage)
{
    int newPages = 0;
    // A page of 5000 mm is far wider than the 200 mm a widget measures. The last tile number of
    // 1000 is only an upper bound: printing stops at the tiles there are.
    const QList<QImage> pages = printedTiles(QSizeF(5000, 30), 0, 1000, &newPages);
    ASSERT_GT(pages.size(), 1);
    // The rows of the scene under the header band, each page 30 of the viewport's 100 mm high.
    const QRectF s = display->scene()->sceneRect();
    // The viewport counts as 100 mm high, so a 30 mm page covers 30 percent of its pixels and of
    // the visible scene height. A viewport of 600 pixels gives 180 per page.
    const int pageHpx = int(display->graphicsView()->viewport()->height() * 30.0 / 100);
    const double pageSceneH = display->graphicsView()->viewRect().height() * 30 / 100;
    // Turns the header height from pixels into scene units at the page's scale: 30 pixels of a 180
    // pixel page take a sixth of the page's scene height.
    const double headerScene =
        pageSceneH * display->findChild<TDDatasetHeaderWidget *>()->height() / pageHpx;
    // The header takes room in the page rows along with the scene. The small subtraction keeps
    // rounding from adding a page: 3.0000000001 rows count as 3, while 3.1 still need 4.
    EXPECT_EQ(pages.size(), int(std::ceil((s.height() + headerScene) / pageSceneH - 1e-6)));
    for (const QImage &page : pages) {
        // The pages start out white, so a dark pixel in the four leftmost columns has to come from
        // painting at the very edge, where the time axis lies.
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < 4; ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        EXPECT_GT(dark, 0);
    }
}

TEST_F(TraceDisplayExport, ARealPrinterWritesAPdf)
{
    const SceneState before = sceneState();
    // PDF output needs no printer device. The paint slot is called directly, without a dialog, and
    // the printer's own page setup decides the tiles.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = m_environment.tempPath(QStringLiteral("seismogram.pdf"));
    printer.setOutputFileName(file);
    display->printPaintRequested(&printer);
    EXPECT_GT(QFileInfo(file).size(), 0);
    EXPECT_TRUE(sceneState() == before);
}

// The active trace's status bar shows in its own mode only: panes made while it is hidden have
// no widths, and a reopened project stored them as zeros ("2;0;0,0").
TEST_F(TraceDisplaySettingsStorage, ActiveTracePanesNeverShownAreStoredWithoutWidths)
{
    // Reads the state from the stored document instead of from the window. It needs a stored body,
    // so it is called only after a close. The byte array is a variable of its own because the
    // buffer refers to it while reading.
    const auto storedState = [&] {
        QByteArray bytes = storedBody(project)->data().toUtf8();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TDSettingsReader reader;
        reader.setDevice(&buffer);
        reader.read();
        return reader.splitterState();
    };
    display->show();
    openProject();
    TDActiveTraceStatusBarSettings words;
    words.setHeaderWordNames({ "FFID", "OFFSET" });
    display->setActiveTraceStatusBarSettings(words);
    window->closeProject(project);
    // Two panes, the first shown pane 0 and an empty third field for the widths.
    EXPECT_EQ(storedState(), QStringLiteral("2;0;"));

    openAndWait(project);
    display->show();
    EXPECT_EQ(display->activeTraceSplitterState(), QStringLiteral("2;0;"));
    // Sets the widths by hand. The splitter may scale the sizes to its own room, so the test reads
    // the resulting text back and compares with that, not with 30 and 70.
    TDActiveTraceWidgetController::instance()->splitter()->splitter()->setSizes({ 30, 70 });
    const QString widths = display->activeTraceSplitterState();
    EXPECT_NE(widths.section(';', 2), QString());
    window->closeProject(project);
    // Once there are widths, the close has to store them unchanged, in place of the empty field of
    // the first close.
    EXPECT_EQ(storedState(), widths);
}
