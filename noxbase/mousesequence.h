#ifndef MOUSESEQUENCE_H
#define MOUSESEQUENCE_H

#include "abstractsequence.h"

class QEvent;

// A mouse hot key: the buttons (1 left, 2 right, 4 middle) OR-ed with the keyboard
// modifier bits of Qt, or -1 when unset.
class NOXBASE_EXPORT MouseSequence : public AbstractSequence
{
public:
    // The buttons and modifiers of a mouse press, release, double click or move;
    // unset for any other event.
    explicit MouseSequence(const QEvent *event);
    // Tokens joined by "+", in any letter case: leftbutton, rightbutton, midbutton, shift,
    // ctrl, alt; "nokey" clears them all. Other tokens are ignored.
    explicit MouseSequence(const QString &text);

    int value() const { return m_value; }

    bool isEmpty() const override;
    QString toString() const override;
    bool equals(const AbstractSequence *other) const override;

private:
    int m_value;
};

#endif // MOUSESEQUENCE_H
