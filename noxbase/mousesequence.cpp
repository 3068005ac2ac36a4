/*
 * Turns a mouse event or a text into one integer of button and modifier bits, and that integer
 * back into text. The token table serves both directions, so a name added there is parsed and
 * written alike. Comparison uses the integer alone.
 */
#include "mousesequence.h"

#include <QMouseEvent>
#include <QStringList>

namespace {

struct Token
{
    const char *name; // as written; matched lower-cased
    int bit;
};

// In the order toString() names them.
const Token tokens[] = {
    { "LeftButton", Qt::LeftButton },  { "RightButton", Qt::RightButton },
    { "MidButton", Qt::MiddleButton }, { "Shift", Qt::ShiftModifier },
    { "Ctrl", Qt::ControlModifier },   { "Alt", Qt::AltModifier },
};

// Guards the cast to QMouseEvent in the constructor; a null event counts as None and gives false.
bool isMouseEvent(const QEvent *event)
{
    switch (event ? event->type() : QEvent::None) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace

MouseSequence::MouseSequence(const QEvent *event)
    : AbstractSequence(NoxNameSpace::MouseButtonsSequence)
    , m_value(-1)
{
    if (!isMouseEvent(event))
        return;
    // The button of the event together with those held and the keyboard modifiers.
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    // On a release, buttons() no longer holds the released button, so button() has to add it. A
    // left press with Ctrl gives 1 | 0x04000000 = 0x04000001, which toString() writes as
    // "LeftButton+Ctrl".
    m_value = int(mouse->button()) | int(mouse->buttons()) | int(mouse->modifiers());
}

MouseSequence::MouseSequence(const QString &text)
    : AbstractSequence(NoxNameSpace::MouseButtonsSequence)
    , m_value(0)
{
    bool noKey = false;
    const QStringList pieces = text.toLower().split('+', Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (piece == QLatin1String("nokey"))
            noKey = true;
        for (const Token &token : tokens) {
            if (piece.compare(QLatin1String(token.name), Qt::CaseInsensitive) == 0)
                m_value |= token.bit;
        }
    }
    // Applied after the loop, so the position of "nokey" does not matter: "nokey+shift" and
    // "shift+nokey" both give 0.
    if (noKey)
        m_value = 0;
}

bool MouseSequence::isEmpty() const
{
    // Only -1 is unset; 0, the result of "nokey", is a set value.
    return m_value == -1;
}

QString MouseSequence::toString() const
{
    QStringList names;
    for (const Token &token : tokens) {
        if (m_value & token.bit)
            names << QLatin1String(token.name);
    }
    return names.join('+');
}

bool MouseSequence::equals(const AbstractSequence *other) const
{
    return other && other->kind() == kind()
        && static_cast<const MouseSequence *>(other)->m_value == m_value;
}
