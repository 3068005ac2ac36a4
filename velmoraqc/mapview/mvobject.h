#ifndef MVOBJECT_H
#define MVOBJECT_H

#include "mvnamespace.h"

#include <russiannamespace.h>

#include <QIcon>
#include <QString>

class GraphicsLayer;
class MVObjectSettings;

// One map object: the identity and naming of what a layer of the map shows. The subclass of
// each kind creates the settings record (and deletes it) and the layer; the object manager adds
// the layer to the scene and deletes it before the object, so the object never deletes it.
class MVObject
{
public:
    // id: given by the object manager; parentId: the project object shown, -1 for none.
    MVObject(int id, int parentId);
    virtual ~MVObject();

    MVObject(const MVObject &) = delete;
    MVObject &operator=(const MVObject &) = delete;

    int id() const { return m_id; }
    int parentId() const { return m_parentId; }
    MVObjectSettings *settings() const { return m_settings; }
    GraphicsLayer *layer() const { return m_layer; }

    virtual void setParentId(int parentId);
    // The project object's name; the kind's name when the project object is gone.
    virtual QString name() const;
    // The kind's display name; both arguments are for kinds that decline their project type.
    virtual QString typeName(RussianNameSpace::Case c, int count) const;
    virtual QIcon typeIcon() const;
    // The project object's icon; an empty icon when there is none.
    virtual QIcon icon() const;
    virtual MVNameSpace::ObjectType type() const = 0;
    // Whether there is something to show; only such objects count for the rectangle of all data.
    virtual bool hasData() const;

protected:
    void setSettings(MVObjectSettings *settings) { m_settings = settings; }
    void setLayer(GraphicsLayer *layer) { m_layer = layer; }

private:
    int m_id;
    int m_parentId;
    MVObjectSettings *m_settings = nullptr;
    GraphicsLayer *m_layer = nullptr;
};

#endif // MVOBJECT_H
