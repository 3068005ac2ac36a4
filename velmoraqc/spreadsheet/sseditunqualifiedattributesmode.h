#ifndef SSEDITUNQUALIFIEDATTRIBUTESMODE_H
#define SSEDITUNQUALIFIEDATTRIBUTESMODE_H

#include "sseditmode.h"

// The marking mode (id 1): a click flips the user's defected mark of the clicked record, a
// Shift-click that of every record from the one clicked before, in the table's order.
class SSEditUnqualifiedAttributesMode : public SSEditMode
{
    Q_OBJECT

public:
    SSEditUnqualifiedAttributesMode(SSAttributesTableWidget *table, StatusBar *statusBar);
    ~SSEditUnqualifiedAttributesMode() override;

public slots:
    void activate(bool on) override;
    void projectOpened();
    void currentRowChanged();

private:
    // Sets the mark of the records at positions first to last of the table's order.
    void markRange(int first, int last, bool mark);

    int m_anchor = -1;
};

#endif // SSEDITUNQUALIFIEDATTRIBUTESMODE_H
