// velmoraqc: quality control of seismic field data.
#include "ssindexingkeysdialog.h"
#include "ssstartup.h"

#include <singleinstanceguard.h>
#include <sysinfo.h>
#include <threadofitsown.h>

#include <QApplication>
#include <QLoggingCategory>

int main(int argc, char **argv)
{
    SysInfo::keepFreedMemory();
    ThreadNameSpace::setDefaultStackSize();
    // The exchange log of the project-database client is for developers, as a debugger's output
    // would be; QT_LOGGING_RULES="velmoraqc.network.debug=true" shows it.
    QLoggingCategory::setFilterRules(QStringLiteral("velmoraqc.network.debug=false"));
    QApplication application(argc, argv);
    // A second start of the same user ends at once, touching nothing.
    SingleInstanceGuard guard(QStringLiteral("velmoraqc"));
    if (!guard.tryAcquire())
        return 0;
    SSIndexingKeysDialog::installAsTemplatesEditor();
    return SSStartup::run();
}
