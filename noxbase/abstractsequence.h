#ifndef ABSTRACTSEQUENCE_H
#define ABSTRACTSEQUENCE_H

#include "noxbase_global.h"

#include <QString>

namespace NoxNameSpace {
enum SequenceKind { KeyboardSequence = 1, MouseButtonsSequence = 2 };
}

// One hot key: a keyboard shortcut or a mouse-button combination.
class NOXBASE_EXPORT AbstractSequence
{
public:
    virtual ~AbstractSequence();

    int kind() const { return m_kind; }

    // The hot key is unset.
    virtual bool isEmpty() const = 0;
    // The text written to the hot-key file.
    virtual QString toString() const = 0;
    virtual bool equals(const AbstractSequence *other) const = 0;

protected:
    explicit AbstractSequence(int kind);

private:
    int m_kind;
};

#endif // ABSTRACTSEQUENCE_H
