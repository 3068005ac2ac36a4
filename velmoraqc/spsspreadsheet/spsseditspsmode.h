#ifndef SPSSEDITSPSMODE_H
#define SPSSEDITSPSMODE_H

#include "spsseditmode.h"

// Editing: no sorting and no selection, cells edited on a double click or a key, rows inserted
// and removed in the current tab's table.
class SpsSSEditSpsMode : public SpsSSEditMode
{
    Q_OBJECT

public:
    explicit SpsSSEditSpsMode(SpsSSTable *table);

signals:
    void activated(bool on);

public slots:
    void activate(bool on) override;
    void insertRowBeforeCurrent();
    void insertRowAfterCurrent();
    void removeRow();

private:
    class SpsSSTableWidget *currentWidget() const;
};

#endif // SPSSEDITSPSMODE_H
