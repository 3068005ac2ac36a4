#ifndef TDWINDOWSOBJECT_H
#define TDWINDOWSOBJECT_H

#include "tdnamespace.h"
#include "tdobject.h"
#include "windownamespace.h"

// The scene object of one opened attribute time window; its parent id is the stored window's
// id. The layer that setKind creates holds the geometry.
class TDWindowsObject : public TDObject
{
public:
    static constexpr int Type = TDNameSpace::WindowsObject;

    TDWindowsObject(int id, int parentId);
    ~TDWindowsObject() override;

    int type() const override { return Type; }

    // Called once after creation: a quadrangle or a moveout-curve layer; any other kind none.
    void setKind(WindowNameSpace::Type kind);
    WindowNameSpace::Type kind() const { return m_kind; }
    // The attribute calculation's name for the kind.
    WindowNameSpace::Type windowType() const { return m_kind; }

    WindowNameSpace::LimitationType limitationType() const { return m_limitationType; }
    void setLimitationType(WindowNameSpace::LimitationType type) { m_limitationType = type; }

private:
    WindowNameSpace::Type m_kind = WindowNameSpace::UndefinedWindow;
    WindowNameSpace::LimitationType m_limitationType = WindowNameSpace::UndefinedLimitation;
};

#endif // TDWINDOWSOBJECT_H
