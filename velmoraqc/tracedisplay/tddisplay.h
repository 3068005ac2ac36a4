#ifndef TDDISPLAY_H
#define TDDISPLAY_H

#include "jagcprocedureparameters.h"
#include "jdanprocedureparameters.h"
#include "jprocedures.h"
#include "tddisplaysettings.h"

#include <QColor>
#include <QMainWindow>
#include <functional>

class GraphicsScene;
class GraphicsView;
class QDialog;
class QPainter;
class QPrinter;
class QProgressDialog;
class TDActiveTraceStatusBarSettings;
class TDFirstBreaksParameters;
class TDIOSettings;
class TDFirstBreaksSettings;
class TDInteractiveToolsAttributesParameters;
class TDInteractiveToolsQuadrangleSettings;
class TDInteractiveToolsTraceSegmentSettings;
class TDInteractiveToolsTraceSettings;
class TDLmoSettings;
class TDMoveoutCurveWindowsSettings;
class TDQuadrangleWindowsSettings;
struct TDDisplayPrivate;

// The trace display: the active seismogram in a graphics view under its header-word rulers,
// beside a time ruler, with its visualisation, processing and navigation commands and, during
// real-time monitoring, the record's verdict blinking over the traces. The main window creates
// it once without a parent and only shows and hides it.
class TDDisplay : public QMainWindow
{
    Q_OBJECT

public:
    // Runs a modal dialog and gives its result; replaceable so that tests can answer it.
    using DialogRunner = std::function<int(QDialog *)>;

    explicit TDDisplay(QWidget *parent = nullptr);
    ~TDDisplay() override;

    GraphicsView *graphicsView() const;
    GraphicsScene *scene() const;
    TDDisplaySettings displaySettings() const;
    TDQuadrangleWindowsSettings quadrangleWindowsSettings() const;
    TDMoveoutCurveWindowsSettings moveoutCurveWindowsSettings() const;
    TDInteractiveToolsAttributesParameters interactiveToolsAttributesParameters() const;
    TDInteractiveToolsTraceSettings interactiveToolsTraceSettings() const;
    TDInteractiveToolsTraceSegmentSettings interactiveToolsTraceSegmentSettings() const;
    TDInteractiveToolsQuadrangleSettings interactiveToolsQuadrangleSettings() const;
    TDActiveTraceStatusBarSettings activeTraceStatusBarSettings() const;
    TDFirstBreaksParameters firstBreaksParameters() const;
    TDFirstBreaksSettings firstBreaksSettings() const;
    TDLmoSettings lmoSettings() const;
    // 2 AGC, 3 DAN, 4 AAN, 5 the user's job, else 1 (raw), by the checked action.
    int processingKind() const;
    QStringList attributeNames() const;
    JProcedures procedures() const;
    JAgcProcedureParameters agcParameters() const;
    JDanProcedureParameters danParameters() const;

    // Each sets its action with signals blocked, then runs the command.
    void setGain(double gain);
    void setApplyTrimming(bool apply);
    // 1 wiggle, 2 colour; any other value unchecks both and changes nothing else.
    void setVisualizationMethod(int method);
    void setFitToView(bool fit);
    void setAttributesModeActivated(bool on);
    // 1 raw, 2 to 5 through their slots; any other kind only unchecks the four actions.
    void setProcessingKind(int kind);
    // Hands the traces of the current processing kind to the traces layer.
    void refreshTraces();
    void updateZoomActions();
    // The verdict over the traces, on while real-time monitoring runs.
    void setMonitoring(bool on);
    bool isMonitoring() const;
    // 0 attributes cleaning, 1 index building; null for any other kind.
    QProgressDialog *createProgressDialog(int kind);
    // The project's processing job, from and to its body "Job".
    void loadProcedures();
    void saveProcedures();
    void setDialogRunner(const DialogRunner &runner);

    // Edit modes and tools. The index names the checked mode action: 0 none, 1 edit windows,
    // 2 to 5 the trace, trace segment, quadrangle and windows regions, 6 active trace, 7 first
    // breaks, 8 linear moveout.
    int editModeIndex() const;
    // Checks exactly the action of the index (signals blocked), then runs every mode slot.
    void setEditMode(int index);
    void setFirstBreaksSettings(const TDFirstBreaksSettings &settings);
    // Bits 1, 2, 4 and 8: Amplitude, Spectrum Attributes, Signal/Noise Attribute, Header and
    // Amplitudes checked.
    int toolsAttributesMask() const;
    // Checks the tool actions by the bits (signals blocked), then runs their slots in order.
    void setToolsAttributesMask(int mask);
    // The tools measure with the copy; the active tool region measures again at once.
    void setInteractiveToolsAttributesParameters(
        const TDInteractiveToolsAttributesParameters &parameters);
    void setActiveTraceStatusBarSettings(const TDActiveTraceStatusBarSettings &settings);
    // The window's copy takes every colour and flag; the moveout-curve windows redraw with it.
    void setMoveoutCurveWindowsSettings(const TDMoveoutCurveWindowsSettings &settings);
    QString activeTraceSplitterState() const;
    // The whole scene as an image file; false, with the error shown, when it cannot be made.
    bool exportImage(const QString &fileName);
    // Renders the tiles first..last (from 0) of pages of that size onto the painter, calling
    // newPage between two of them; the number rendered.
    int printTiles(QPainter *painter, const std::function<void()> &newPage, const QSizeF &pageMM,
                   int first, int last);
    // The visualisation settings dialog on that page, for a line or survey seismogram only.
    void showSettingsDialog(int page);

public slots:
    void agcTriggered(bool on);
    void danTriggered(bool on);
    void aanTriggered(bool on);
    void processingParametersTriggered();
    void applyJobTriggered(bool on);
    void editJobTriggered();

    // Nothing to conclude until the window edits analysis windows.
    void saveObjects();
    void fitToViewTriggered(bool fit);
    void wiggleTriggered(bool on);
    void colorTriggered(bool on);
    void zoomModeTriggered(bool on);
    void horizontalZoomInTriggered();
    void horizontalZoomOutTriggered();
    void verticalZoomInTriggered();
    void verticalZoomOutTriggered();
    void addGainTriggered();
    void reduceGainTriggered();
    void trimmingTriggered(bool on);
    void addSoftGainTriggered();
    void reduceSoftGainTriggered();
    void attributesModeTriggered(bool on);
    void attributesModeTriggered();
    void stayOnTopTriggered(bool on);
    void traceDisplayHelpTriggered();
    void aboutTriggered();
    void helpContentsTriggered();
    void zoomChanged();
    void applySettings(TDDisplaySettings settings);
    void applyAmplitudeRange(float minimum, float maximum);

    void showMessage(QString message, int fontSize, QColor backgroundColor);
    void updateMessageLabelVisibility();
    void seismogramActivated();
    void buildIndexesStarted();
    void projectOpened();
    void projectClosed();

    // Window editing: the mode, adding, the add menu's plain icons and saving the edits.
    void editWindowsModeTriggered(bool on = false);
    void addQuadrangleWindowTriggered();
    void addMoveoutCurveWindowTriggered();
    void addWindowMenuShown();
    void addWindowMenuHidden();
    void saveWindows();

    void interactiveToolsTraceModeTriggered(bool on = false);
    void interactiveToolsTraceSegmentModeTriggered(bool on = false);
    void interactiveToolsQuadrangleModeTriggered(bool on = false);
    void interactiveToolsWindowsModeTriggered(bool on = false);
    void amplitudeTriggered(bool on = false);
    void spectrumAttributesTriggered(bool on = false);
    void signalNoiseAttributeTriggered(bool on = false);
    void headerAmplitudesTriggered(bool on = false);
    void interativeToolsParametersTriggered();
    void activeTraceModeTriggered(bool on);
    void firstBreaksModeTriggered(bool on);
    void lmoModeTriggered(bool on);
    // The map view entered or left its active-trace mode.
    void activateActiveTraceMode(bool on);
    void resetAllSettingsTriggered();
    void settingsTriggered();
    void saveTriggered();
    void printTriggered();
    void printPaintRequested(QPrinter *printer);
    void headerViewerRulerDoubleClicked(int index);
    void timerRulerDoubleClicked();

signals:
    void activatePreviousSeismogram();
    void activateNextSeismogram();
    void attributesCleared();
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void init();
    void readPaths();
    void writePaths() const;
    void createActions();
    void createMenus();
    void createCentralWidget();
    void bindMembers();
    void createStatusBar();
    void createToolBars();
    void createConnections();
    void setInitialStates();
    void readWindowSettings();
    void writeWindowSettings();
    // Applies the current "Fit to View" state again, so the view takes the distances.
    void reapplyFitToView();
    // Writes the mirrored drawing values into the traces layer and repaints it.
    void repaintTraces();
    void setZoomStepsEnabled(bool enabled);
    // One zoom step: the trace distance (horizontal) or time distance times factor.
    void stepDistance(bool horizontal, double factor);
    // The size of the rectangle the distances give the viewport, in scene units.
    QSizeF distanceViewSize() const;
    // Checks the one processing action of the kind, others unchecked, and shows its traces.
    void chooseProcessingKind(int kind, bool on);
    void showVerdict();
    void centerMessageLabel();

    // Edit modes and tools.
    void createToolActions();
    void bindTools();
    void createWindowActions();
    // The windows controller draws with the window's two windows settings records.
    void bindWindowsSettings();
    // Window editing made current unless it already is, keeping its unsaved edits.
    void enterWindowEditing();
    // The mode slot of the index switched on or off.
    void switchEditMode(int index, bool on);
    // Interactive tools: actions, the Region menu and tool button, the records they read.
    void createInteractiveToolsActions();
    void bindInteractiveTools();
    void setRegionMenuEnabled(bool enabled);
    // The tool's slot: shows or hides it, and enters or leaves a region as needed.
    void switchTool(int tool, bool on);
    // Every tool off, its action unchecked quietly, for a mode that is not a region.
    void switchToolsOff();
    // The three region settings records drawn anew.
    void applyInteractiveToolsSettings(const TDInteractiveToolsTraceSettings &trace,
                                       const TDInteractiveToolsTraceSegmentSettings &segment,
                                       const TDInteractiveToolsQuadrangleSettings &quadrangle);

    // Settings kept per project.
    void saveSettings();
    void loadSettings();
    void applyStoredSettings(const TDIOSettings &stored);
    void applyDefaultSettings();

    TDDisplayPrivate *d;
};

#endif // TDDISPLAY_H
