#ifndef TDEDITMODE_H
#define TDEDITMODE_H

#include <QList>
#include <QObject>

class GraphicsScene;
class SceneEventHandler;

// One edit mode of the trace display: which scene event handler gets the mouse and what of
// the mode (object, tool bar, hint) is shown. The class keeps the registry of the modes by id
// and the current mode; the zoom mode (1) is laid over the current mode, never made current.
// A destroyed mode leaves the registry, so a new window starts clean.
class TDEditMode : public QObject
{
    Q_OBJECT

public:
    // A child of the scene.
    explicit TDEditMode(GraphicsScene *scene);
    ~TDEditMode() override;

    GraphicsScene *scene() const { return m_scene; }
    SceneEventHandler *eventHandler() const { return m_eventHandler; }
    // True: switching off also hides the mode's object, tool bar and hint; false only while
    // the temporary zoom has the mouse.
    bool fullDeactivation() const { return m_fullDeactivation; }
    void setFullDeactivation(bool full) { m_fullDeactivation = full; }

    // Creates the modes that exist, in id order, each a child of the scene.
    static void createModes(GraphicsScene *scene);
    static void registerMode(int id, TDEditMode *mode);
    static TDEditMode *mode(int id);
    // The ids with a live mode, ascending.
    static QList<int> modeIds();
    static TDEditMode *currentMode();
    // Switches the current mode off fully, then the mode of that id on.
    static void setMode(int id);
    static void clearMode();
    // The temporary zoom: the current mode loses the mouse but keeps its tool bar and hint.
    static void suspendForZoom();
    static void resumeFromZoom();

public slots:
    // Clears the scene's handlers; on, installs the mode's handler.
    virtual void activate(bool on);
    virtual void reset();
    virtual void update();

protected:
    // Owned by the concrete mode.
    void setEventHandler(SceneEventHandler *handler) { m_eventHandler = handler; }
    // Whether a mode switched on or off should show or hide its own widgets.
    bool updatesWidgets(bool on) const { return on || m_fullDeactivation; }

private:
    GraphicsScene *m_scene;
    SceneEventHandler *m_eventHandler = nullptr;
    bool m_fullDeactivation = true;
};

#endif // TDEDITMODE_H
