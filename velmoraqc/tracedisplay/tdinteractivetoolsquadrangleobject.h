/*
 * Declares the object that ties the quadrangle's layer to its type number, which the mode also
 * uses to find the widget controller.
 */
#ifndef TDINTERACTIVETOOLSQUADRANGLEOBJECT_H
#define TDINTERACTIVETOOLSQUADRANGLEOBJECT_H

#include "tdinteractivetoolsregionobject.h"
#include "tdnamespace.h"

class TDInteractiveToolsQuadrangleLayer;

// The quadrangle region: a convex four-sided area over several traces.
class TDInteractiveToolsQuadrangleObject : public TDInteractiveToolsRegionObject
{
public:
    // type() returns this same constant, so the two cannot disagree.
    static constexpr int Type = TDNameSpace::InteractiveToolsQuadrangleObject;

    explicit TDInteractiveToolsQuadrangleObject(int id);
    ~TDInteractiveToolsQuadrangleObject() override;

    int type() const override { return Type; }
    TDInteractiveToolsQuadrangleLayer *quadrangleLayer() const;
};

#endif // TDINTERACTIVETOOLSQUADRANGLEOBJECT_H
