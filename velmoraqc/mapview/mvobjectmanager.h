#ifndef MVOBJECTMANAGER_H
#define MVOBJECTMANAGER_H

#include "mvnamespace.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QScopedPointer>

#include <functional>
#include <memory>

class GraphicsView;
class MVObject;
class MVObjectSettings;
class MVObjectWidgetController;
struct MVObjectManagerPrivate;

// The one registry of the map window's objects: it creates the map objects of the project's
// lines, surveys, SPS sets, basemaps and binning grids as they open, stacks their layers in the
// window's scene, finds them by id, kind and project object and removes them again. It owns the
// objects and the kinds' common settings records.
//
// The kinds come from factories registered by their families, so nothing here names them.
//
// Threads: geometry-attribute jobs take the objects from their worker thread while the GUI
// thread runs, through sharedObjects(), so that an object removed meanwhile lives on until the
// job lets go of it. Every change of the object map and every query hold one mutex; no signal
// is emitted and no object is called while it is held.
class MVObjectManager : public QObject
{
    Q_OBJECT

public:
    // Makes the object of a kind; common is the kind's common record or null.
    using ObjectFactory = std::function<MVObject *(int id, int parentId, MVObjectSettings *common)>;
    using SettingsFactory = std::function<MVObjectSettings *()>;

    // Each returns the factory registered before; an empty factory removes the entry.
    static ObjectFactory registerObjectType(int type, ObjectFactory factory);
    static SettingsFactory registerCommonSettings(int type, SettingsFactory factory);
    // Whether a family registered the kind.
    static bool hasObjectType(int type);

    // The manager of the window given as parent; null while another one lives.
    static MVObjectManager *create(QObject *parent);
    static MVObjectManager *instance();
    ~MVObjectManager() override;

    MVObject *object(int id) const;
    // The first object of the kind (exactly) with that project object.
    MVObject *object(MVNameSpace::ObjectType type, int parentId) const;
    // The objects whose kind has a bit in the mask, in id order.
    QList<MVObject *> objects(int mask) const;
    // The same for a job thread: each object, with its layer, outlives a removal until the last
    // copy goes; it is then deleted in the GUI thread.
    QList<std::shared_ptr<MVObject>> sharedObjects(int mask) const;
    MVObject *firstObject(MVNameSpace::ObjectType type) const;
    MVObject *gridObject() const;
    MVObject *activePatternObject() const;
    MVObject *spsActivePatternObject() const;
    MVObject *spsCurrentReceiverPointObject() const;
    MVObject *spsCurrentShotPointObject() const;
    MVObject *activePatternAttributesObject() const;
    MVObject *activeTraceObject() const;
    MVObject *binAttributesObject() const;
    MVObject *activeObject() const;
    // The kind's common record, made on first request; null for kinds without one and for
    // kinds whose family is not registered.
    MVObjectSettings *commonSettings(MVNameSpace::ObjectType type);
    // The square round the layers of every point, basemap and binning-grid object with data.
    QRectF objectsRect() const;
    // The window's graphics view.
    GraphicsView *view() const;

    // Null (and nothing announced) for a value that is not a kind, a kind without a registered
    // factory or a parent id the project does not know.
    MVObject *createObject(MVNameSpace::ObjectType type, int parentId);
    // Writes each basemap's name and visibility back into its project object when they differ;
    // false when the store refused one (the basemaps from there on stay unstored).
    bool storeBasemapStates();

public slots:
    void removeObject(int id);
    void updateLayer(int id, MVNameSpace::UpdateSceneMode mode);
    void updateLayer(int id);
    // Objects of exactly that kind.
    void updateLayers(MVNameSpace::ObjectType type, MVNameSpace::UpdateSceneMode mode);
    void updateLayers(MVNameSpace::ObjectType type);
    void activateObject(int id);
    void activateCommonObject(MVNameSpace::ObjectType type);
    void initViewRect();
    void updateViewRect();
    void hubObjectOpened(int id);
    void hubObjectClosed(int id);
    void hubObjectUpdated(int id);
    void attributesChanged();

signals:
    void objectCreated(int id);
    void aboutToRemoveObject(int id);
    void objectRemoved(int id);
    void objectUpdated(int id);

private:
    explicit MVObjectManager(QObject *parent);

    // The objects of the project object, in id order.
    QList<int> childIds(int parentId) const;
    // The controller's page in the window's settings stack; the named empty page without one.
    void showSettings(MVObjectWidgetController *controller, const QString &emptyPage);
    void setViewToAllData();

    QScopedPointer<MVObjectManagerPrivate> d;
};

#endif // MVOBJECTMANAGER_H
