/*
 * Takes a project through export and import and compares the copy with its source, then covers
 * cancelled runs, refused names, failed writes and archives built by hand. Tests of the first
 * fixture start from the project "P1" and work either through the wizards, whose file choosers are
 * answered by a script, or through HubProjectArchive itself. The crafted cases need no source
 * project: they write a zip, read it as "P2" and check what reached the disk. In the wizards an
 * answer for the chooser must be set before Browse is clicked, and moving to the last page starts
 * the work.
 */
#include "archivefixture.h"

#include <hubexportprojectwizard.h>
#include <hubimportprojectwizard.h>
#include <hubprojectarchive.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {

// Works for a wizard that has a tree view, here the export wizard; with none the lookup gives null
// and the call on it would crash.
QStandardItemModel *treeModel(QWidget *wizard)
{
    return qobject_cast<QStandardItemModel *>(wizard->findChild<QTreeView *>()->model());
}

// Changes the state through the model, as a click would, so groups above the row follow. The name
// must occur exactly once in the tree. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void untick(QWidget *wizard, const QString &name)
{
    QStandardItemModel *model = treeModel(wizard);
    const QList<QStandardItem *> found =
        model->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << qPrintable(name);
    model->setData(found.first()->index(), Qt::Unchecked, Qt::CheckStateRole);
}

// Searches by Qt object name, so renaming the field in the wizard makes this return null.
QLineEdit *lineEdit(QWidget *wizard, const char *name)
{
    return wizard->findChild<QLineEdit *>(QLatin1String(name));
}

// The end of the work shows in the Cancel button, whose text becomes "Finish". The wait keeps
// processing events, so the worker's signals can reach the wizard; after 30 seconds it gives up
// and returns false.
bool waitForFinish(QWizard &wizard)
{
    return QTest::qWaitFor(
        [&] { return wizard.button(QWizard::CancelButton)->text() == QLatin1String("Finish"); },
        30000);
}

} // namespace

class HubProjectArchiveTest : public ArchiveFixture
{
protected:
    // The base class goes first, since buildProject needs the manager and the store it sets up.
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        buildProject();
    }

    // Runs the export wizard over P1 into the file, unticking the rows first.
    void exportProject(const QString &archive, const QStringList &unticked)
    {
        HubExportProjectWizard wizard;
        wizard.setProjectId(project->objectId());
        // The spies are in place before the wizard runs, so the closing of the project at the
        // start of the export is not missed.
        QSignalSpy closed(&wizard, &HubExportProjectWizard::closeProject);
        QSignalSpy opened(&wizard, &HubExportProjectWizard::openProject);
        wizard.show();
        // Set before the click, because Browse asks the chooser at once.
        chooseFile(archive);
        wizard.findChild<QPushButton *>(QStringLiteral("pushButtonBrowse"))->click();
        EXPECT_EQ(lineEdit(&wizard, "pLineEditFileName")->text(),
                  QDir::toNativeSeparators(archive));
        wizard.next();
        ASSERT_EQ(wizard.currentId(), int(HubExportProjectWizard::ObjectsPage));
        for (const QString &name : unticked)
            untick(&wizard, name);
        // Entering this page starts the export; no further call is needed.
        wizard.next();
        ASSERT_EQ(wizard.currentId(), int(HubExportProjectWizard::ExportPage));
        // The Finish button stays hidden during and after the run, as the Cancel button takes over
        // its part.
        EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isVisible());
        ASSERT_TRUE(waitForFinish(wizard));
        EXPECT_TRUE(wizard.succeeded()) << qPrintable(wizard.lastError());
        EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isVisible());
        // The project is closed once for the export and opened once after it; a missing second
        // signal would leave it closed.
        ASSERT_EQ(closed.count(), 1);
        EXPECT_EQ(closed.first(), QVariantList({ project->objectId(), false }));
        ASSERT_EQ(opened.count(), 1);
        EXPECT_EQ(opened.first(), QVariantList({ project->objectId() }));
    }

    // Runs the import wizard; the id of the new project.
    int importProject(const QString &archive, const QString &name, QString *error = nullptr)
    {
        HubImportProjectWizard wizard;
        wizard.show();
        chooseFile(archive);
        wizard.findChild<QPushButton *>(QStringLiteral("pushButtonBrowse"))->click();
        // Comes after Browse, which puts a name proposed from the archive's file name into this
        // field and would overwrite an earlier text.
        lineEdit(&wizard, "pLineEditName")->setText(name);
        wizard.next();
        // EXPECT and not ASSERT here: an ASSERT returns without a value, which a function
        // returning int cannot do.
        EXPECT_EQ(wizard.currentId(), int(HubImportProjectWizard::ImportPage));
        EXPECT_TRUE(waitForFinish(wizard));
        if (error)
            *error = wizard.lastError();
        // Negative when nothing was imported; the error text then tells why.
        return wizard.importedProjectId();
    }
};

TEST_F(HubProjectArchiveTest, RoundTripKeepsObjectsRecordsAndFiles)
{
    const QStringList before = objectNames(QStringLiteral("P1"));
    // The settings body, the surveys S1 and S2, the SPS set and the window.
    ASSERT_EQ(before.size(), 5);
    const QMap<QString, QStringList> rows = attributeRows(QStringLiteral("P1"));
    ASSERT_EQ(rows.keys(), QStringList({ "S1", "S2" }));
    // Guards the comparison at the end: without records it would hold for two empty maps.
    ASSERT_FALSE(rows.value(QStringLiteral("S1")).isEmpty());

    const QString archive = dir.filePath(QStringLiteral("out/p1.arc"));
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    exportProject(archive, { QStringLiteral("W") });
    ASSERT_TRUE(QFile::exists(archive));
    // No partial file may remain beside the finished archive.
    EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".part")));

    QString error;
    const int id = importProject(archive, QStringLiteral("P2"), &error);
    ASSERT_GE(id, 0) << qPrintable(error);
    EXPECT_EQ(manager->object(id)->name(), QStringLiteral("P2"));

    QStringList expected = before;
    // An entry is the type's number, a space and the name; the window was unticked and must be
    // missing from the copy.
    expected.removeAll(QStringLiteral("128 W"));
    EXPECT_EQ(objectNames(QStringLiteral("P2")), expected);
    for (HubObject *original :
         manager->objects(DBNameSpace::AllTypes, project->objectId(), DBNameSpace::AnyState)) {
        if (original->name() == QLatin1String("W"))
            continue;
        // Looked up by type and name, since the copy has an id of its own.
        HubObject *copy = child(QStringLiteral("P2"), original->typeId(), original->name());
        ASSERT_TRUE(copy) << qPrintable(original->name());
        EXPECT_NE(copy->objectId(), original->objectId());
        // The identifying items are left out of both lists, as they have to differ between the two
        // objects.
        EXPECT_EQ(contentItems(copy), contentItems(original)) << qPrintable(original->name());
        EXPECT_EQ(tree(copy->internalPath()), tree(original->internalPath()))
            << qPrintable(original->name());
    }
    // Two empty folders would also compare equal above, so at least one survey is shown to have
    // files.
    EXPECT_FALSE(
        tree(child(QStringLiteral("P2"), DBNameSpace::Survey, QStringLiteral("S1"))->internalPath())
            .isEmpty());

    // The project's own files carry its new name; the attribute records name the new datasets.
    QStringList oldFiles = files(project->internalPath());
    // Replaces only a leading "P1.", so "P1.att" becomes "P2.att" and a "P1" elsewhere in a name
    // stays.
    oldFiles.replaceInStrings(QRegularExpression(QStringLiteral("^P1\\.")), QStringLiteral("P2."));
    EXPECT_EQ(files(manager->object(id)->internalPath()), oldFiles);
    // The rows are keyed by object name and leave out the object id, so they must match although
    // the ids have changed.
    EXPECT_EQ(attributeRows(QStringLiteral("P2")), rows);
    EXPECT_TRUE(openAttributes(QStringLiteral("P2")));
    closeAttributes();
    // The source project is untouched.
    EXPECT_EQ(objectNames(QStringLiteral("P1")), before);
    EXPECT_EQ(attributeRows(QStringLiteral("P1")), rows);
}

TEST_F(HubProjectArchiveTest, UntickedObjectStaysOutAndItsGroupIsPartial)
{
    HubExportProjectWizard wizard;
    wizard.setProjectId(project->objectId());
    chooseFile(dir.filePath(QStringLiteral("part.arc")));
    wizard.show();
    wizard.findChild<QPushButton *>(QStringLiteral("pushButtonBrowse"))->click();
    wizard.next();
    untick(&wizard, QStringLiteral("S2"));
    // Row 0 is the project and its first child the group of surveys. S1 is still ticked and S2 is
    // not, hence partial.
    QStandardItem *group = treeModel(&wizard)->item(0)->child(0);
    EXPECT_EQ(group->text(), manager->typeNames(DBNameSpace::Survey, RussianNameSpace::Nominative));
    EXPECT_EQ(group->checkState(), Qt::PartiallyChecked);
    wizard.next();
    ASSERT_TRUE(waitForFinish(wizard));
    ASSERT_TRUE(wizard.succeeded()) << qPrintable(wizard.lastError());
    // The project, its settings body, then the ticked rows in tree order.
    EXPECT_EQ(archivedNames(chooser.saveFile), QStringList({ "P1", "Settings", "S1", "X", "W" }));
}

TEST_F(HubProjectArchiveTest, ObjectPageIsFilledOnceWithoutBodies)
{
    HubExportProjectWizard wizard;
    wizard.setProjectId(project->objectId());
    lineEdit(&wizard, "pLineEditFileName")->setText(dir.filePath(QStringLiteral("x.arc")));
    wizard.show();
    wizard.next();
    // Going back and forth enters the object page twice; filling it again would show as a second
    // project row or as repeated groups.
    wizard.back();
    wizard.next();
    QStandardItemModel *model = treeModel(&wizard);
    ASSERT_EQ(model->rowCount(), 1);
    QStringList groups;
    // The groups are compared as a whole list, so a group for the settings body would fail the
    // test.
    for (int row = 0; row < model->item(0)->rowCount(); ++row)
        groups << model->item(0)->child(row)->text();
    QStringList expected;
    for (DBNameSpace::ObjectType type :
         { DBNameSpace::Survey, DBNameSpace::Sps, DBNameSpace::Window })
        expected << manager->typeNames(type, RussianNameSpace::Nominative);
    EXPECT_EQ(groups, expected);
    // Leaves from the object page, so no export is started.
    wizard.reject();
}

TEST_F(HubProjectArchiveTest, RejectWhileExportingOpensTheProjectOnce)
{
    HubExportProjectWizard wizard;
    wizard.setProjectId(project->objectId());
    QSignalSpy opened(&wizard, &HubExportProjectWizard::openProject);
    const QString archive = dir.filePath(QStringLiteral("stopped.arc"));
    lineEdit(&wizard, "pLineEditFileName")->setText(archive);
    wizard.show();
    wizard.next();
    // The first step leads to the object page, the second to the export page, where the worker
    // starts; the reject thus arrives during or just after its run.
    wizard.next();
    wizard.reject();
    // The wizard does not wait for the worker: it closes when the worker has stopped.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wizard.isVisible(); }, 30000));
    // Gives a second openProject signal time to arrive, as one still queued would escape the
    // count.
    QTest::qWait(50);
    EXPECT_EQ(opened.count(), 1);
    // Either the whole archive or none: never a piece.
    EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".part")));
}

TEST_F(HubProjectArchiveTest, ImportCancelledWhileRunningClosesOnceItStopped)
{
    const QString archive = dir.filePath(QStringLiteral("all.arc"));
    // Collects the ids in any state, so the archive describes the whole project and the copy can
    // be compared with "P1" below.
    QList<int> ids;
    for (HubObject *object :
         manager->objects(DBNameSpace::AllTypes, project->objectId(), DBNameSpace::AnyState))
        ids << object->objectId();
    HubProjectArchive writer;
    ASSERT_TRUE(writer.write(project->objectId(), ids, archive)) << qPrintable(writer.lastError());

    HubImportProjectWizard wizard;
    wizard.show();
    chooseFile(archive);
    wizard.findChild<QPushButton *>(QStringLiteral("pushButtonBrowse"))->click();
    lineEdit(&wizard, "pLineEditName")->setText(QStringLiteral("P2"));
    wizard.next();
    // Comes straight after the start, so whether the import is still running is a matter of
    // timing; both outcomes are accepted below.
    wizard.reject();
    // The GUI thread went on at once; a wizard still open waits for its worker, which can no
    // longer be cancelled twice.
    if (wizard.isVisible()) {
        EXPECT_FALSE(wizard.button(QWizard::CancelButton)->isEnabled());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.isVisible(); }, 30000));
    // The import either finished before the cancel or left nothing.
    if (wizard.importedProjectId() < 0) {
        EXPECT_EQ(manager->object(DBNameSpace::Project, QStringLiteral("P2"), -1), nullptr);
        EXPECT_FALSE(QFileInfo::exists(databasePath + QStringLiteral("/P2")));
    } else {
        EXPECT_EQ(objectNames(QStringLiteral("P2")), objectNames(QStringLiteral("P1")));
    }
}

TEST_F(HubProjectArchiveTest, ImportProposesTheNameUpToTheFirstDot)
{
    HubImportProjectWizard wizard;
    QLineEdit *name = lineEdit(&wizard, "pLineEditName");
    QLineEdit *fileName = lineEdit(&wizard, "pLineEditFileName");
    EXPECT_TRUE(name->isReadOnly());
    QPushButton *browse = wizard.findChild<QPushButton *>(QStringLiteral("pushButtonBrowse"));

    // An empty file name is what a dismissed chooser returns: both fields stay empty.
    chooseFile(QString());
    browse->click();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(fileName->text().isEmpty());

    chooseFile(dir.filePath(QStringLiteral("in/my.project.v2.arc")));
    browse->click();
    // "my.project.v2.arc" is cut at the first dot and not at the suffix, which gives "my"; the
    // field can be edited only now.
    EXPECT_EQ(name->text(), QStringLiteral("my"));
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_EQ(fileName->text(), QDir::toNativeSeparators(chooser.openFile));
    // The dismissed chooser counts as well. It left no folder to remember, so the second one still
    // starts in the home folder.
    ASSERT_EQ(chooser.shown.size(), 2);
    EXPECT_EQ(chooser.shown.last(),
              QStringList({ "Select Archive File", QDir::homePath(),
                            "Project archive file (*.arc);;All files (*)" }));
    browse->click();
    // The third chooser starts in the folder of the file picked before; the folder "in" was never
    // created, so the path is taken from the name alone.
    EXPECT_EQ(chooser.shown.last().at(1), dir.filePath(QStringLiteral("in")));
}

TEST_F(HubProjectArchiveTest, ImportRefusesNamesThatCannotBeANewProject)
{
    const QString archive = dir.filePath(QStringLiteral("ok.arc"));
    HubProjectArchive writer;
    // An empty id list still gives a valid archive with the project and its settings, so the
    // refusals below can only come from the name.
    ASSERT_TRUE(writer.write(project->objectId(), {}, archive)) << qPrintable(writer.lastError());
    const QString leftover = databasePath + QStringLiteral("/P3");
    // A folder stands where the project "P3" would go, but no such project exists. The import must
    // neither use the folder nor clear it away.
    QDir().mkpath(leftover);
    writeFile(leftover + QStringLiteral("/keep"));
    // In turn: a project that exists, an empty name, a path separator, the parent folder, a
    // trailing space and the occupied folder.
    for (const QString &name :
         { QStringLiteral("P1"), QStringLiteral(""), QStringLiteral("a/b"), QStringLiteral(".."),
           QStringLiteral("P2 "), QStringLiteral("P3") }) {
        // A new reader for each name, so an error text left from the name before cannot satisfy
        // the check.
        HubProjectArchive reader;
        EXPECT_EQ(reader.read(archive, name), -1) << qPrintable(name);
        EXPECT_FALSE(reader.lastError().isEmpty()) << qPrintable(name);
    }
    EXPECT_EQ(objectNames(QStringLiteral("P3")), QStringList());
    EXPECT_TRUE(QFile::exists(leftover + QStringLiteral("/keep")));
}

TEST_F(HubProjectArchiveTest, FailedExportKeepsAnEarlierFile)
{
    const QString archive = dir.filePath(QStringLiteral("old.arc"));
    writeFile(archive, "old");
    HubProjectArchive writer;
    // No project has the id 9999, so the export fails before it may touch the file of that name.
    EXPECT_FALSE(writer.write(9999, {}, archive));
    EXPECT_FALSE(writer.lastError().isEmpty());
    // The folder is missing, and the export must fail without creating it.
    EXPECT_FALSE(writer.write(project->objectId(), {},
                              dir.filePath(QStringLiteral("missing/folder/new.arc"))));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));

    // A written archive replaces it.
    EXPECT_TRUE(writer.write(project->objectId(), {}, archive)) << qPrintable(writer.lastError());
    // With no ids given, the project and its settings body are still described.
    EXPECT_EQ(archivedNames(archive), QStringList({ "P1", "Settings" }));
}

// Archives made by hand: one good, the others trying to write outside the new project's folder
// or otherwise malformed. None of the bad ones may leave a project, a folder or a file behind.
struct CraftedCase
{
    // Serves as the end of the test's name and must be unique, with letters, digits and
    // underscores only.
    const char *name;
    QList<QPair<QString, QByteArray>> entries;
    // Must repeat the names of entries exactly, with the final slash of a folder, or the entry is
    // stored as a plain file.
    QSet<QString> links;
    bool accepted;
};

void PrintTo(const CraftedCase &c, std::ostream *os)
{
    *os << c.name;
}

// Derives from the plain archive fixture and not from the one above, so "P1" is not built for each
// of these cases.
class HubProjectArchiveCrafted : public ArchiveFixture,
                                 public ::testing::WithParamInterface<CraftedCase>
{
};

TEST_P(HubProjectArchiveCrafted, WritesOnlyInsideTheNewProject)
{
    // A copy, since the parameter is const and "@" is replaced in it below.
    CraftedCase c = GetParam();
    // "@" stands for the temporary folder, so that an absolute entry would land in it.
    for (auto &entry : c.entries)
        entry.first.replace(QLatin1Char('@'), dir.path());
    // The same replacement as for the entries; otherwise a link name holding "@" would no longer
    // match its entry.
    QSet<QString> links;
    for (QString link : c.links)
        links << link.replace(QLatin1Char('@'), dir.path());
    const QString archive = dir.filePath(QStringLiteral("crafted.arc"));
    ASSERT_TRUE(writeZip(archive, c.entries, links));
    // The crafted archive is already in this list, so the later comparison finds only what the
    // read added.
    const QStringList filesBefore = allFiles();

    HubProjectArchive reader;
    const int id = reader.read(archive, QStringLiteral("P2"));
    if (c.accepted) {
        ASSERT_GE(id, 0) << qPrintable(reader.lastError());
        HubObject *line = child(QStringLiteral("P2"), DBNameSpace::Line, QStringLiteral("L1"));
        ASSERT_TRUE(line);
        // The exact list shows both that the subfolder was created and that nothing else was
        // written to the line's folder.
        EXPECT_EQ(tree(line->internalPath()).keys(), QStringList({ "a.txt", "sub/b.txt" }));
        return;
    }
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(reader.lastError().isEmpty());
    expectNothingLeft(filesBefore, QStringLiteral("crafted.arc"));
}

namespace {

// The contents default to "evil" because most cases turn on the entry's name alone.
QPair<QString, QByteArray> entry(const char *name, const QByteArray &data = "evil")
{
    return { QString::fromUtf8(name), data };
}

// With no objects given the description holds the line "L1" under key 0, to which the entries
// below files/0/ belong.
QPair<QString, QByteArray> manifestEntry(const QString &objects = QString())
{
    return { QStringLiteral("archive.xml"), ArchiveFixture::manifest(objects) };
}

} // namespace

// An entry must lie below files/0/ for the line or files/project/ for the project, and stay there.
// From files/project/, two ".." already leave the new project's folder. Key 9 belongs to no
// object, so that entry has no folder to go to. A backslash separates folders on Windows only, but
// the entry is refused everywhere. A link is refused because a later entry such as
// files/0/link/evil would be written through it. In "ObjectNameClimbs" the entry's path is in
// order and the object's name, from which a folder could be made, climbs instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, HubProjectArchiveCrafted,
    ::testing::Values(
        CraftedCase { "Good",
                      { manifestEntry(), entry("files/0/a.txt"), entry("files/0/sub/b.txt") },
                      {},
                      true },
        CraftedCase { "AbsoluteEntry", { manifestEntry(), entry("@/evil") }, {}, false },
        CraftedCase {
            "AbsoluteEntryBelowFiles", { manifestEntry(), entry("files/0/@/evil") }, {}, false },
        CraftedCase { "ClimbingFromAnObject",
                      { manifestEntry(), entry("files/0/../../../../../evil") },
                      {},
                      false },
        CraftedCase { "ClimbingFromTheProject",
                      { manifestEntry(), entry("files/project/../../evil") },
                      {},
                      false },
        CraftedCase { "ClimbingAtTheTop", { manifestEntry(), entry("../evil") }, {}, false },
        CraftedCase {
            "Backslashes", { manifestEntry(), entry("files\\0\\..\\..\\evil") }, {}, false },
        CraftedCase { "SymbolicLink",
                      { manifestEntry(), entry("files/0/link", "@"), entry("files/0/link/evil") },
                      { "files/0/link" },
                      false },
        CraftedCase { "LinkedFolderEntry",
                      { manifestEntry(), entry("files/0/dir/", "@") },
                      { "files/0/dir/" },
                      false },
        CraftedCase { "EntryOfNoObject", { manifestEntry(), entry("files/9/evil") }, {}, false },
        CraftedCase { "EntryBesideTheFiles", { manifestEntry(), entry("evil") }, {}, false },
        CraftedCase {
            "ObjectNameClimbs",
            { manifestEntry(QStringLiteral("<object key=\"0\" type=\"4\" name=\"../../evil\"/>")),
              entry("files/0/evil") },
            {},
            false },
        CraftedCase {
            "ProjectInsideTheProject",
            { manifestEntry(QStringLiteral("<object key=\"0\" type=\"1\" name=\"Q\"/>")) },
            {},
            false },
        CraftedCase { "NoDescription", { entry("files/0/evil") }, {}, false },
        CraftedCase {
            "DamagedDescription",
            { { QStringLiteral("archive.xml"), "<projectarchive version=\"1\"><object" } },
            {},
            false },
        // A second entry of one name would overwrite the first.
        CraftedCase { "SameEntryTwice",
                      { manifestEntry(), entry("files/0/evil"), entry("files/0/evil") },
                      {},
                      false }),
    [](const ::testing::TestParamInfo<CraftedCase> &info) { return std::string(info.param.name); });
