#ifndef MVBINATTRIBUTESOBJECT_H
#define MVBINATTRIBUTESOBJECT_H

#include "mvbinchoice.h"
#include "mvobject.h"

class MVBinAttributesLayer;
class MVBinAttributesSettings;

// The map's one chosen bin of a binning grid; it stands for no project object. Its layer
// outlines the bin above every other layer.
class MVBinAttributesObject : public MVObject, public MVBinChoice
{
public:
    MVBinAttributesObject(int id, int parentId);
    ~MVBinAttributesObject() override;

    MVNameSpace::ObjectType type() const override { return MVNameSpace::BinAttributesObject; }
    bool hasData() const override { return true; }

    // The map object id of the grid whose bin is chosen; -1 for none.
    int binIndex() const override { return m_gridObjectId; }
    void setGridObjectId(int id) { m_gridObjectId = id; }
    MVBinAttributesSettings *binSettings() const;
    MVBinAttributesLayer *binLayer() const;

private:
    int m_gridObjectId = -1;
};

#endif // MVBINATTRIBUTESOBJECT_H
