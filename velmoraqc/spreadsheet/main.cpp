// velmoraqc: quality control of seismic field data.
#include "ssindexingkeysdialog.h"
#include "ssstartup.h"

#include <singleinstanceguard.h>
#include <threadofitsown.h>

#include <QApplication>
#include <QLoggingCategory>

#include <malloc.h>

// Seismograms are read trace by trace into fresh buffers, one gather after another. Keeping
// freed heap memory instead of handing it back after each gather spares the page faults of
// touching it again, which otherwise cost about 40 % of a warm read.
static void keepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    mallopt(M_TOP_PAD, 256 * 1024 * 1024);
}

int main(int argc, char **argv)
{
    keepFreedMemory();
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
