/*
 * Checks the text on each change, and when the list is replaced, and emits the verdict even if it
 * is the same as before.
 */
#include "negativelineedit.h"

#include <QValidator>

NegativeLineEdit::NegativeLineEdit(QWidget *parent)
    : NegativeLineEdit(QStringList(), parent)
{ }

NegativeLineEdit::NegativeLineEdit(const QStringList &negative, QWidget *parent)
    : QLineEdit(parent)
    , m_negative(negative)
{
    // Nothing is emitted for the initial empty text; ask isNegated() for the starting state.
    connect(this, &QLineEdit::textChanged, this, &NegativeLineEdit::check);
}

void NegativeLineEdit::setNegative(const QStringList &negative)
{
    m_negative = negative;
    check();
}

QStringList NegativeLineEdit::negative() const
{
    return m_negative;
}

bool NegativeLineEdit::isNegated() const
{
    const QString current = text();
    if (current.isEmpty() || m_negative.contains(current, Qt::CaseSensitive))
        return true;
    if (const QValidator *v = validator()) {
        // validate() may change its arguments, so it gets a copy. Intermediate input counts as
        // refused.
        QString copy = current;
        int pos = 0;
        return v->validate(copy, pos) != QValidator::Acceptable;
    }
    return false;
}

void NegativeLineEdit::check()
{
    emit negated(isNegated());
}
