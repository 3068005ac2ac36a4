#include "pagerepainthold.h"

#include <QWidget>

namespace {

// Longer than a page read takes on a quick file, short enough that a slow read shows as one.
const int patienceMilliseconds = 200;

} // namespace

PageRepaintHold::PageRepaintHold(QWidget *table)
    : m_table(table)
{
    m_patience.setSingleShot(true);
    m_patience.setInterval(patienceMilliseconds);
    m_patience.callOnTimeout([this] { m_table->setUpdatesEnabled(true); });
}

void PageRepaintHold::hold()
{
    if (!m_patience.isActive())
        m_patience.start();
    m_table->setUpdatesEnabled(false);
}

void PageRepaintHold::release()
{
    m_patience.stop();
    m_table->setUpdatesEnabled(true);
}
