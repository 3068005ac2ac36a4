// velmoraqc: quality control of seismic field data.
#include "ssstartup.h"

#include <singleinstanceguard.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // A second start of the same user ends at once, touching nothing.
    SingleInstanceGuard guard(QStringLiteral("velmoraqc"));
    if (!guard.tryAcquire())
        return 0;
    return SSStartup::run();
}
