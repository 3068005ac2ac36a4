/*
 * Passes the table's record activations on to the attributes manager while the mode is on, and
 * remembers the scroll position and row for the next time. activate() makes or cuts the two
 * connections and starts or stops a timer. On each tick the timer has the manager activate the
 * first record if none is active yet.
 */
#include "ssselectcurrentattributesmode.h"

#include "ssattributesmanager.h"
#include "ssattributestablewidget.h"

#include <statusbar.h>

#include <QKeySequence>

namespace {

const int autoFirstInterval = 500;

QString keyText(int key)
{
    // Portable text gives the same key names whatever the language of the program.
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

SSAttributesManager *attributesManager()
{
    return SSAttributesManager::instance(QString());
}

} // namespace

SSSelectCurrentAttributesMode::SSSelectCurrentAttributesMode(SSAttributesTableWidget *table,
                                                             StatusBar *statusBar)
    : SSEditMode(table, statusBar)
{ }

SSSelectCurrentAttributesMode::~SSSelectCurrentAttributesMode() = default;

void SSSelectCurrentAttributesMode::activate(bool on)
{
    SSEditMode::activate(on);
    if (!on) {
        disconnect(table(), &SSAttributesTableWidget::seismogramActivated, attributesManager(),
                   &SSAttributesManager::seismogramActivated);
        disconnect(table(), &SSAttributesTableWidget::seismogramActivated, this,
                   &SSSelectCurrentAttributesMode::seismogramActivated);
        if (m_timerId >= 0)
            killTimer(m_timerId);
        m_timerId = -1;
        return;
    }
    statusBar()->showMessage(
        tr("Use left mouse button, %1/%2 cursor or %3/%4 keys to choose a record")
            .arg(keyText(Qt::Key_Up), keyText(Qt::Key_Down), keyText(Qt::Key_PageUp),
                 keyText(Qt::Key_PageDown)));
    // Unique connections keep a repeated activate(true) from delivering each activation twice.
    connect(table(), &SSAttributesTableWidget::seismogramActivated, attributesManager(),
            &SSAttributesManager::seismogramActivated, Qt::UniqueConnection);
    connect(table(), &SSAttributesTableWidget::seismogramActivated, this,
            &SSSelectCurrentAttributesMode::seismogramActivated, Qt::UniqueConnection);
    table()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both values are still -1 if no record has been announced yet.
    table()->setTopRecord(m_topRecord);
    table()->selectRow(m_row, false);
    // A second timer would overwrite the id of the first, which could then no longer be killed.
    if (m_timerId < 0)
        m_timerId = startTimer(autoFirstInterval);
}

void SSSelectCurrentAttributesMode::seismogramActivated()
{
    m_topRecord = table()->topRecord();
    m_row = table()->currentRow();
}

// The timer runs on after a success, so a record is chosen again if hasActivated() turns false
// while the mode is on.
void SSSelectCurrentAttributesMode::timerEvent(QTimerEvent *)
{
    SSAttributesManager *manager = attributesManager();
    if (isActive() && !manager->hasActivated())
        manager->activateFirst();
}
