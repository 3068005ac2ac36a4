/*
 * Checks what the main window and the attributes do when objects of the store are removed,
 * switched off, renamed or lost with the server. One test feeds hand-built parameter lists to
 * SSWindowDependencies alone. The others work on a real database: they build projects, datasets or
 * windows, change them mostly through the manager, and look at the resume row, the attribute
 * parameters, the recent projects, the title or the "Open Project" action. Follow-up jobs run from
 * the event loop, so a test lets events run before it judges them.
 */
#include "mainwindowfixture.h"

#include <amplitudesratioparameters.h>
#include <autoprogressdialog.h>
#include <hubobject.h>
#include <hubobjectoperations.h>
#include <mvgeometryattributesmanager.h>
#include <qualitycoefficientparameters.h>
#include <signalnoiseparameters.h>
#include <spectrumparameters.h>
#include <ssattributesmanager.h>
#include <sstable.h>
#include <sswindowdependencies.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

namespace {

SSAttributesManager *attributes()
{
    return SSAttributesManager::instance(QString());
}

// Fills a new word and hands the same pointer back, so that it can be streamed straight into a
// list. The word must also derive from WindowsParameters, as the signal/noise and spectrum ones
// do.
AttributeWordParameters *windowsWord(AttributeWordParameters *word, const QString &name,
                                     const QList<int> &ids)
{
    word->setName(name);
    dynamic_cast<WindowsParameters *>(word)->setWindowIds(ids);
    return word;
}

// The coefficient uses no windows itself. It names the words it is computed from, and so depends
// on their windows indirectly.
AttributeWordParameters *quality(const QString &name, const QString &signalNoise,
                                 const QString &width, const QString &frequency)
{
    auto *word = new QualityCoefficientParameters;
    word->setName(name);
    word->setSignalNoiseName(signalNoise);
    word->setSpectrumWidthName(width);
    word->setDominantFrequencyName(frequency);
    return word;
}

// Gives the window ids of the named word. A ratio is asked for first because it has two lists,
// which come back joined: { 5 } and { 3, 5 } give { 5, 3, 5 }. An unknown name gives an empty
// list, the same as a word without windows.
QList<int> idsOf(const AttributesParameters &parameters, const QString &name)
{
    for (AttributeWordParameters *word : parameters) {
        if (word->name() != name)
            continue;
        if (auto *ratio = dynamic_cast<AmplitudesRatioParameters *>(word))
            return ratio->windowIds1() + ratio->windowIds2();
        return dynamic_cast<WindowsParameters *>(word)->windowIds();
    }
    return {};
}

// A window to remove and the words that lose their values by it, in the order removeWindow reports
// them.
struct DependencyCase
{
    const char *name;
    int windowId;
    QStringList names;
};

TEST(WindowDependencies, Table)
{
    // These two names come from the program's own list, as the technical coefficient is tied to
    // this attribute by name. It is expected in the last case though the parameters hold no word
    // for it.
    const QString zeroTraces =
        AttributesNameSpace::toString(AttributesNameSpace::ZeroTracesAttribute);
    const QString technical =
        AttributesNameSpace::toString(AttributesNameSpace::TechnicalQualityCoefficientAttribute);
    // In the third case window 2 belongs to "Width", which QC1 uses as its spectrum width and QC2
    // as its dominant frequency, so both follow it.
    const DependencyCase cases[] = {
        { "unused window", 99, {} },
        { "signal/noise and its coefficient", 1, { "SN", "QC1" } },
        { "spectrum width, two coefficients", 2, { "Width", "QC1", "QC2" } },
        { "ratio in its second list", 3, { "Ratio" } },
        { "technical noise attribute", 4, { zeroTraces, technical } },
    };
    for (const DependencyCase &row : cases) {
        // Built anew for each case, because removeWindow takes the id out of the words it is
        // given.
        AttributesParameters parameters;
        parameters << windowsWord(new SignalNoiseParameters, "SN", { 1, 5, 1 })
                   << windowsWord(new SpectrumParameters, "Width", { 2 })
                   << windowsWord(new SpectrumParameters, zeroTraces, { 4 })
                   << quality("QC1", "SN", "Width", "x") << quality("QC2", "y", "z", "Width");
        auto *ratio = new AmplitudesRatioParameters;
        ratio->setName("Ratio");
        ratio->setWindowIds1({ 5 });
        ratio->setWindowIds2({ 3, 5 });
        parameters << ratio;
        EXPECT_EQ(SSWindowDependencies::removeWindow(parameters, row.windowId), row.names)
            << row.name;
        // Only the first occurrence of the id goes; other lists stay.
        if (row.windowId == 1) {
            // { 1, 5, 1 } loses its leading 1.
            EXPECT_EQ(idsOf(parameters, "SN"), QList<int>({ 5, 1 }));
        }
        if (row.windowId == 3) {
            // The lists { 5 } and { 3, 5 } become { 5 } and { 5 }, read here one after the other.
            EXPECT_EQ(idsOf(parameters, "Ratio"), QList<int>({ 5, 5 }));
        }
        // The list does not free its words, so the test does.
        qDeleteAll(parameters);
    }
}

// Opens the database and leaves the main window to the tests, as some of them have to store recent
// projects before it is first asked for.
class ObjectChanges : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openDatabase();
    }
};

TEST_F(ObjectChanges, ResumeRowFollowsRemovedDatasets)
{
    const int project = createProject("P");
    const QList<int> ids =
        importDatasets(project,
                       { writeSegy("segy", "a.sgy", 100), writeSegy("segy", "b.sgy", 300),
                         writeSegy("segy", "c.sgy", 200) });
    SSTable *window = SSTable::instance();
    window->openProject(project);
    ASSERT_EQ(attributes()->recordCount(false), 600);
    // The datasets take rows 0 to 99, 100 to 399 and 400 to 599. With 250 stored, removing the
    // first shifts the row by 100 to 150, removing the second, which holds row 250, moves it to
    // that dataset's start at 100, and removing the third changes nothing. A stored 0 stays 0.
    const struct
    {
        int dataset;
        int stored;
        int expected;
    } cases[] = { { 0, 250, 150 }, { 1, 250, 100 }, { 2, 250, 250 }, { 1, 0, 0 } };
    for (const auto &row : cases) {
        attributes()->setFromRowCalculation(row.stored);
        // Calls the slot without removing anything, so the same three datasets serve all cases.
        window->aboutToRemoveObject(ids[row.dataset]);
        EXPECT_EQ(attributes()->fromRowCalculation(), row.expected) << row.dataset;
    }
    // A real removal reaches the slot while the project is open.
    attributes()->setFromRowCalculation(250);
    ASSERT_TRUE(removeObject(manager()->object(ids[0])));
    EXPECT_EQ(attributes()->fromRowCalculation(), 150);
    EXPECT_EQ(attributes()->recordCount(false), 500);
}

// Records the titles and labels of the progress dialogs that were shown.
class ShownDialogs : public QObject
{
public:
    // A filter on the application sees the events of all widgets, so dialogs created deep inside a
    // job are caught without a pointer to them.
    ShownDialogs() { qApp->installEventFilter(this); }
    ~ShownDialogs() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<AutoProgressDialog *>(watched))
                shown.append(dialog->windowTitle() + " | " + dialog->labelText());
        }
        // False passes the event on, so watching does not alter how the dialogs behave.
        return false;
    }
};

TEST_F(ObjectChanges, AWindowGoneOrSwitchedOffBlanksWhatUsedIt)
{
    const int project = createProject("P");
    importDatasets(project, { writeSegy("segy", "a.sgy", 3) });
    // The ids are kept, not the objects, as two of these windows are removed below.
    const int used = manager()->createObject(DBNameSpace::Window, "W1", project)->objectId();
    const int unused = manager()->createObject(DBNameSpace::Window, "W2", project)->objectId();
    const int switched = manager()->createObject(DBNameSpace::Window, "W3", project)->objectId();
    SSTable *window = SSTable::instance();
    window->openProject(project);
    // A copy, so that the manager's own parameters stay as they are until setParameters takes the
    // new list.
    AttributesParameters parameters =
        attributes()->parameters(AttributesNameSpace::GeophysicalFormat).clone();
    // "SN" uses W1 and W3, and "QC" hangs on "SN". W2 is used by neither.
    parameters << windowsWord(new SignalNoiseParameters, "SN", { used, switched })
               << quality("QC", "SN", "", "");
    ASSERT_TRUE(attributes()->setParameters(parameters, AttributesNameSpace::GeophysicalFormat));
    // The signal is overloaded, so the bool version has to be picked by name. The spy starts after
    // the set-up and counts what the removals cause.
    QSignalSpy refreshed(attributes(), qOverload<bool>(&SSAttributesManager::updateContents));
    ShownDialogs dialogs;

    attributes()->setFromRowCalculation(2);
    ASSERT_TRUE(manager()->removeObject(unused));
    // Gives a queued job its chance to run; without this an empty dialog list would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(attributes()->fromRowCalculation(), 2);
    EXPECT_EQ(refreshed.count(), 0);

    ASSERT_TRUE(manager()->removeObject(used));
    // The job runs once the store call has returned.
    EXPECT_TRUE(dialogs.shown.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown,
              QStringList({ "Attributes Cleaning | Attributes cleaning is in progress..." }));
    EXPECT_EQ(idsOf(attributes()->parameters(AttributesNameSpace::GeophysicalFormat), "SN"),
              QList<int>({ switched }));
    // Back from 2 to the first row, unlike after the unused window, which left it alone.
    EXPECT_EQ(attributes()->fromRowCalculation(), 0);
    ASSERT_EQ(refreshed.count(), 1);
    EXPECT_TRUE(refreshed[0][0].toBool());

    // Switched off: blanked and dropped; switched on again: the id stays out.
    manager()->object(switched)->setEnabled(false);
    manager()->updateObject(switched);
    QCoreApplication::processEvents();
    // A second cleaning, since W3 was still in the list of "SN".
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(
        idsOf(attributes()->parameters(AttributesNameSpace::GeophysicalFormat), "SN").isEmpty());
    manager()->object(switched)->setEnabled(true);
    manager()->updateObject(switched);
    QCoreApplication::processEvents();
    // Still two: switching a window on starts no cleaning.
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(
        idsOf(attributes()->parameters(AttributesNameSpace::GeophysicalFormat), "SN").isEmpty());
}

TEST_F(ObjectChanges, ARenamedProjectKeepsItsRecentEntryInPlace)
{
    const int renamed = createProject("P");
    const int open = createProject("R");
    // Stored before the window is asked for, so that it starts with this list. The last entry has
    // the same project name under another folder.
    storeRecent({ recentKey("Gone"), "/other -> P" });
    SSTable *window = SSTable::instance();
    window->openProject(renamed);
    // Opening and closing puts "P" into the list, and opening "R" then goes ahead of it, as the
    // newest entry comes first.
    window->closeProject(renamed);
    window->openProject(open);
    ASSERT_EQ(window->recentProjects(),
              QStringList({ recentKey("R"), recentKey("P"), recentKey("Gone"), "/other -> P" }));

    // Another project's stale entry stays; the renamed one takes the new name at its place.
    manager()->object(renamed)->setName("Q");
    manager()->updateObject(renamed);
    EXPECT_EQ(window->recentProjects(),
              QStringList({ recentKey("R"), recentKey("Q"), recentKey("Gone"), "/other -> P" }));

    // The open project's new name reaches the title.
    manager()->object(open)->setName("S");
    manager()->updateObject(open);
    EXPECT_EQ(window->recentProjects().first(), recentKey("S"));
    EXPECT_EQ(
        window->windowTitle(),
        QString("Project 'S' - Database Path '%1' - Velmora QC").arg(manager()->databasePath()));
}

TEST_F(ObjectChanges, ARemovedProjectLosesItsEntriesOfThisFolderOnly)
{
    const int removed = createProject("P");
    const int open = createProject("R");
    // Two near misses surround the real entry: the same name in another folder, and the same key
    // with one more letter. A match by name or by prefix would drop them too.
    storeRecent({ recentKey("P"), "/other -> P", recentKey("P") + "x" });
    SSTable *window = SSTable::instance();
    window->openProject(open);
    ASSERT_TRUE(manager()->removeObject(removed));
    EXPECT_EQ(window->recentProjects(),
              QStringList({ recentKey("R"), "/other -> P", recentKey("P") + "x" }));
    // The projects' count changed: one project left and it is open.
    EXPECT_FALSE(action("Open Project...")->isEnabled());
}

// Projects made while the window is up count as well when they go.
TEST_F(ObjectChanges, OpenProjectFollowsProjectsMadeAndRemovedWhileTheWindowIsUp)
{
    SSTable *window = SSTable::instance();
    // The action needs a project that is not open already. It is off with none, on with A, still
    // on with A open and B beside it, off when B goes, on when A is closed and off when A goes.
    EXPECT_FALSE(action("Open Project...")->isEnabled());
    const int first = createProject("A");
    EXPECT_TRUE(action("Open Project...")->isEnabled());
    const int second = createProject("B");
    window->openProject(first);
    EXPECT_TRUE(action("Open Project...")->isEnabled());
    ASSERT_TRUE(manager()->removeObject(second));
    EXPECT_FALSE(action("Open Project...")->isEnabled());
    window->closeProject(first);
    EXPECT_TRUE(action("Open Project...")->isEnabled());
    ASSERT_TRUE(manager()->removeObject(first));
    EXPECT_FALSE(action("Open Project...")->isEnabled());
}

TEST_F(ObjectChanges, AServerFailureClosesTheFilesAndEndsWithOne)
{
    const int project = createProject("P");
    const QList<int> ids = importDatasets(project, { writeSegy("segy", "a.sgy", 2) });
    SSTable *window = SSTable::instance();
    window->openProject(project);
    HubObject *dataset = manager()->object(ids[0]);
    // Must be open here, or finding it closed at the end would show nothing.
    ASSERT_TRUE(dataset->isOpen());
    window->show();
    // Runs once exec() has started its loop, as a request to exit made before that would have no
    // effect. The lookup after the kill is what meets the dead server.
    QTimer::singleShot(0, [this] {
        m_server.kill();
        manager()->object(12345);
    });
    EXPECT_EQ(QCoreApplication::exec(), 1);
    // One box although several files are closed on the way out: the closing must not report the
    // same failure again.
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes[0].title, "Error");
    EXPECT_FALSE(attributes()->isOpen());
    EXPECT_FALSE(MVGeometryAttributesManager::instance()->isOpen());
    EXPECT_FALSE(dataset->isOpen());
}

} // namespace
