#ifndef TDWINDOWSWIDGETCONTROLLER_H
#define TDWINDOWSWIDGETCONTROLLER_H

#include "tdobjectwidgetcontroller.h"

#include <QScopedPointer>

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
    // Hands the layer's geometry to the fitter and the fitted outlines back to the layer, then
    // refreshes it: what every change of one parameter runs.
    static void refitGeometry(TDWindowsObject *window);

    // Whether the windows serve the interactive tools' windows region instead of the editing
    // mode. Stored only: the tools side of the windows joins later.
    void setInteractiveToolsMode(bool on);
    bool interactiveToolsMode() const;

public slots:
    void tracesChanged() override;
    // Makes the window the selected one (drawn above the others), null clears the selection.
    void selectObject(TDWindowsObject *window);
    // Asks to remove the stored window; when it goes, its scene window goes with it.
    void removeObject(TDWindowsObject *window);
    void currentVertexChanged(TDWindowsObject *window, int index);
    void objectMoved(TDWindowsObject *window);
    // One window (null: all of them) changed; the interactive tools refresh from here.
    void objectChanged(TDWindowsObject *window);

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDWINDOWSWIDGETCONTROLLER_H
