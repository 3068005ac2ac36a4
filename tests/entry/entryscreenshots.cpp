// Starts the program's start-up against a server of its own and saves the sign-in dialog and the
// main window with a project open as PNG files into the folder given as the only argument. Run
// it under xvfb-run, with a window manager for the title bars.
#include "dbserverfixture.h"
#include "entryfixture.h"

#include <datasetnamespace.h>
#include <dbnetworkclient.h>
#include <dbproject.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <signindialog.h>
#include <ssattributesmanager.h>
#include <ssstartup.h>
#include <sstable.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// The whole screen, so that window decorations and placement show as a user sees them.
void grabScreen(const QString &file)
{
    QApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}

// A project with its attributes database, opened in the window.
void openProject(SSTable *window)
{
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *project = manager->createObject(DBNameSpace::Project, QStringLiteral("North"), -1);
    QDir().mkpath(project->internalPath());
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    SSAttributesManager::writeKeysFormat(
        static_cast<const DBProject *>(project->dbObject())->attributesFileName(), keys);
    window->setGeometry(150, 150, 640, 420);
    window->openProject(project->objectId());
    window->updateTitle();
    std::printf("title: %s\n", qPrintable(window->windowTitle()));
}

void dropProjectMenu(SSTable *window)
{
    QMenu *menu = window->menuBar()->actions().first()->menu();
    menu->popup(window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: entryscreenshots FOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(folder);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    EntryEnvironment environment;
    DBServerFixture server;
    if (!server.start()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.error()));
        return 1;
    }
    DBNetworkClient::instance()->setServer(QStringLiteral("127.0.0.1"), server.port());

    QTimer timer;
    bool signedIn = false;
    bool shown = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<SignInDialog *>(QApplication::activeModalWidget());
        if (dialog && !signedIn && dialog->isVisible()) {
            signedIn = true;
            dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditLogin"))
                ->setText(QLatin1String(DBServerFixture::login));
            dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditPassword"))
                ->setText(QLatin1String(DBServerFixture::password));
            dialog->findChild<QCheckBox *>(QStringLiteral("pCheckBoxSaveLogin"))->setChecked(true);
            QTimer::singleShot(500, dialog, [dialog] {
                grabScreen(QStringLiteral("signin.png"));
                dialog->grab().save(QStringLiteral("signin-dialog.png"));
                dialog->findChild<QPushButton *>(QStringLiteral("pPushButtonSignIn"))->click();
            });
        } else if (SSTable::exists() && SSTable::instance()->isVisible() && !shown) {
            shown = true;
            openProject(SSTable::instance());
            QTimer::singleShot(1000, [] {
                grabScreen(QStringLiteral("mainwindow.png"));
                SSTable::instance()->grab().save(QStringLiteral("mainwindow-window.png"));
                dropProjectMenu(SSTable::instance());
                QTimer::singleShot(500, [] {
                    grabScreen(QStringLiteral("mainwindow-menu.png"));
                    QApplication::activePopupWidget()->close();
                    SSTable::instance()->close();
                });
            });
        }
    });
    QDir::setCurrent(folder);
    timer.start(50);
    return SSStartup::run();
}
