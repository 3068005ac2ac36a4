#ifndef MVOBJECTVIEWSTATE_H
#define MVOBJECTVIEWSTATE_H

class QDomElement;

// The part of the map view's settings document that the layers tree keeps: its order and the
// states of its items, inside the "ObjectViewState" element.
class MVObjectViewState
{
public:
    virtual ~MVObjectViewState();

    virtual void writeState(QDomElement &element) = 0;
    virtual void readState(const QDomElement &element) = 0;
};

#endif // MVOBJECTVIEWSTATE_H
