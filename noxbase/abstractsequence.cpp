/*
 * Stores the kind that subclasses compare before casting in equals().
 */
#include "abstractsequence.h"

AbstractSequence::AbstractSequence(int kind)
    : m_kind(kind)
{ }

AbstractSequence::~AbstractSequence() = default;
