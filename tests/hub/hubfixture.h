#ifndef HUBFIXTURE_H
#define HUBFIXTURE_H

#include <dbmanagerlocalimplementation.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <prompter.h>

#include <QMap>
#include <QQueue>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

// A local back end that can refuse writes and put a login folder into object paths, the way the
// server back end does.
class TestImplementation : public DBManagerLocalImplementation
{
public:
    using DBManagerLocalImplementation::DBManagerLocalImplementation;
    using DBManagerLocalImplementation::object;

    DBObject *object(int id) override;
    bool updateObject(int id, bool updateParent) override;
    bool removeObject(int id, bool withChildren, bool updateParent) override;
    QString internalPath(DBNameSpace::ObjectType type, const QString &name, int parentId) override;

    bool refuseUpdates = false;
    bool refuseRemovals = false;
    QString login;
    // Object name to the folder a misbehaving server would give it.
    QMap<QString, QString> forcedPaths;
    // Runs before each lookup by id: a test replays there what another thread does between two
    // of the manager's reads.
    std::function<void(int id)> beforeLookup;
};

// Answers message boxes from a script and records what was asked.
class ScriptedPrompter : public Prompter
{
public:
    struct Box
    {
        QString title;
        QString text;
        QStringList buttons;
    };

    int choose(QWidget *, QMessageBox::Icon, const QString &title, const QString &text,
               const QStringList &buttons) override;
    QMessageBox::StandardButton question(QWidget *, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons) override;
    QString existingFolder(QWidget *, const QString &, const QString &) override;
    // File choosers: each is recorded and answered from the script.
    QString openFileName(QWidget *, const QString &caption, const QString &folder,
                         const QString &filter) override;
    QStringList openFileNames(QWidget *, const QString &caption, const QString &folder,
                              const QString &filter) override;
    QString saveFileName(QWidget *, const QString &caption, const QString &folder,
                         const QString &filter) override;

    // Runs before each choice is answered (to mend the fault the box is about, say).
    std::function<void()> onChoose;
    QList<int> choices;
    QList<QMessageBox::StandardButton> answers;
    QList<Box> boxes;
    QString openFile;
    QStringList openFiles;
    QString saveFile;
    // Caption, folder and filter of each file chooser shown.
    QList<QStringList> shown;
};

// A fresh object manager over a local database in a temporary folder "db"; the geometry-
// attributes store and a scripted prompter are installed too.
class HubFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    HubObject *create(DBNameSpace::ObjectType type, const QString &name, int parentId = -1);
    // The object with its folder made.
    HubObject *createWithFolder(DBNameSpace::ObjectType type, const QString &name,
                                int parentId = -1);
    static void writeFile(const QString &path, const QByteArray &contents = QByteArray("x"));
    // A file that the geo library refuses to open.
    static void writeForeignFile(const QString &path);
    // Makes the path unopenable as a file by putting a folder there.
    static void blockWithFolder(const QString &path);
    // The plain files of the folder, sorted.
    static QStringList files(const QString &folder);
    // Runs a statement on the store's database file behind its back, then clears the manager
    // (records and wrappers), so that the next look-ups read the file again.
    void execBehindTheStore(const QString &statement);

    QTemporaryDir dir;
    QString databasePath;
    HubObjectManager *manager = nullptr;
    TestImplementation *store = nullptr;
    ScriptedPrompter prompter;
};

#endif // HUBFIXTURE_H
