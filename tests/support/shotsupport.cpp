#include "shotsupport.h"

#include <QApplication>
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

} // namespace TestSupport
