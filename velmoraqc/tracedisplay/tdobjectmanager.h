#ifndef TDOBJECTMANAGER_H
#define TDOBJECTMANAGER_H

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVector>

#include "graphicsscene.h"
#include "graphicsview.h"
#include "sswindowsource.h"
class TDMarkingLinesObject;
class TDObject;
class TDTracesObject;
class TDWindowsObject;
class TDZoomObject;

// The trace display's registry of scene objects: it gives ids in creation order, owns the
// objects, puts their layers into the window's scene and finds them by type. Worker threads of
// the attribute calculation look windows up while nothing changes the registry: the manager is
// their window source while it lives.
class TDObjectManager : public QObject, private SSWindowSource
{
    Q_OBJECT

public:
    // Makes the manager that instance() returns, as a child of parent, with the standard
    // objects. Without a scene (headless use) the manager deletes the layers itself; with one
    // the layers live in the scene.
    static TDObjectManager *createInstance(QObject *parent = nullptr, GraphicsScene *scene = nullptr,
                                           GraphicsView *view = nullptr);
    // The manager made by createInstance, null when there is none.
    static TDObjectManager *instance();
    static void deleteInstance();

    ~TDObjectManager() override;

    // Creates, registers and announces an object of a known type; null for any other type.
    // parentId is kept by window objects only.
    TDObject *createObject(int type, int parentId = -1);
    // Puts the object's layer where it belongs: over the traces for the kinds drawn in trace
    // coordinates, else into the scene; then shows or hides it as the object says.
    void addObject(TDObject *object);
    // The first object in id order of that type and parent id.
    TDObject *object(int type, int parentId) const;
    // The objects whose type has a bit in mask, in id order.
    QVector<TDObject *> objects(int mask) const;

    TDZoomObject *zoomObject() const;
    TDMarkingLinesObject *markingLinesObject() const;
    TDTracesObject *tracesObject() const;
    TDObject *firstBreaksObject() const;
    TDObject *interactiveToolsTraceObject() const;
    TDObject *interactiveToolsTraceSegmentObject() const;
    TDObject *interactiveToolsQuadrangleObject() const;
    TDObject *activeTraceObject() const;
    // The first window object whose layer is selected.
    TDWindowsObject *selectedWindowsObject() const;

    GraphicsScene *graphicsScene() const;
    GraphicsView *graphicsView() const;

public slots:
    void removeObject(int id);
    void updateObject(int id);

signals:
    void objectCreated(int objId);
    void aboutToRemoveObject(int objId);
    void objectRemoved(int objId);
    void objectUpdated(int objId);

private:
    TDObjectManager(QObject *parent, GraphicsScene *scene, GraphicsView *view);

    QVector<SSWindowGeometry> openedWindows() const override;

    TDObject *first(int type) const;
    void createStandardObjects();

    int m_nextId = 0;
    QMap<int, TDObject *> m_objects;
    bool m_hasScene = false;
    QPointer<GraphicsScene> m_scene;
    QPointer<GraphicsView> m_view;
};

#endif // TDOBJECTMANAGER_H
