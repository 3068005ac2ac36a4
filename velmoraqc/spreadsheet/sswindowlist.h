#ifndef SSWINDOWLIST_H
#define SSWINDOWLIST_H

#include <QList>

class AttributeWordParameters;
class QListWidget;

// The checkable window lists of the attribute forms. Items carry the window's id, so a rename
// elsewhere does not lose it, and ids of windows that are only disabled survive a write-back.
class SSWindowList
{
public:
    // The ids of the enabled window objects of the open project, in the object manager's order.
    static QList<int> enabledWindowIds();
    // Gives the record every enabled window where its kind has windows (both ratio lists).
    static void setEnabledWindows(AttributeWordParameters *record);
    // One checkable item per enabled window, checked when its id is among ids.
    static void fill(QListWidget *list, const QList<int> &ids);
    // The checked ids in list order.
    static QList<int> checkedIds(const QListWidget *list);
    // The checked ids, then those of oldIds not listed whose window still exists under the
    // open project (a disabled one), in their old order.
    static QList<int> mergedIds(const QListWidget *list, const QList<int> &oldIds);
};

#endif // SSWINDOWLIST_H
