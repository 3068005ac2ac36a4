#ifndef HUBOBJECTTREEITEMDATA_H
#define HUBOBJECTTREEITEMDATA_H

#include <QIcon>
#include <QString>

// One row of an object tree: its name with icon and check state, and the extra text.
struct HubObjectTreeItemData
{
    QString name;
    QIcon icon;
    int checkState = 0; // a Qt::CheckState
    QString extra;
    bool editable = false;
};

#endif // HUBOBJECTTREEITEMDATA_H
