#ifndef SSATTRIBUTESTABLEREBUILDER_H
#define SSATTRIBUTESTABLEREBUILDER_H

#include "attributesformat.h"
#include "exeabstractexecutor.h"

#include <QCoreApplication>

// Brings every dataset attribute file of a project, the FileOffset column and the offsets the
// datasets' point files keep into a new record layout. The new files are written aside first;
// only when every one is complete are the offsets rescaled and the files put in place, so a
// failure leaves database, point files and attribute files as they were.
class SSAttributesTableRebuilder : public ExeAbstractExecutor
{
    Q_DECLARE_TR_FUNCTIONS(SSAttributesTableRebuilder)

public:
    SSAttributesTableRebuilder();
    ~SSAttributesTableRebuilder() override;

    void setObjectId(int id);
    // The record layout of the attribute files now and after the change: the keys, then the
    // attribute words.
    void setFormat(const AttributesFormat &format);
    void setNewFormat(const AttributesFormat &format);
    // False, with an error message naming the dataset, when the rebuild could not be made; then
    // nothing has changed.
    bool execute(ExeSignalRequester *requester) override;

private:
    struct Private;
    Private *d;
};

#endif // SSATTRIBUTESTABLEREBUILDER_H
