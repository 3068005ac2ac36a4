#ifndef HUBCLOSEGUARD_H
#define HUBCLOSEGUARD_H

#include <QList>

class HubObject;

// Closes an object (and, for the current project, the project's two databases and its open
// children) for the life of a scope, without signals, and reopens them at its end.
class HubCloseGuard
{
public:
    explicit HubCloseGuard(HubObject *object);
    ~HubCloseGuard();

    HubCloseGuard(const HubCloseGuard &) = delete;
    HubCloseGuard &operator=(const HubCloseGuard &) = delete;

    // Reopens what was closed, the databases under the file names the record has now.
    void reopen();

private:
    void closeObject(HubObject *object);

    HubObject *m_object;
    bool m_attributesClosed = false;
    bool m_geometryAttributesClosed = false;
    QList<HubObject *> m_closedObjects;
    bool m_reopened = false;
};

#endif // HUBCLOSEGUARD_H
