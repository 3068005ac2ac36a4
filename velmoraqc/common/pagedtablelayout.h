#ifndef PAGEDTABLELAYOUT_H
#define PAGEDTABLELAYOUT_H

class QFrame;
class QScrollBar;
class QTableWidget;
class QWidget;

// The parts of a table read a page at a time: the table holds the rows of one page and has no
// vertical scroll bar of its own; beside it a pager stands for the whole table, over a spacer
// that the owner keeps as high as the table's horizontal scroll bar.
class PagedTableLayout
{
public:
    // Makes the parts as children of FRAME and lays them out in it: a sunken frame without
    // margins, the table read-only with whole rows selected.
    explicit PagedTableLayout(QFrame *frame);

    QTableWidget *table;
    QScrollBar *pager;
    QWidget *spacer;
};

#endif // PAGEDTABLELAYOUT_H
