#ifndef FORMHELPERS_H
#define FORMHELPERS_H

#include <QString>

class QTableWidget;

// Small steps of forms built in code.
namespace FormHelpers {

// The object with its object name set, so that forms keep the names code and tests look up.
template<typename Object> Object *named(Object *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// Exchanges the cells of two rows whole (text, decoration, every role).
void swapTableRows(QTableWidget *table, int row, int other);

} // namespace FormHelpers

#endif // FORMHELPERS_H
