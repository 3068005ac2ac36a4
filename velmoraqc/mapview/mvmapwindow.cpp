#include "mvmapwindow.h"

#include <QObject>

MVMapWindow::~MVMapWindow() = default;

bool MVMapWindow::isBasemapModeActivated() const
{
    return false;
}

bool MVMapWindow::isGeometryAttributesModeActivated() const
{
    return false;
}

bool MVMapWindow::isActivePatternAttributesModeActivated() const
{
    return false;
}

QString MVMapWindow::basemapPath() const
{
    return QString();
}

void MVMapWindow::setBasemapPath(const QString &) { }

MVMapWindow *MVMapWindow::ofParent(const QObject *object)
{
    return object ? dynamic_cast<MVMapWindow *>(object->parent()) : nullptr;
}
