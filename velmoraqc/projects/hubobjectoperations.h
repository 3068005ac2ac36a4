#ifndef HUBOBJECTOPERATIONS_H
#define HUBOBJECTOPERATIONS_H

#include <QString>

class DBUnreadableObject;
class HubObject;
class QWidget;

// Renames the object with its folder and files. False when the user cancelled a failed rename,
// when a folder lies outside the login's folder tree or when the store refused the new name; then
// the folder, the files and the record keep their old names.
bool renameObject(HubObject *object, const QString &newName, QWidget *parent);

// Closes and removes the object with everything under it: records, then the folder. False when
// the folder lies outside the login's folder tree (nothing touched), the store refused (files
// untouched) or the folder could not be removed; the reason goes to error.
bool removeObject(HubObject *object, QString *error = nullptr);

// Removes an object whose record cannot be read, by its id: records, then the folder its type,
// name and parent give; false as removeObject.
bool removeUnreadableObject(const DBUnreadableObject &object, QString *error = nullptr);

// Asks, then removes, also an object whose record cannot be read. False for an unknown id or
// when the user did not confirm.
bool removeObjectAsk(int id, QWidget *parent);

#endif // HUBOBJECTOPERATIONS_H
