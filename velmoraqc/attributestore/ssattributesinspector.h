#ifndef SSATTRIBUTESINSPECTOR_H
#define SSATTRIBUTESINSPECTOR_H

#include "attributesdata.h"
#include "attributesparameters.h"
#include "exeabstractexecutor.h"

struct SSAttributesInspectorPrivate;

// Sets the inspection flag of every record anew against the current limits, in one transaction.
class SSAttributesInspector : public ExeAbstractExecutor
{
public:
    SSAttributesInspector();
    ~SSAttributesInspector() override;

    // Whether a value breaks its limits (blank values never do); the first such attribute's
    // name goes into name when given.
    static bool isUnqualified(const AttributesData &data, const AttributesParameters &parameters,
                              QString *name);

    void setObjectId(int objectId);
    void setFormat(const AttributesFormat &format);
    void setParameters(const AttributesParameters &parameters);

    bool execute(ExeSignalRequester *requester) override;

private:
    SSAttributesInspectorPrivate *d;
};

#endif // SSATTRIBUTESINSPECTOR_H
