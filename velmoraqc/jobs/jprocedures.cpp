/*
 * Compares and deep-copies jobs position by position, leaving the kind-specific work to the
 * procedures and their parameters.
 */
#include "jprocedures.h"

#include "jprocedure.h"
#include "jprocedureparameters.h"

JProcedures::JProcedures() = default;

JProcedures::~JProcedures() = default;

bool JProcedures::operator==(const JProcedures &other) const
{
    if (size() != other.size())
        return false;
    for (int i = 0; i < size(); ++i) {
        const JProcedure *left = at(i);
        const JProcedure *right = other.at(i);
        if (left->type() != right->type())
            return false;
        // The types are known to be equal here, so isEqual() gets parameters of its own kind.
        if (left->parameters() && !left->parameters()->isEqual(right->parameters()))
            return false;
    }
    return true;
}

JProcedures JProcedures::clone() const
{
    JProcedures copy;
    copy.reserve(size());
    for (const JProcedure *procedure : *this)
        copy.append(procedure->clone());
    // The caller must delete these clones, as the vector will not.
    return copy;
}
