/*
 * Keeps a bit mask in step with check boxes: addButton sets a bit, and toggleFilter finds the bit
 * of the box that sent the signal and reports the new mask.
 */
#include "messagemaskmapper.h"

#include <QAbstractButton>

MessageMaskMapper::MessageMaskMapper(QObject *parent)
    : QObject(parent)
    , m_filter(0)
{ }

MessageMaskMapper::~MessageMaskMapper() = default;

void MessageMaskMapper::addButton(QAbstractButton *box, int bit)
{
    if (box) {
        // Checked before connecting, so registering a box emits no filterChanged.
        box->setChecked(true);
        m_buttons.insert(box, bit);
        connect(box, &QAbstractButton::toggled, this, &MessageMaskMapper::toggleFilter);
    }
    m_filter |= bit;
}

int MessageMaskMapper::filter() const
{
    return m_filter;
}

void MessageMaskMapper::toggleFilter(bool on)
{
    // Relies on sender(), so a direct call finds no box and changes nothing.
    const auto it = m_buttons.constFind(sender());
    if (it == m_buttons.constEnd())
        return;
    m_filter |= it.value();
    if (!on)
        m_filter &= ~it.value();
    emit filterChanged(m_filter);
}
