/*
 * Builds a table and a separate scroll bar side by side in a frame. Nothing here connects the two:
 * the owner sets the pager's range, follows its movement and fills the table.
 */
#include "pagedtablelayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

PagedTableLayout::PagedTableLayout(QFrame *frame)
    : table(new QTableWidget(frame))
    , pager(new QScrollBar(Qt::Vertical, frame))
    , spacer(new QWidget(frame))
{
    table->setFrameShape(QFrame::NoFrame);
    // Always on, so the height under the rows does not change with the column widths and the
    // spacer below the pager has a steady height to match.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setCornerButtonEnabled(false);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    // With an empty range there is nothing to scroll until the owner sets one.
    pager->setRange(0, 0);
    spacer->setFixedHeight(0);

    auto *pagerLayout = new QVBoxLayout;
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    pagerLayout->setSpacing(0);
    pagerLayout->addWidget(pager);
    pagerLayout->addWidget(spacer);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(table);
    layout->addLayout(pagerLayout);
    frame->setLayout(layout);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}
