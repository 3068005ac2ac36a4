#ifndef DBMANAGERREMOTEIMPLEMENTATION_H
#define DBMANAGERREMOTEIMPLEMENTATION_H

#include "dbmanagerimplementation.h"

#include <QUrl>

// The back end the program uses: every operation is an exchange with the project-database
// server through DBNetworkClient. Only records travel; object files stay in local folders
// under the database path, one tree per login.
class PROJSTORE_EXPORT DBManagerRemoteImplementation : public DBManagerImplementation
{
    Q_OBJECT

public:
    explicit DBManagerRemoteImplementation(DBManager *manager);

    bool open() override;
    bool isOpen() override;
    void close() override;
    DBObject *object(DBNameSpace::ObjectType type, const QString &name, int parentId) override;
    DBObject *object(int id) override;
    QList<DBObject *> objects(int typeMask, int parentId, DBNameSpace::ObjectState state) override;
    DBObject *createObject(DBNameSpace::ObjectType type, const QString &name, int parentId,
                           bool updateParent) override;
    bool removeObject(int id, bool withChildren, bool updateParent) override;
    bool updateObject(int id, bool updateParent) override;
    QString internalPath(DBNameSpace::ObjectType type, const QString &name, int parentId) override;
    using DBManagerImplementation::internalPath;

private:
    // A request of the operation: "query", "login", then the given items.
    static QUrl request(const char *query, const QList<QPair<QString, QString>> &items = {});
    // Sends a request; false (with lastError and failed()) when the client gave up or the
    // reply lacks the echo of the operation, or when the server refused it.
    bool exchange(const QUrl &request, bool autoconnect, QUrl *reply);
    DBObject *readRecord(DBNameSpace::ObjectType type, int id, const QUrl &reply);
    // A refusal that names an unreadable object notes it.
    void noteRefusal(const QUrl &reply);
    void forgetDescendants(int id, int typeId);
};

#endif // DBMANAGERREMOTEIMPLEMENTATION_H
