/*
 * Implements the keyboard hot key by handing each question to the wrapped QKeySequence. In
 * equals() the kind test must precede the static_cast, which is valid only for a KeySequence.
 */
#include "keysequence.h"

KeySequence::KeySequence(const QKeySequence &keys)
    : AbstractSequence(NoxNameSpace::KeyboardSequence)
    , m_keys(keys)
{ }

bool KeySequence::isEmpty() const
{
    return m_keys.isEmpty();
}

QString KeySequence::toString() const
{
    return m_keys.toString();
}

bool KeySequence::equals(const AbstractSequence *other) const
{
    return other && other->kind() == kind()
        && static_cast<const KeySequence *>(other)->m_keys == m_keys;
}
