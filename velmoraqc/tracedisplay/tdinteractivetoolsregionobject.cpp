/*
 * Holds a tool region's data fitter and layer: the fitter is created and freed with the object,
 * while the layer comes from a subclass through setRegionLayer.
 */
#include "tdinteractivetoolsregionobject.h"

#include "tdinteractivetoolsquadrangledatafitter.h"
#include "tdinteractivetoolsregionlayer.h"

TDInteractiveToolsRegionObject::TDInteractiveToolsRegionObject(int id)
    : TDObject(id)
    , m_dataFitter(new TDInteractiveToolsQuadrangleDataFitter)
{
    setVisible(false);
}

TDInteractiveToolsRegionObject::~TDInteractiveToolsRegionObject() = default;

TDInteractiveToolsRegionLayer *TDInteractiveToolsRegionObject::regionLayer() const
{
    // The static cast holds as long as the layer was set through setRegionLayer.
    return static_cast<TDInteractiveToolsRegionLayer *>(layer());
}

void TDInteractiveToolsRegionObject::setRegionLayer(TDInteractiveToolsRegionLayer *layer)
{
    setLayer(layer);
}
