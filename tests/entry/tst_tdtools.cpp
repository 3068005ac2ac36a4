// The trace display's edit-mode commands, active trace and first-break line, and Reset All
// Settings, in the window over a project.
#include "tdwindowfixture.h"

#include <jprocedure.h>
#include <jagcprocedureparameters.h>
#include <tdactivetracelayer.h>
#include <tdactivetraceobject.h>
#include <tdactivetracestatusbarsettings.h>
#include <tdactivetracewidgetcontroller.h>
#include <scrollsplitter.h>
#include <tddisplay.h>
#include <tddisplaysettingsdialog.h>
#include <tdeditmode.h>
#include <tdfirstbreaksparameters.h>
#include <tdfirstbreakssettings.h>
#include <tdfirstbreakswidgetcontroller.h>
#include <tdlmosettings.h>
#include <tdnamespace.h>
#include <tdobjectmanager.h>
#include <tdtracemanager.h>
#include <tdtraceslayer.h>
#include <tdtraceslayerparameters.h>
#include <tdtracesobject.h>

#include <QAction>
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

class TraceDisplayTools : public TraceDisplayTest
{
protected:
    void SetUp() override
    {
        TraceDisplayTest::SetUp();
        openProject();
        display->show();
    }

    QStringList checkedModeActions() const
    {
        QStringList checked;
        for (const char *text : { "Active Trace", "First Breaks", "Linear Move Out" }) {
            if (displayAction(QString::fromLatin1(text))->isChecked())
                checked << QString::fromLatin1(text);
        }
        return checked;
    }
    static int currentModeId()
    {
        for (int id : TDEditMode::modeIds()) {
            if (TDEditMode::mode(id) == TDEditMode::currentMode())
                return id;
        }
        return 0;
    }
    static QToolBar *firstBreaksToolBar()
    {
        return qobject_cast<TDFirstBreaksWidgetController *>(
                   TDObjectWidgetController::controller(FirstBreaksObject))
            ->toolBar();
    }
    static TDActiveTraceLayer *activeLayer() { return TDActiveTraceObject::currentLayer(); }
    static bool applyLmo()
    {
        return TDTracesObject::currentTracesLayer()->parameters()->applyLmo();
    }
};

} // namespace

TEST_F(TraceDisplayTools, ModeActionsStayExclusive)
{
    displayAction(QStringLiteral("Zoom"))->trigger();
    ASSERT_TRUE(displayAction(QStringLiteral("Zoom"))->isChecked());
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
    displayAction(QStringLiteral("Active Trace"))->trigger();
    EXPECT_TRUE(checkedModeActions().isEmpty());
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);
    EXPECT_EQ(display->editModeIndex(), 0);
}

TEST_F(TraceDisplayTools, SetEditModeAndTheMapsActiveTraceMode)
{
    display->setEditMode(7);
    EXPECT_EQ(checkedModeActions(), QStringList({ "First Breaks" }));
    EXPECT_EQ(currentModeId(), FirstBreaksMode);
    EXPECT_TRUE(firstBreaksToolBar()->isVisible());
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
    display->setEditMode(6);
    display->setEditMode(0);
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);
}

TEST_F(TraceDisplayTools, TheTemporaryZoomKeepsTheToolsShown)
{
    display->setEditMode(6);
    displayAction(QStringLiteral("Zoom"))->trigger();
    EXPECT_TRUE(activeLayer()->isVisible());
    EXPECT_EQ(currentModeId(), ActiveTraceMode);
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
    const int index = activeLayer()->index();
    ASSERT_NE(activeLayer()->trace(), nullptr);
    display->setEditMode(7);
    displayAction(QStringLiteral("Automatic Gain Control"))->trigger();
    EXPECT_EQ(activeLayer()->trace(), nullptr);
    EXPECT_EQ(activeLayer()->index(), index);
    display->setEditMode(6);
    EXPECT_NE(activeLayer()->trace(), nullptr);
}

TEST_F(TraceDisplayTools, ToolRecordsReachTheirLayers)
{
    TDFirstBreaksSettings colours;
    colours.setColor(Qt::magenta);
    display->setFirstBreaksSettings(colours);
    EXPECT_EQ(display->firstBreaksSettings().color(), QColor(Qt::magenta));
    EXPECT_EQ(display->firstBreaksSettings().swatch().toImage().pixelColor(5, 5),
              QColor(Qt::magenta));

    TDActiveTraceStatusBarSettings words;
    words.setHeaderWordNames({ "FFID", "CHAN", "OFFSET" });
    words.setTextColorNames({ "#0000FF", "#0000FF", "#0000FF" });
    display->setActiveTraceStatusBarSettings(words);
    EXPECT_EQ(TDActiveTraceWidgetController::instance()->splitter()->count(), 3);
    EXPECT_EQ(activeLayer()->settings()->headerWordNames(), words.headerWordNames());
    EXPECT_FALSE(display->activeTraceSplitterState().isEmpty());
}

TEST_F(TraceDisplayTools, ResetAllSettingsAsksFirst)
{
    TDFirstBreaksSettings colours;
    colours.setColor(Qt::magenta);
    display->setFirstBreaksSettings(colours);
    display->setGain(3.0);
    TDTraceManager *traces = TDTraceManager::instance();
    JProcedures job;
    job.append(JProcedure::create(JProcedure::AgcType));
    static_cast<JAgcProcedureParameters *>(job.first()->parameters())->setOperatorsLength(900);
    traces->setProcedures(job);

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
    EXPECT_EQ(display->displaySettings().gain(), TDDisplaySettings().gain());
    EXPECT_EQ(display->firstBreaksParameters().velocity(), 0.0025);
    EXPECT_EQ(display->activeTraceStatusBarSettings().headerWordNames(),
              TDActiveTraceStatusBarSettings().headerWordNames());
    // The job keeps its procedure, with default parameters.
    const JProcedures after = traces->procedures();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first()->type(), int(JProcedure::AgcType));
    EXPECT_EQ(static_cast<JAgcProcedureParameters *>(after.first()->parameters())->operatorsLength(),
              JAgcProcedureParameters::DefaultOperatorsLength);
}

TEST_F(TraceDisplayTools, ActionsSitInTheirMenusAndToolBars)
{
    QStringList tools;
    for (QAction *action : display->findChild<QToolBar *>(QStringLiteral("InteractiveToolsToolBar"))
                               ->actions())
        tools << action->text();
    tools.removeAll(QString());
    EXPECT_EQ(tools, QStringList({ "Active Trace", "First Breaks", "Linear Move Out",
                                   "Attributes" }));
    auto *edit = display->findChild<QToolBar *>(QStringLiteral("EditToolBar"));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->actions().contains(displayAction(QStringLiteral("Reset All Settings"))));
    EXPECT_EQ(displayAction(QStringLiteral("Reset All Settings"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+R")));
    QStringList menus;
    for (QAction *action : display->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus.mid(0, 3), QStringList({ "File", "Visualization", "Edit" }));
}

// Apply sends the form at once; a Cancel afterwards keeps it, and the palette folder chosen
// meanwhile comes back too.
TEST_F(TraceDisplayTools, SettingsDialogApplyThenCancel)
{
    int page = -1;
    QString title;
    display->setDialogRunner([&](QDialog *shown) {
        auto *dialog = qobject_cast<TDDisplaySettingsDialog *>(shown);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return int(QDialog::Rejected);
        title = dialog->windowTitle();
        page = dialog->findChild<QTabWidget *>(QStringLiteral("pTabWidget"))->currentIndex();
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("pDoubleSpinBoxGain"))->setValue(6);
        dialog->findChild<QPushButton *>(QStringLiteral("pPushButtonApply"))->click();
        dialog->setPalettePath(QStringLiteral("/palettes"));
        return int(QDialog::Rejected);
    });
    displayAction(QStringLiteral("Settings..."))->trigger();
    EXPECT_EQ(title, QStringLiteral("Visualization Settings"));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(display->displaySettings().gain(), 6.0);

    emit display->findChild<Ruler *>()->doubleClicked();
    EXPECT_EQ(page, 2);
    EXPECT_EQ(displayAction(QStringLiteral("Settings..."))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+S")));
}

TEST_F(TraceDisplayTools, SettingsDialogOkAppliesTheRange)
{
    display->setDialogRunner([](QDialog *shown) {
        auto *dialog = qobject_cast<TDDisplaySettingsDialog *>(shown);
        dialog->setAmplitudeRange(-0.25f, 0.5f);
        dialog->findChild<QGroupBox *>(QStringLiteral("pGroupBoxColor"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    display->showSettingsDialog(0);
    EXPECT_EQ(display->displaySettings().visualizationMethod(), 2);
    EXPECT_EQ(TDTracesObject::currentTracesLayer()->minimumAmplitude(), -0.25f);
    EXPECT_EQ(TDTracesObject::currentTracesLayer()->maximumAmplitude(), 0.5f);
}
