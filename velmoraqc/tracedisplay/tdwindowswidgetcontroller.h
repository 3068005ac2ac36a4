#ifndef TDWINDOWSWIDGETCONTROLLER_H
#define TDWINDOWSWIDGETCONTROLLER_H

#include "datasettracelist.h"
#include "tdobjectwidgetcontroller.h"

#include <QScopedPointer>
#include <QStringList>

class DockWidget;
class QModelIndex;
class TDInteractiveToolsWindowsDataFitter;
class TDInteractiveToolsWindowsWidgetContentsController;
class TDMoveoutCurveWindowsSettings;
class TDQuadrangleWindowsSettings;
class TDWindowsObject;
class TDWindowsSettings;

// The trace display's controller of the attribute time windows (scene objects of type 8): it
// lays every window onto the current traces, hands the display settings of each kind to the
// window layers, keeps the selected window and shows the editing hint. The window editing
// handler reports its selections, moves and removals here.
class TDWindowsWidgetController : public TDObjectWidgetController
{
    Q_OBJECT

public:
    explicit TDWindowsWidgetController(QObject *parent = nullptr);
    ~TDWindowsWidgetController() override;

    // The controller registered for the windows (scene type 8), null without one.
    static TDWindowsWidgetController *current();

    // The floating windows dock in the left area, hidden; then activate(visible).
    void install(QMainWindow *window, bool visible) override;
    // Shows or hides the dock.
    void setVisible(bool visible) override;
    DockWidget *dock() const;

    // The editing hint: what the mouse and the keys of the editing handler do.
    void showHint(bool show) override;

    // Kind 1 the quadrangle record, kind 2 the moveout-curve record (not owned), then applied
    // to the windows of that kind; any other kind stores nothing.
    void setWindowsSettings(TDWindowsSettings *settings, int kind);
    TDQuadrangleWindowsSettings *quadrangleWindowsSettings() const;
    TDMoveoutCurveWindowsSettings *moveoutCurveWindowsSettings() const;
    // Every window of the kind takes the record and is refreshed.
    static void applyWindowsSettings(TDWindowsSettings *settings, int kind);
    // Shows or hides the quadrangle vertex nodes of every window; new windows take the flag.
    void setEditing(bool on);
    bool isEditing() const;
    // Lays the window onto the current traces and refreshes its layer.
    void fitWindow(TDWindowsObject *window);
    // What the status bar says of windows limited by a header word that has one value on every
    // one of the traces: they cannot tell the traces apart. Names the limitation words that vary;
    // empty when no window is so limited, or for fewer than two traces.
    static QString limitationNotice(const DatasetTraceList &traces,
                                    const QVector<TDWindowsObject *> &windows);
    // Shows the notice of the windows over the shown traces in the status bar, or takes back
    // the last one shown when there is none now.
    void showLimitationNotice();
    // Hands the layer's geometry to the fitter and the fitted outlines back to the layer, then
    // refreshes it: what every change of one parameter runs.
    static void refitGeometry(TDWindowsObject *window);

    // Storage of the windows in the project: the stored window is the scene window's parent id.
    // Whether any window's geometry differs from its stored window; names receives, once per
    // differing window, every attribute that uses it.
    static bool hasEditedWindows(QStringList &names);
    // Stores name, visibility, kind, limitation and geometry of every window.
    static void saveAll();
    // Stores the names and visibility that differ; the geometry is left as stored.
    static void saveNamesAndVisibility();
    // Drops every scene window and opens the stored ones again.
    void revertAll();

    // The parameter pane beside the table; the dock keeps its size.
    void setParametersVisible(bool visible);
    bool isParametersVisible() const;

    // Whether the windows serve the interactive tools' windows region instead of the editing
    // mode; set before the mode is switched on.
    void setInteractiveToolsMode(bool on);
    bool interactiveToolsMode() const;
    TDInteractiveToolsWindowsDataFitter *interactiveToolsDataFitter() const;
    TDInteractiveToolsWindowsWidgetContentsController *interactiveToolsContents() const;

public slots:
    void tracesChanged() override;
    // The table mirrors the scene windows.
    void objectCreated(int id);
    void objectUpdated(int id);
    void objectRemoved(int id);
    void tableWidgetWindowsSelectionChanged();
    void tableWidgetWindowsDataChanged(const QModelIndex &index);
    void toolButtonRemoveWindowClicked();
    // Both kinds' display settings in one dialog; on OK every window is drawn anew.
    void toolButtonSettingsClicked();
    // Hides or shows the parameter pane, narrowing or widening the dock by it.
    void toolButtonHideShowParametersClicked();
    // The parameter pages write the selected window, which is refitted and redrawn.
    void widgetQuadrangleWindowParametersCurrentVertexChanged(int index);
    void widgetQuadrangleWindowParametersChanged();
    void widgetMoveoutCurveWindowParametersChanged();
    // Makes the window the selected one (drawn above the others), null clears the selection.
    void selectObject(TDWindowsObject *window);
    // Asks to remove the stored window; when it goes, its scene window goes with it.
    void removeObject(TDWindowsObject *window);
    void currentVertexChanged(TDWindowsObject *window, int index);
    void objectMoved(TDWindowsObject *window);
    // One window (null: all of them) changed; in the tools' windows region the tool contents
    // refresh at every fifth change and 100 ms after a burst began.
    void objectChanged(TDWindowsObject *window);
    // Refits the tools over the visible windows: with the cache only the one changed window
    // is recomputed, when just one changed.
    void fillInteractiveToolsContents(bool useCache = false);
    void onTimer();

    // Ask for a name, store the new window under the project at once, show and select it.
    void addQuadrangleWindow();
    void addMoveoutCurveWindow();

    // Notices of the project objects: only stored windows and the project act here.
    void hubObjectOpened(int id);
    void hubObjectUpdated(int id);
    void hubObjectClosed(int id);

private:
    void createDock();
    // The tools' side of switching the windows on or off.
    void activateInteractiveTools(bool on);
    // Counts a change of one window (by scene id) or of all (-1) for the tools' refresh.
    void countChange(int sceneId);
    int rowOf(int sceneId) const;
    TDWindowsObject *windowOfRow(int row) const;
    void selectRow(TDWindowsObject *window);
    void selectLayer(TDWindowsObject *window);
    // The page of the window's kind over its limitation range, loaded with it; the empty page
    // for none.
    void showParameters(TDWindowsObject *window);
    void connectParameterPages();
    void setTimeRanges();

    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDWINDOWSWIDGETCONTROLLER_H
