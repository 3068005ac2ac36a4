#include "pointorder.h"

bool operator<(const QPointF &a, const QPointF &b)
{
    if (a.x() < b.x())
        return true;
    if (b.x() < a.x())
        return false;
    return a.y() < b.y();
}
