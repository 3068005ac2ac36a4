#ifndef SSRECORDOBJECTS_H
#define SSRECORDOBJECTS_H

#include <QHash>
#include <QPair>
#include <QString>

class HubObject;

// The datasets of attribute records, found by the record's object name and type under one
// project and looked up once per pair; null for a record whose dataset is gone.
class SSRecordObjects
{
public:
    explicit SSRecordObjects(int projectId);

    HubObject *object(const QString &name, int type);

private:
    int m_projectId;
    QHash<QPair<QString, int>, HubObject *> m_objects;
};

#endif // SSRECORDOBJECTS_H
