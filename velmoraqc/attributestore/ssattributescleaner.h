#ifndef SSATTRIBUTESCLEANER_H
#define SSATTRIBUTESCLEANER_H

#include "exeabstractexecutor.h"

#include <QStringList>

struct SSAttributesCleanerPrivate;

// Blanks attribute columns in every record, sets the inspection flags anew and rewrites every
// dataset's attribute file from the database, in file order.
class SSAttributesCleaner : public ExeAbstractExecutor
{
public:
    SSAttributesCleaner();
    ~SSAttributesCleaner() override;

    void setObjectId(int objectId);
    void setAttributeNames(const QStringList &names);

    bool execute(ExeSignalRequester *requester) override;

private:
    SSAttributesCleanerPrivate *d;
};

#endif // SSATTRIBUTESCLEANER_H
