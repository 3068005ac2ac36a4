/*
 * Declares the hot key that wraps a QKeySequence. The keys are set at construction and have no
 * setter, so a changed shortcut needs a new object.
 */
#ifndef KEYSEQUENCE_H
#define KEYSEQUENCE_H

#include "abstractsequence.h"

#include <QKeySequence>

// A keyboard hot key.
class NOXBASE_EXPORT KeySequence : public AbstractSequence
{
public:
    explicit KeySequence(const QKeySequence &keys);

    QKeySequence keySequence() const { return m_keys; }

    bool isEmpty() const override;
    QString toString() const override;
    bool equals(const AbstractSequence *other) const override;

private:
    QKeySequence m_keys;
};

#endif // KEYSEQUENCE_H
