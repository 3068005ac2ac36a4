#ifndef MAINWINDOWFIXTURE_H
#define MAINWINDOWFIXTURE_H

#include "dbserverfixture.h"
#include "entryfixture.h"

#include <hubobjectmanager.h>

#include <QStringList>
#include <gtest/gtest.h>

class QAction;
class QMenu;

// A signed-in client, an object manager on a temporary database folder and, on demand, the
// main window; all taken down after the test.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static HubObjectManager *manager() { return HubObjectManager::instance(QString()); }
    // A folder under the test's temporary folder, made on first use.
    QString folder(const QString &name) const;
    static QAction *action(const QString &text);
    static QMenu *menu(const QString &title);

    // Opens the project database in the folder (made when missing).
    void openDatabase(const QString &name = QStringLiteral("db"));
    // A project with its attributes database (one record per shot) and geometry-attributes
    // database, as the creation dialog leaves them; its id.
    int createProject(const QString &name);
    // Imports one 3D survey (or object of another dataset type) per file into the project,
    // named after the files without suffix; the ids in order.
    QList<int> importDatasets(int projectId, const QStringList &segyFiles,
                              DBNameSpace::ObjectType type = DBNameSpace::Survey);
    // The same import into the project the window has open, as the real-time monitor imports:
    // the attributes store stays open and the datasets stay as the import leaves them.
    QList<int> importIntoOpenProject(int projectId, const QStringList &segyFiles,
                                     DBNameSpace::ObjectType type = DBNameSpace::Survey);
    // A SEG-Y file of that many shots of two channels under the folder.
    QString writeSegy(const QString &folderName, const QString &fileName, int shots) const;

    // The recent-projects entry of the project in the open database folder.
    static QString recentKey(const QString &name);
    // The recent projects as the settings file holds them.
    static void storeRecent(const QStringList &entries);
    static QStringList storedRecent();

    EntryEnvironment m_environment;
    DBServerFixture m_server;
};

#endif // MAINWINDOWFIXTURE_H
