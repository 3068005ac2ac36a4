#ifndef PAGEREPAINTHOLD_H
#define PAGEREPAINTHOLD_H

#include <QTimer>

class QWidget;

// Keeps a paged table painted as it stands while its next page is read, so that a page costs
// one paint once its rows have come and the table is enabled again, instead of one for the new
// record numbers over the old rows, one for the disabled look and one for the rows. A read that
// takes longer than a moment lets the table show that it waits.
class PageRepaintHold
{
public:
    // TABLE outlives the hold.
    explicit PageRepaintHold(QWidget *table);

    // A page was asked for: the table's repaints wait, for a moment at most from the first ask
    // of a succession.
    void hold();
    // The last page asked for is in and the table enabled: the table repaints once.
    void release();

private:
    QWidget *m_table;
    QTimer m_patience;
};

#endif // PAGEREPAINTHOLD_H
