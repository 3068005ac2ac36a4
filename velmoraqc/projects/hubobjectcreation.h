#ifndef HUBOBJECTCREATION_H
#define HUBOBJECTCREATION_H

#include <QVector>

class HubObject;
class QWidget;

// Imports objects of the type from outside files under the parent: datasets (4, 8) through the
// SEG-Y import dialog, an SPS set (16) through the SPS import wizard. Opens and returns what the
// import created, in import order; empty for any other type or an unknown parent.
QVector<HubObject *> addObjects(int type, int parentId, QWidget *parent);

// Creates an object from a name the user enters: a project (parent -1) through the project
// creation dialog, any other type under an existing parent. Null when cancelled, when the parent
// does not exist or when the store refused. The new object is not opened.
HubObject *createNewObject(int type, int parentId, QWidget *parent);

#endif // HUBOBJECTCREATION_H
