// Shows the hub dialogs over a scratch database and saves a picture of each:
// hubdialogsdemo <folder for the PNGs> [SEG-Y file for the preview]
#include "hubdbpathdialog.h"
#include "hubobjectmanager.h"
#include "hubremapsdialog.h"

#include <dbmanagerlocalimplementation.h>
#include <prompter.h>
#include <velmoraresources.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

DBManagerImplementation *localStore(DBManager *manager)
{
    auto *store = new DBManagerLocalImplementation(manager);
    store->setDatabaseName(QStringLiteral("demo.sqlite"));
    return store;
}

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
    QTemporaryDir db;
    HubObjectManager::setImplementationFactory(localStore);
    HubObjectManager *manager = HubObjectManager::instance(db.path());
    if (!manager->open())
        return 1;
    DemoPrompter prompter;
    prompter.file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    Prompter::setInstance(&prompter);

    HubRemapsDialog remaps;
    remaps.setWindowTitle(QStringLiteral("Remaps Editor"));
    remaps.loadTemplates(-1);
    remaps.findChild<QAbstractButton *>(QStringLiteral("pToolButtonAddTemplate"))->click();
    remaps.findChild<QAbstractButton *>(QStringLiteral("pToolButtonAddTemplate"))->click();
    if (!prompter.file.isEmpty())
        remaps.findChild<QAbstractButton *>(QStringLiteral("pPushButtonBrowse"))->click();
    snap(&remaps, QDir(out).filePath(QStringLiteral("remapsdialog.png")));

    HubDBPathDialog dbPath(db.path());
    dbPath.setWindowTitle(QStringLiteral("Select Database Path"));
    snap(&dbPath, QDir(out).filePath(QStringLiteral("dbpathdialog.png")));

    Prompter::setInstance(nullptr);
    HubObjectManager::deleteInstance();
    return 0;
}
