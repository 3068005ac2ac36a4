#ifndef MVSPSACTIVEPATTERNOBJECT_H
#define MVSPSACTIVEPATTERNOBJECT_H

#include "mvobject.h"
#include "mvspspatternset.h"

class MVSpsActivePatternLayer;
class MVSpsActivePatternSettings;

// The map's one SPS active pattern: the shot the SPS spreadsheet's relation table points at,
// with its receivers. It stands for no project object; it remembers the SPS set it shows.
class MVSpsActivePatternObject : public MVObject, public MVSpsPatternSet
{
public:
    MVSpsActivePatternObject(int id, int parentId);
    ~MVSpsActivePatternObject() override;

    MVNameSpace::ObjectType type() const override;
    bool hasData() const override { return true; }

    MVSpsActivePatternSettings *patternSettings() const;
    MVSpsActivePatternLayer *patternLayer() const;
    // The SPS set whose pattern is shown; -1 for none.
    int spsObjectId() const override { return m_spsObjectId; }
    void setSpsObjectId(int id) { m_spsObjectId = id; }

private:
    int m_spsObjectId = -1;
};

#endif // MVSPSACTIVEPATTERNOBJECT_H
