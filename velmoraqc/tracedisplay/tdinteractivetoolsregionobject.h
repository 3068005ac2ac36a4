#ifndef TDINTERACTIVETOOLSREGIONOBJECT_H
#define TDINTERACTIVETOOLSREGIONOBJECT_H

#include "tdobject.h"

#include <QScopedPointer>

class TDInteractiveToolsQuadrangleDataFitter;
class TDInteractiveToolsRegionLayer;

// A tool region on the scene: hidden until its mode places it, with the data fitter that
// measures inside it.
class TDInteractiveToolsRegionObject : public TDObject
{
public:
    explicit TDInteractiveToolsRegionObject(int id);
    ~TDInteractiveToolsRegionObject() override;

    TDInteractiveToolsQuadrangleDataFitter *dataFitter() const { return m_dataFitter.data(); }
    TDInteractiveToolsRegionLayer *regionLayer() const;

protected:
    void setRegionLayer(TDInteractiveToolsRegionLayer *layer);

private:
    QScopedPointer<TDInteractiveToolsQuadrangleDataFitter> m_dataFitter;
};

#endif // TDINTERACTIVETOOLSREGIONOBJECT_H
