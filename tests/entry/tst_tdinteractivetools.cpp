// The trace display's interactive tools in the window over a project: the tool and region
// actions, the tool windows, the windows region and the tools parameters dialog.
#include "tdwindowfixture.h"

#include <dockwidget.h>
#include <tddisplay.h>
#include <tdeditmode.h>
#include <tdinteractivetoolsattributesparameters.h>
#include <tdinteractivetoolscontroller.h>
#include <tdinteractivetoolsparameterssettingsdialog.h>
#include <tdinteractivetoolsquadranglesettings.h>
#include <tdinteractivetoolsregionlayer.h>
#include <tdinteractivetoolsregionobject.h>
#include <tdinteractivetoolswindowswidgetcontentscontroller.h>
#include <tdnamespace.h>
#include <tdobjectmanager.h>
#include <tdwindowswidgetcontroller.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

using namespace TDNameSpace;

namespace {

// Opens a project in a shown window for each test. The helpers read the state back from the
// window's actions, menus and current edit mode, so the tests check what a user would see.
class TraceDisplayInteractiveTools : public TraceDisplayTest
{
protected:
    // The base set-up comes first because the other steps use what it prepares. The window has to
    // be shown, as isVisible() is false for any child of a hidden window.
    void SetUp() override
    {
        TraceDisplayTest::SetUp();
        openProject();
        display->show();
    }

    // The window's own action of the text (a dock's view action may share it).
    QAction *windowAction(const QString &text) const
    {
        for (QAction *action :
             display->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // Returns every checked region in the fixed order of the list, so a test comparing with one
    // name also fails when two regions are checked at once. All four actions must exist, since the
    // lookup result is used without a test.
    QStringList checkedRegions() const
    {
        QStringList checked;
        for (const char *text : { "Trace", "Trace Segment", "Quadrangle", "Windows" })
            if (windowAction(QString::fromLatin1(text))->isChecked())
                checked << QString::fromLatin1(text);
        return checked;
    }
    // Finds the id by comparing mode pointers; 0 means that no listed mode is the current one.
    static int currentModeId()
    {
        for (int id : TDEditMode::modeIds())
            if (TDEditMode::mode(id) == TDEditMode::currentMode())
                return id;
        return 0;
    }
    QMenu *regionMenu() const
    {
        for (QMenu *menu : display->findChildren<QMenu *>())
            if (menu->title() == QLatin1String("Region"))
                return menu;
        return nullptr;
    }
    static TDInteractiveToolsController *tools()
    {
        return TDInteractiveToolsController::instance();
    }
};

} // namespace

TEST_F(TraceDisplayInteractiveTools, AToolWithoutARegionEntersTheTraceRegion)
{
    EXPECT_FALSE(regionMenu()->isEnabled());
    // Triggered with no region active, the tool has to bring in a region by itself, and that is
    // the trace region, edit mode 2.
    windowAction(QStringLiteral("Amplitude"))->trigger();
    EXPECT_EQ(checkedRegions(), QStringList({ "Trace" }));
    EXPECT_EQ(display->editModeIndex(), 2);
    EXPECT_EQ(currentModeId(), InteractiveToolsTraceMode);
    EXPECT_TRUE(regionMenu()->isEnabled());
    EXPECT_TRUE(tools()->amplitudeToolBar()->isVisible());
    EXPECT_TRUE(TDObjectManager::instance()->interactiveToolsTraceObject()->layer()->isVisible());

    // Another region keeps the tools; the tool button takes it as its default.
    windowAction(QStringLiteral("Spectrum Attributes"))->trigger();
    windowAction(QStringLiteral("Quadrangle"))->trigger();
    EXPECT_EQ(checkedRegions(), QStringList({ "Quadrangle" }));
    EXPECT_EQ(currentModeId(), InteractiveToolsQuadrangleMode);
    EXPECT_EQ(
        display->findChild<QToolButton *>(QStringLiteral("pToolButtonRegion"))->defaultAction(),
        windowAction(QStringLiteral("Quadrangle")));
    EXPECT_TRUE(tools()->spectrumWindow()->isVisible());
    // The mask adds one bit per tool: 1 for Amplitude and 2 for Spectrum Attributes give 3.
    EXPECT_EQ(display->toolsAttributesMask(), 3);

    // Unchecking the last tool leaves the region.
    windowAction(QStringLiteral("Amplitude"))->trigger();
    // Spectrum Attributes is still on, so the quadrangle region, edit mode 4, stays.
    EXPECT_EQ(display->editModeIndex(), 4);
    windowAction(QStringLiteral("Spectrum Attributes"))->trigger();
    EXPECT_EQ(display->editModeIndex(), 0);
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);
    EXPECT_FALSE(regionMenu()->isEnabled());
    EXPECT_FALSE(tools()->spectrumWindow()->isVisible());
}

TEST_F(TraceDisplayInteractiveTools, AnotherModeSwitchesTheToolsOff)
{
    // Bits 1 and 4 are Amplitude and the signal/noise tool. Setting the mask from code enters the
    // trace region just as triggering an action does.
    display->setToolsAttributesMask(1 | 4);
    EXPECT_EQ(display->editModeIndex(), 2);
    EXPECT_TRUE(tools()->signalNoiseWindow()->isVisible());
    // Entering a mode that is no region clears the whole mask, and with it the toolbar, the tool
    // window and the region menu.
    windowAction(QStringLiteral("Active Trace"))->trigger();
    EXPECT_EQ(display->toolsAttributesMask(), 0);
    EXPECT_EQ(display->editModeIndex(), 6);
    EXPECT_FALSE(regionMenu()->isEnabled());
    EXPECT_FALSE(tools()->amplitudeToolBar()->isVisible());
    EXPECT_FALSE(tools()->signalNoiseWindow()->isVisible());
    // A region later shows no tool that was switched off here.
    display->setEditMode(4);
    EXPECT_FALSE(tools()->signalNoiseWindow()->isVisible());
}

TEST_F(TraceDisplayInteractiveTools, ClosingAToolWindowUnchecksItsAction)
{
    // Bits 2 and 8 are Spectrum Attributes and Header and Amplitudes; two tools are needed so that
    // one remains after the close.
    display->setToolsAttributesMask(2 | 8);
    ASSERT_TRUE(tools()->headerAmplitudesWindow()->isVisible());
    // Closing the window by hand has to act like unchecking its action, or the action would stay
    // checked for a hidden window.
    tools()->headerAmplitudesWindow()->close();
    EXPECT_FALSE(windowAction(QStringLiteral("Header and Amplitudes"))->isChecked());
    EXPECT_FALSE(tools()->headerAmplitudesWindow()->isVisible());
    EXPECT_EQ(display->editModeIndex(), 2); // Spectrum Attributes is still on
}

// Edit mode 5 (from a stored document) is the windows region: mode 2 with the windows serving
// the tools, without the window editing command.
TEST_F(TraceDisplayInteractiveTools, EditModeFiveIsTheWindowsRegion)
{
    display->setToolsAttributesMask(1);
    display->setEditMode(5);
    EXPECT_EQ(checkedRegions(), QStringList({ "Windows" }));
    EXPECT_FALSE(windowAction(QStringLiteral("Edit Windows"))->isChecked());
    // The region shares its mode id with window editing; interactiveToolsMode() is what tells the
    // two apart.
    EXPECT_EQ(currentModeId(), EditWindowsMode);
    EXPECT_TRUE(TDWindowsWidgetController::current()->interactiveToolsMode());
    EXPECT_TRUE(tools()->amplitudeToolBar()->isVisible());
    TDInteractiveToolsWidgetContentsController *windowsContents =
        TDWindowsWidgetController::current()->interactiveToolsContents();
    // In this region the tools work on the contents supplied by the windows dock, so both
    // controllers must hold the same object.
    EXPECT_EQ(tools()->contents(), windowsContents);

    // Closing the windows dock here switches the spectrum and signal/noise tools off.
    display->setToolsAttributesMask(1 | 2 | 4);
    display->setEditMode(5);
    TDWindowsWidgetController::current()->dock()->close();
    EXPECT_EQ(display->toolsAttributesMask(), 1);
    EXPECT_EQ(display->editModeIndex(), 5);

    // Editing the windows shows no tool; closing the dock then ends the editing.
    windowAction(QStringLiteral("Edit Windows"))->trigger();
    EXPECT_FALSE(TDWindowsWidgetController::current()->interactiveToolsMode());
    EXPECT_FALSE(tools()->amplitudeToolBar()->isVisible());
    // The same close has another effect than above: with the tools mode off, it leaves the edit
    // mode altogether.
    TDWindowsWidgetController::current()->dock()->close();
    EXPECT_FALSE(windowAction(QStringLiteral("Edit Windows"))->isChecked());
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);
}

// OK stores every record and measures the current region again; Cancel changes nothing.
TEST_F(TraceDisplayInteractiveTools, ParametersDialogStoresItsRecordsOnOk)
{
    // The quadrangle region is made current so that the last check can follow the new colour into
    // that region's own layer.
    display->setEditMode(4);
    bool accept = false;
    // The runner takes the place of showing the dialog, and its return value is the dialog's
    // result. It captures accept by reference, so one runner serves both the cancelled and the
    // accepted round.
    display->setDialogRunner([&](QDialog *shown) {
        auto *dialog = qobject_cast<TDInteractiveToolsParametersSettingsDialog *>(shown);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return int(QDialog::Rejected);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tools Parameters and Settings"));
        dialog->findChild<QSpinBox *>(QStringLiteral("pSpinBoxTimeShiftLimit"))->setValue(60);
        TDInteractiveToolsQuadrangleSettings quadrangle;
        quadrangle.setColor(Qt::blue);
        dialog->setQuadrangleSettings(quadrangle);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    windowAction(QStringLiteral("Parameters and Settings..."))->trigger();
    // The dialog held 60 when it was rejected, so 20 shows that its values are not written through
    // while it is being edited.
    EXPECT_EQ(display->interactiveToolsAttributesParameters().timeShiftLimit(), 20);

    accept = true;
    windowAction(QStringLiteral("Parameters and Settings..."))->trigger();
    EXPECT_EQ(display->interactiveToolsAttributesParameters().timeShiftLimit(), 60);
    // Qt::blue is opaque, yet the colour comes back with alpha 178: the settings take the hue from
    // the caller and keep their own transparency.
    EXPECT_EQ(display->interactiveToolsQuadrangleSettings().color(), QColor(0, 0, 255, 178));
    // The stored record alone is not enough; the layer of the region must have received the same
    // colour.
    auto *region = dynamic_cast<TDInteractiveToolsRegionObject *>(
        TDObjectManager::instance()->interactiveToolsQuadrangleObject());
    EXPECT_EQ(region->regionLayer()->regionSettings()->color(), QColor(0, 0, 255, 178));
}
