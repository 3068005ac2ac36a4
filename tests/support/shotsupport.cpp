/*
 * Saves pictures of widgets as PNG files in a folder that an environment variable can set; the
 * delayed variant waits and then goes through the plain one.
 */
#include "shotsupport.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QPixmap>
#include <QWidget>

namespace TestSupport {

QString shotFolder()
{
    return qEnvironmentVariableIsSet("VELMORA_SHOTS") ? qEnvironmentVariable("VELMORA_SHOTS")
                                                      : QStringLiteral("/tmp");
}

bool grabShot(QWidget *widget, const QString &name)
{
    widget->show();
    QApplication::processEvents();
    return widget->grab().save(shotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool grabPaintedShot(QWidget *widget, const QString &name)
{
    // A running loop, unlike a sleep, lets timers and queued paints proceed during the wait.
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    return grabShot(widget, name);
}

} // namespace TestSupport
