/*
 * Keeps one table of modes by number for the whole process: createModes() fills it for a window
 * and mode() reads it. Activation here just sets a flag, which derived modes extend with their own
 * widget changes.
 */
#include "spsseditmode.h"

#include "spsseditspsmode.h"
#include "spssselectcurrentrowmode.h"
#include "spsstable.h"

SpsSSEditMode::SpsSSEditMode(SpsSSTable *table)
    : m_table(table)
{ }

SpsSSEditMode::~SpsSSEditMode() = default;

QMap<int, SpsSSEditMode *> &SpsSSEditMode::registry()
{
    static QMap<int, SpsSSEditMode *> modes;
    return modes;
}

void SpsSSEditMode::registerMode(int id, SpsSSEditMode *mode)
{
    // A mode of an earlier window would act on a window that may be gone.
    delete registry().value(id);
    // Overwrites the pointer deleted above, so that mode() cannot return it.
    registry().insert(id, mode);
}

void SpsSSEditMode::createModes(SpsSSTable *table)
{
    registerMode(0, new SpsSSSelectCurrentRowMode(table));
    registerMode(1, new SpsSSEditSpsMode(table));
    mode(0)->activate(true);
}

SpsSSEditMode *SpsSSEditMode::mode(int id)
{
    return registry().value(id);
}

void SpsSSEditMode::activate(bool on)
{
    m_active = on;
}
