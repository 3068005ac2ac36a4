/*
 * Reaches the window interface from a QObject parent by dynamic_cast, as the interface itself is
 * no QObject.
 */
#include "mvmapwindow.h"

#include <QObject>

MVMapWindow::~MVMapWindow() = default;

MVMapWindow *MVMapWindow::ofParent(const QObject *object)
{
    return object ? dynamic_cast<MVMapWindow *>(object->parent()) : nullptr;
}
