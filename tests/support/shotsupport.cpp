#include "shotsupport.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace TestSupport {

bool grabShot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariableIsSet("VELMORA_SHOTS")
        ? qEnvironmentVariable("VELMORA_SHOTS")
        : QStringLiteral("/tmp");
    widget->show();
    QApplication::processEvents();
    return widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace TestSupport
