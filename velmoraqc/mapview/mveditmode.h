#ifndef MVEDITMODE_H
#define MVEDITMODE_H

#include <QObject>

#include <functional>

class GraphicsScene;
class SceneEventHandler;

// One way of working with the mouse on the map: a mode is active while its handler is
// installed in the scene.
//
// A static registry holds the window's modes by id (0 zoom, 1 drag, 2 to 9 the layer
// families') and keeps at most one exclusive current mode, a list of overlay modes that are
// active while no mode is current, and the temporary zoom and drag modes that silence all
// others while they run. Silent re-activations run with the mode's signals blocked, so modes
// that report their activation report only the changes the user asked for. Modes come from
// factories registered per id; the registry holds guarded pointers, since the modes go with
// their scene.
class MVEditMode : public QObject
{
    Q_OBJECT

public:
    enum { ZoomMode = 0, DragMode = 1 };

    using Factory = std::function<MVEditMode *(GraphicsScene *scene)>;

    // Returns the factory registered before; an empty factory removes the entry.
    static Factory registerMode(int id, Factory factory);
    // Drops the previous scene's modes, the current mode and the overlays, then makes the
    // registered modes on the scene.
    static void createModes(GraphicsScene *scene);
    // Null for an id without a mode.
    static MVEditMode *mode(int id);
    static MVEditMode *currentMode();
    // Unless inactive, the appended mode is activated.
    static void appendOverlayMode(int id, bool inactive);
    static void removeOverlayMode(int id);
    // The caller releases the previous current mode first.
    static void setCurrentMode(int id);
    static void releaseCurrentMode(bool restoreOverlays);
    static void beginTemporaryZoomMode();
    static void endTemporaryZoomMode();
    static void beginTemporaryDragMode();
    static void endTemporaryDragMode();

    // The scene is the parent.
    explicit MVEditMode(GraphicsScene *scene);
    ~MVEditMode() override;

    GraphicsScene *scene() const { return m_scene; }
    SceneEventHandler *handler() const { return m_handler; }
    void reset();

public slots:
    // Installs or removes the handler; twice the same changes nothing.
    virtual void activate(bool on);

protected:
    void setHandler(SceneEventHandler *handler) { m_handler = handler; }

private:
    static void beginTemporaryMode(int id);
    static void endTemporaryMode(int id);

    GraphicsScene *m_scene;
    SceneEventHandler *m_handler = nullptr;
};

#endif // MVEDITMODE_H
