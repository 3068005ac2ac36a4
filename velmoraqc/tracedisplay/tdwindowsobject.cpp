#include "tdwindowsobject.h"

#include "tdmoveoutcurvewindowslayer.h"
#include "tdquadranglewindowslayer.h"

TDWindowsObject::TDWindowsObject(int id, int parentId)
    : TDObject(id, parentId)
{ }

TDWindowsObject::~TDWindowsObject() = default;

void TDWindowsObject::setKind(WindowNameSpace::Type kind)
{
    m_kind = kind;
    if (kind == WindowNameSpace::Quadrangle)
        setLayer(new TDQuadrangleWindowsLayer);
    else if (kind == WindowNameSpace::MoveoutCurve)
        setLayer(new TDMoveoutCurveWindowsLayer);
}
