#ifndef HUBOBJECTTREEWIDGET_H
#define HUBOBJECTTREEWIDGET_H

#include "hubobjecttreeitemdata.h"

#include <QScopedPointer>
#include <QWidget>

struct HubObjectTreeWidgetPrivate;

// A checkable tree of named rows with an optional "Extra" column. Rows are addressed by the ids
// addItem hands out: rising from 0 and never reused, also after clear(). Every new row starts
// checked; checking a row carries down to its descendants and up to its ancestors.
class HubObjectTreeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HubObjectTreeWidget(QWidget *parent = nullptr);
    ~HubObjectTreeWidget() override;

    // Appends a row under the row parentId, or at the top level for a negative parentId (or an
    // id that names no row). The row starts checked whatever the record's check state.
    int addItem(const HubObjectTreeItemData &data, int parentId);
    int addItem(const QString &name, const QIcon &icon, int checkState, const QString &extra,
                bool editable, int parentId);
    // The row with its current state (editable always reads true); an empty record for an id
    // that names no row.
    HubObjectTreeItemData itemData(int id) const;
    void setExtraVisible(bool visible);
    // Removes every row; the numbering of ids goes on.
    void clear();

private:
    QScopedPointer<HubObjectTreeWidgetPrivate> d;
};

#endif // HUBOBJECTTREEWIDGET_H
