#ifndef DBUNREADABLEOBJECT_H
#define DBUNREADABLEOBJECT_H

#include "projstore_global.h"

#include <QString>
#include <QUrl>

// An object whose record the store found but could not read: a damaged row, or a type this
// program has no class for. Lists leave such an object out, so that the rest of its project
// still opens; this note, taken from the object's common row, names it to the user and lets it
// be removed by its id.
class PROJSTORE_EXPORT DBUnreadableObject
{
public:
    int objectId = -1;
    int typeId = 0; // may be no type of this program
    QString name;
    int parentId = -1;
    bool enabled = true;
    QString reason;

    // False for the empty note, which names no object.
    bool isValid() const;

    // The items a server reply carries after its result ("unreadable" first), and the note read
    // back from such a reply; the empty note when the reply names no unreadable object.
    void writeToUrl(QString &text) const;
    static DBUnreadableObject fromUrl(const QUrl &url);
};

#endif // DBUNREADABLEOBJECT_H
