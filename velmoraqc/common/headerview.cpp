/*
 * Extends the header's sort indicator with an unsorted state. The slot remembers the last reported
 * order, and a report that follows a descending one clears the indicator.
 */
#include "headerview.h"

namespace {
// Follows Qt's values 0 for ascending and 1 for descending, so one int holds the three states.
const int NoOrder = 2;
}

HeaderView::HeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
    , m_lastOrder(NoOrder)
{
    connect(this, &QHeaderView::sortIndicatorChanged, this, &HeaderView::sortIndicatorChanged);
}

HeaderView::~HeaderView() = default;

int HeaderView::lastOrder() const
{
    return m_lastOrder;
}

void HeaderView::sortIndicatorChanged(int, Qt::SortOrder order)
{
    if (m_lastOrder != Qt::DescendingOrder) {
        m_lastOrder = order;
        return;
    }
    // Clearing reports through this same slot, which leaves the order at ascending.
    m_lastOrder = NoOrder;
    // The order has to be reset before this call: the nested report would otherwise still find
    // descending and take this branch again.
    setSortIndicator(-1, Qt::AscendingOrder);
}
