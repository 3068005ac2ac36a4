// Shows the hub dialogs over a scratch database and saves a picture of each:
// hubdialogsdemo <folder for the PNGs> [SEG-Y file for the preview]
#include "demosupport.h"
#include "hubdbpathdialog.h"
#include "hubobjectmanager.h"
#include "hubpointspreview.h"
#include "hubremapsdialog.h"

#include <geopointfile.h>
#include <prompter.h>
#include <velmoraresources.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Answers every prompt at once with a fixed value, so no message box or file chooser halts the run
// waiting for a user.
class DemoPrompter : public Prompter
{
public:
    int choose(QWidget *, QMessageBox::Icon, const QString &, const QString &,
               const QStringList &) override
    {
        return 0;
    }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &,
                                         QMessageBox::StandardButtons) override
    {
        return QMessageBox::Yes;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return file;
    }
    QString existingFolder(QWidget *, const QString &, const QString &) override { return folder; }
    QString file;
    QString folder;
};

// A point file of a regular grid of lines, every point served at every scale.
void writeGrid(GeoPointFile *file, const QString &path, double lineStep, double offset)
{
    file->setFileName(path);
    file->open();
    addDemoGrid(file, lineStep, offset);
}

// exec() blocks until the dialog closes, so the picture is scheduled beforehand. The timer fires
// inside exec()'s own event loop after 300 ms, by when the dialog should be drawn, and reject()
// then lets exec() return.
void snap(QDialog *dialog, const QString &path)
{
    dialog->show();
    QTimer::singleShot(300, dialog, [dialog, path] {
        dialog->grab().save(path);
        dialog->reject();
    });
    dialog->exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initVelmoraResources();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // Declared before the dialogs and point files, so it is destroyed after them: the folder is
    // removed only once the files in it are gone.
    QTemporaryDir db;
    HubObjectManager::setImplementationFactory(demoLocalStore);
    HubObjectManager *manager = HubObjectManager::instance(db.path());
    if (!manager->open())
        return 1;
    DemoPrompter prompter;
    prompter.file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    Prompter::setInstance(&prompter);

    HubRemapsDialog remaps;
    remaps.setWindowTitle(QStringLiteral("Remaps Editor"));
    remaps.loadTemplates(-1);
    // The object names must match those the dialog gives its buttons, as findChild() returns null
    // for a name it does not find.
    remaps.findChild<QAbstractButton *>(QStringLiteral("pToolButtonAddTemplate"))->click();
    remaps.findChild<QAbstractButton *>(QStringLiteral("pToolButtonAddTemplate"))->click();
    if (!prompter.file.isEmpty())
        remaps.findChild<QAbstractButton *>(QStringLiteral("pPushButtonBrowse"))->click();
    snap(&remaps, QDir(out).filePath(QStringLiteral("remapsdialog.png")));

    HubDBPathDialog dbPath(db.path());
    dbPath.setWindowTitle(QStringLiteral("Select Database Path"));
    snap(&dbPath, QDir(out).filePath(QStringLiteral("dbpathdialog.png")));

    GeoPointFile sources;
    GeoPointFile receivers;
    writeGrid(&sources, QDir(db.path()).filePath(QStringLiteral("sou.ptd")), 600.0, 25.0);
    writeGrid(&receivers, QDir(db.path()).filePath(QStringLiteral("rec.ptd")), 300.0, 0.0);
    QTabWidget tabs;
    HubPointsPreview preview(HubPointsPreview::DatasetPreview, &tabs);
    tabs.addTab(preview.page(), QStringLiteral("Geometry"));
    tabs.resize(420, 360);
    tabs.show();
    // Handles the pending show and resize events, so that the page has its real size before the
    // preview is filled.
    QApplication::processEvents();
    preview.refill(&sources, &receivers);
    QApplication::processEvents();
    tabs.grab().save(QDir(out).filePath(QStringLiteral("pointspreview.png")));

    // The prompter is a local of main(), so the pointer to it is cleared before it goes out of
    // scope.
    Prompter::setInstance(nullptr);
    HubObjectManager::deleteInstance();
    return 0;
}
