/*
 * Builds the region object around a quadrangle layer, with everything else left to the base class.
 */
#include "tdinteractivetoolsquadrangleobject.h"

#include "tdinteractivetoolsquadranglelayer.h"

TDInteractiveToolsQuadrangleObject::TDInteractiveToolsQuadrangleObject(int id)
    : TDInteractiveToolsRegionObject(id)
{
    setRegionLayer(new TDInteractiveToolsQuadrangleLayer);
}

TDInteractiveToolsQuadrangleObject::~TDInteractiveToolsQuadrangleObject() = default;

TDInteractiveToolsQuadrangleLayer *TDInteractiveToolsQuadrangleObject::quadrangleLayer() const
{
    // Holds because the constructor installs a layer of this type.
    return static_cast<TDInteractiveToolsQuadrangleLayer *>(layer());
}
