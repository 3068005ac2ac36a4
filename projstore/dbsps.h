#ifndef DBSPS_H
#define DBSPS_H

#include "dbobject.h"

// A set of three SPS geometry files; nothing is stored beyond the base record.
class PROJSTORE_EXPORT DBSps : public DBObject
{
public:
    DBNameSpace::ObjectType type() const override;

    // Receiver, source and cross-reference files.
    QString rFileName() const;
    QString sFileName() const;
    QString xFileName() const;

protected:
    DBSps(DBManager *manager, int objectId);

private:
    friend class DBManagerImplementation;

    QString spsFileName(const QString &suffix) const;
};

#endif // DBSPS_H
