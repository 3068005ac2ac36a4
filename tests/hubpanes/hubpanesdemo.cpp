// Shows the objects-managing dialog over a scratch database holding a project with a 2D line, a
// 3D survey, an SPS set and a window, selects the line, shows its geometry and saves a picture:
// hubpanesdemo <PNG file>
#include "../hubdialogs/demosupport.h"
#include "hubdataset.h"
#include "hubobjectmanager.h"
#include "hubobjectmanagerdialog.h"

#include <ssattributesmanager.h>
#include <velmoraresources.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Adds an object and makes its internalPath() directory, so that files such as P.att can be
// written there afterwards. When the manager creates nothing, the disk is left alone and null is
// returned.
HubObject *create(DBNameSpace::ObjectType type, const QString &name, int parentId)
{
    HubObject *object = HubObjectManager::instance()->createObject(type, name, parentId);
    if (object)
        QDir().mkpath(object->internalPath());
    return object;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initVelmoraResources();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir::current().filePath(QStringLiteral("objects-dialog.png"));
    QTemporaryDir db;
    // Set ahead of the first instance() call, so that the manager is built with the demo's local
    // store.
    HubObjectManager::setImplementationFactory(demoLocalStore);
    HubObjectManager *manager = HubObjectManager::instance(db.path());
    if (!manager->open())
        return 1;

    HubObject *project = create(DBNameSpace::Project, QStringLiteral("North Field"), -1);
    const int projectId = project->objectId();
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    attributes->setFileName(project->internalPath() + QStringLiteral("/P.att"));
    if (!attributes->open())
        return 1;
    attributes->setKeysFormat(SSKeysFormat(
        AttributesFormat { AttributeWord(QStringLiteral("FFID"), 1, QStringLiteral("FFID")) }));

    // The cast is unchecked and relies on Line objects being HubDataset, which gives access to the
    // source and receiver files.
    auto *line = static_cast<HubDataset *>(
        create(DBNameSpace::Line, QStringLiteral("Line 1001"), projectId));
    create(DBNameSpace::Line, QStringLiteral("Line 1002"), projectId);
    create(DBNameSpace::Survey, QStringLiteral("Survey A"), projectId);
    create(DBNameSpace::Sps, QStringLiteral("SPS Final"), projectId);
    create(DBNameSpace::Window, QStringLiteral("First Breaks"), projectId)->setEnabled(false);
    // The dataset is opened before its two files are filled with grids.
    if (!line->open())
        return 1;
    addDemoGrid(line->sourcesFile(), 600.0, 25.0);
    addDemoGrid(line->receiversFile(), 300.0, 0.0);

    HubObjectManagerDialog dialog;
    dialog.setCurrentObject(projectId);
    dialog.setWindowTitle(QStringLiteral("Objects Managing of Project 'North Field'"));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("pTreeWidget"));
    // The line sits below its project in the tree, hence the recursive search; value(0) gives null
    // if nothing matches.
    tree->setCurrentItem(
        tree->findItems(line->name(), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    dialog.show();
    // Both timers fire inside exec() below. This one brings up the second tab, index 1, in the
    // panes visible at that moment and leaves hidden ones as they are.
    QTimer::singleShot(200, &dialog, [&dialog] {
        for (QTabWidget *pane : dialog.findChildren<QTabWidget *>())
            if (pane->isVisible())
                pane->setCurrentIndex(1);
    });
    // Runs 400 ms after the tab switch, leaving time for a repaint before the grab. Here reject()
    // ends exec(), so the demo finishes without a user; out is captured by copy.
    QTimer::singleShot(600, &dialog, [&dialog, out] {
        dialog.grab().save(out);
        dialog.reject();
    });
    dialog.exec();

    // Teardown goes from the inside out: the line is closed while its manager still exists, then
    // the attributes, then both singletons are deleted. The temporary directory goes last, when
    // main returns.
    line->close();
    attributes->close(false);
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    return 0;
}
