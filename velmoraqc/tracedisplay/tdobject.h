#ifndef TDOBJECT_H
#define TDOBJECT_H

#include <QString>

class GraphicsLayer;

// An object drawn over the trace display's scene: an id given by the object manager, a parent
// id (the stored window's id for window objects, else -1), a name, a visible flag and the scene
// layer it owns.
class TDObject
{
public:
    TDObject(int id, int parentId = -1);
    virtual ~TDObject();

    // The type bit of the object's class.
    virtual int type() const = 0;

    int id() const { return m_id; }
    int parentId() const { return m_parentId; }
    // A window made before its stored object gets the stored id once the store has it.
    void setParentId(int id) { m_parentId = id; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // The object's layer or null; it is not deleted with the object but by the manager.
    GraphicsLayer *layer() const { return m_layer; }

protected:
    void setLayer(GraphicsLayer *layer) { m_layer = layer; }

private:
    Q_DISABLE_COPY(TDObject)

    int m_id;
    int m_parentId;
    QString m_name;
    bool m_visible = true;
    GraphicsLayer *m_layer = nullptr;
};

#endif // TDOBJECT_H
