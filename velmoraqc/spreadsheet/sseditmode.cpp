/*
 * Holds the edit modes in a static map that does not own them: each mode is its table's child and
 * removes itself when destroyed.
 */
#include "sseditmode.h"

#include "ssattributestablewidget.h"

QMap<int, SSEditMode *> SSEditMode::s_modes;

SSEditMode::SSEditMode(SSAttributesTableWidget *table, StatusBar *statusBar)
    : QObject(table)
    , m_table(table)
    , m_statusBar(statusBar)
{ }

SSEditMode::~SSEditMode()
{
    // A mode destroyed with its table leaves the registry with it.
    for (auto it = s_modes.begin(); it != s_modes.end();) {
        if (it.value() == this)
            it = s_modes.erase(it);
        else
            ++it;
    }
}

SSEditMode *SSEditMode::mode(int id)
{
    return s_modes.value(id, nullptr);
}

void SSEditMode::registerMode(int id, SSEditMode *mode)
{
    // A mode already under the id is replaced, not deleted.
    s_modes.insert(id, mode);
}

void SSEditMode::activate(bool on)
{
    m_active = on;
}
