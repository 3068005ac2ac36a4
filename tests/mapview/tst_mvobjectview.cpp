/*
 * Checks the layers tree through its own QTreeWidget and tool buttons, with fake map objects and a
 * recording map window behind it. The base fixture builds the project, the tree and then its
 * items, so each case starts from a known order with Grid as the one visible item. Cases act on
 * one side, an item, a button or a map object, and read the result on the other: layers, project
 * records or calls the window recorded. A derived fixture also answers dialogs for the adding
 * cases. Those answers must be set before the action, because the dialogs run inside the call.
 */
#include "hubfixture.h"
#include "mapviewfakes.h"
#include "mvrolefakes.h"

#include <dbbasemap.h>
#include <enternamedialog.h>
#include <guinamespace.h>
#include <mvdialogrunner.h>
#include <mvobjectview.h>
#include <mvobjectviewwindow.h>
#include <mvselectfiledialog.h>
#include <negativelineedit.h>
#include <objectname.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QDomDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace MVFakes;
using namespace MVRoleFakes;

namespace {

// A map window that records the modes the tree switches on.
class TreeWindow : public FakeMapWindow, public MVObjectViewWindow
{
    Q_OBJECT

public:
    // The overrides go straight to public fields, so a case can put the window into a state
    // without a setter call and read afterwards what the tree switched on.
    bool isActivePatternAttributesModeActivated() const override { return patternAttributesMode; }
    bool isBasemapModeActivated() const override { return basemapMode; }
    void setBasemapModeChecked(bool checked) override { basemapMode = checked; }
    void setGeometryAttributesModeChecked(bool checked) override { gridMode = checked; }
    QString basemapPath() const override { return path; }
    void setBasemapPath(const QString &folder) override { path = folder; }
    QRectF viewRect() const override { return view; }
    int basemapBindingMode() const override { return bindingMode; }
    // Every call is logged, even one that sets the mode already in force, so a case can tell a
    // repeated setting from none. Writing bindingMode directly leaves the log untouched.
    void setBasemapBindingMode(int mode) override { bindingModes << mode; bindingMode = mode; }

    bool patternAttributesMode = false;
    bool basemapMode = false;
    bool gridMode = false;
    QString path;
    // The expected rectangles, rows and columns of the adding cases are worked out from this size,
    // so a change here changes their numbers too.
    QRectF view { 0, 0, 1000, 600 };
    int bindingMode = 0;
    QList<int> bindingModes;

signals:
    // The class is defined in a source file, so the moc output has to be included at the end of
    // that same file. Without it these signals have no definition and the program doesn't link.
    void dbSettingsLoaded();
    void dbSettingsSaved();
};

// Two kinds of id meet here: project is the id of a hub record, while grid, pattern,
// patternAttributes and spsPattern are ids of map objects. The parentId() of a map object made by
// add() leads from the second kind back to its record.
class MVObjectViewTest : public HubFixture
{
protected:
    // The order of the calls is the order of the top-level items that the cases expect. The tree
    // has to exist before the first object is made, since its items appear as objects are created
    // and groups appended. Everything but the grid is hidden at the end, which leaves Grid as the
    // only visible item.
    void SetUp() override
    {
        HubFixture::SetUp();
        project = create(DBNameSpace::Project, QStringLiteral("project"))->objectId();
        manager->setCurrentProjectId(project);
        mv = MVObjectManager::create(&window);
        tree = new MVObjectView(mv, &window, &window);
        // The window's start: the grid, the groups and the singletons in their order.
        grid = mv->createObject(MVNameSpace::GridObject, -1)->id();
        // Several kinds go in with one call as a bit mask. The two groups land between Grid and
        // Active Pattern, which the cases for moving up and down rely on.
        tree->appendGroupItems(MVNameSpace::BasemapObject | MVNameSpace::GeometryAttributesObject);
        pattern = mv->createObject(MVNameSpace::ActivePatternObject, -1)->id();
        patternAttributes = mv->createObject(MVNameSpace::ActivePatternAttributesObject, -1)->id();
        spsPattern = mv->createObject(MVNameSpace::SpsActivePatternObject, -1)->id();
        tree->appendGroupItems(MVNameSpace::PointGroupsMask);
        // Groups are hidden by their type, the singletons below by their object id, because a
        // singleton is an item of its own and not a group with children.
        for (int type : { 2, 4, 8, 32, 64, 128, 256, 8192 })
            tree->setGroupItemVisible(MVNameSpace::ObjectType(type), false);
        for (int id : { pattern, patternAttributes, spsPattern })
            tree->setObjectItemVisible(id, false);
    }
    // Also serves the derived fixture, whose dialog runner captures this. The runner is stored
    // outside the fixture, so it is replaced by an empty one before the fixture goes; otherwise a
    // later dialog would call into a destroyed object. The tree is deleted before the base class
    // takes down the hub state set up before it.
    void TearDown() override
    {
        mvSetDialogRunner(MVDialogRunner());
        delete tree;
        HubFixture::TearDown();
    }

    QTreeWidget *widget() const { return tree->findChild<QTreeWidget *>("pTreeWidget"); }
    // Matches the whole text in the first column and, without the recursive flag, only among
    // top-level items, so a basemap named A isn't found here. Gives null when nothing matches;
    // callers use the result unchecked and so must ask for items that SetUp puts in.
    QTreeWidgetItem *top(const QString &text) const
    {
        const QList<QTreeWidgetItem *> found = widget()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Reads each item's own hidden flag, which is valid even though the widget is never shown on
    // screen. The texts come in tree order, so the same list checks both presence and order.
    QStringList topTexts(bool visibleOnly) const
    {
        QStringList texts;
        for (int i = 0; i < widget()->topLevelItemCount(); ++i)
            if (!visibleOnly || !widget()->topLevelItem(i)->isHidden())
                texts << widget()->topLevelItem(i)->text(0);
        return texts;
    }
    // Null when the id is unknown or the object comes from something other than the fake families.
    // Callers dereference it at once, so a wrong id ends in a crash and not in a failed check.
    FakeObject *fake(int id) const { return dynamic_cast<FakeObject *>(mv->object(id)); }
    // A map object of a kind with a project object of that name.
    int add(MVNameSpace::ObjectType type, DBNameSpace::ObjectType recordType, const QString &name)
    {
        // The record comes first because the map object is created for its id. The returned id is
        // that of the map object; for the record use mv->object(id)->parentId().
        const int record = create(recordType, name, project)->objectId();
        return mv->createObject(type, record)->id();
    }
    QToolButton *button(const char *name) const { return tree->findChild<QToolButton *>(name); }

    // As a member it is in place before SetUp creates the first object. Members are destroyed in
    // reverse order, so the window declared below goes before the fakes do.
    FakeFamilies families { false, false };
    int project = -1;
    TreeWindow window;
    MVObjectManager *mv = nullptr;
    MVObjectView *tree = nullptr;
    int grid = -1;
    int pattern = -1;
    int patternAttributes = -1;
    int spsPattern = -1;
};

} // namespace

TEST_F(MVObjectViewTest, DefaultOrderWithOnlyTheGridShown)
{
    EXPECT_EQ(topTexts(false),
              QStringList({ "Grid", "Basemaps", "Geometry Attributes", "Active Pattern",
                            "Active Pattern Attributes", "SPS Active Pattern", "Receivers",
                            "Shots", "CDPs", "Attributes", "SPS Receivers", "SPS Shots" }));
    // Hidden items keep their place in the order, so the full list and the visible list differ
    // only by what is left out.
    EXPECT_EQ(topTexts(true), QStringList({ "Grid" }));
    EXPECT_FALSE(button("pToolButtonAdd")->isEnabled());
    // With nothing selected the object id is -1 and the group type 0.
    EXPECT_EQ(tree->currentObjectId(), -1);
    EXPECT_EQ(tree->currentGroupType(), 0);
    // The first object layer of the tree lies highest.
    EXPECT_EQ(fake(grid)->layer()->zValue(), 2147483646.0);

    // Loading the settings enables adding but shows no group by itself. The Shots group and the
    // active pattern appear only once a shots dataset exists, and saving hides both again although
    // the dataset is still there.
    emit window.dbSettingsLoaded();
    EXPECT_TRUE(button("pToolButtonAdd")->isEnabled());
    EXPECT_EQ(topTexts(true), QStringList({ "Grid" }));
    add(MVNameSpace::DatasetShotsObject, DBNameSpace::Line, "L1");
    EXPECT_TRUE(topTexts(true).contains("Shots"));
    EXPECT_TRUE(topTexts(true).contains("Active Pattern"));
    emit window.dbSettingsSaved();
    EXPECT_EQ(topTexts(true), QStringList({ "Grid" }));
    EXPECT_FALSE(button("pToolButtonAdd")->isEnabled());
}

// Check state and transparency run both ways between a group and its children: a value set on the
// group goes to each child, and the group shows a summary of what its children have.
TEST_F(MVObjectViewTest, GroupCheckStatesAndTransparency)
{
    QTreeWidgetItem *group = top("Basemaps");
    EXPECT_EQ(group->checkState(0), Qt::Checked);
    EXPECT_EQ(group->text(1), QStringLiteral("0"));
    const int a = add(MVNameSpace::BasemapObject, DBNameSpace::Basemap, "A");
    const int b = add(MVNameSpace::BasemapObject, DBNameSpace::Basemap, "B");
    ASSERT_EQ(group->childCount(), 2);
    // One of two children unchecked gives the partly checked state. Checking the group afterwards
    // checks that child again and brings its layer back.
    group->child(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(fake(b)->layer()->isVisible());
    EXPECT_EQ(group->checkState(0), Qt::PartiallyChecked);
    group->setCheckState(0, Qt::Checked);
    EXPECT_EQ(group->child(1)->checkState(0), Qt::Checked);
    EXPECT_TRUE(fake(b)->layer()->isVisible());

    group->child(0)->setText(1, "20");
    group->child(1)->setText(1, "40");
    // Children that differ, here 20 and 40, have no common value to show, so the group shows
    // dashes. The column holds percent of transparency, and the layer gets 1 - 20 / 100 = 0.8 as
    // its opacity.
    EXPECT_EQ(group->text(1), QStringLiteral("---"));
    EXPECT_DOUBLE_EQ(fake(a)->layer()->opacity(), 0.8);
    // Setting 50 on the group overwrites both children, and each layer ends at 1 - 50 / 100 = 0.5.
    group->setText(1, "50");
    EXPECT_EQ(group->child(0)->text(1), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(fake(a)->layer()->opacity(), 0.5);
    EXPECT_DOUBLE_EQ(fake(b)->layer()->opacity(), 0.5);

    // Three children take consecutive values in child order.
    add(MVNameSpace::BasemapObject, DBNameSpace::Basemap, "C");
    const double first = fake(a)->layer()->zValue();
    EXPECT_EQ(fake(b)->layer()->zValue(), first - 1);

    // Hiding the group keeps checks and visibility; the layers just draw nothing.
    tree->setGroupItemVisible(MVNameSpace::BasemapObject, false);
    EXPECT_TRUE(fake(a)->layer()->isVisible());
    EXPECT_EQ(group->child(0)->checkState(0), Qt::Checked);
    // With this flag Qt skips the painting of the item while isVisible() stays true. That is how a
    // hidden group can come back without having to remember which of its children were checked.
    EXPECT_TRUE(fake(a)->layer()->flags() & QGraphicsItem::ItemHasNoContents);
    tree->setGroupItemVisible(MVNameSpace::BasemapObject, true);
    EXPECT_FALSE(fake(a)->layer()->flags() & QGraphicsItem::ItemHasNoContents);
}

// What comes into a group after the user unchecked it (a dataset taken in by the monitor) stays
// hidden with it; into a group partly checked it comes shown.
TEST_F(MVObjectViewTest, ANewObjectOfAnUncheckedGroupStaysHidden)
{
    tree->setGroupItemVisible(MVNameSpace::DatasetShotsObject, true);
    QTreeWidgetItem *group = top("Shots");
    const int first = add(MVNameSpace::DatasetShotsObject, DBNameSpace::Line, "L1");
    group->setCheckState(0, Qt::Unchecked);
    ASSERT_FALSE(fake(first)->layer()->isVisible());

    // The group is fully unchecked at this point, so the new child takes over that state, and the
    // group doesn't turn partly checked because of it.
    const int taken = add(MVNameSpace::DatasetShotsObject, DBNameSpace::Line, "L2");
    EXPECT_FALSE(fake(taken)->layer()->isVisible());
    EXPECT_EQ(group->child(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(group->checkState(0), Qt::Unchecked);

    // Checking one child of two moves the group to partly checked, and from then on a new child
    // starts checked.
    group->child(0)->setCheckState(0, Qt::Checked);
    ASSERT_EQ(group->checkState(0), Qt::PartiallyChecked);
    const int shown = add(MVNameSpace::DatasetShotsObject, DBNameSpace::Line, "L3");
    EXPECT_TRUE(fake(shown)->layer()->isVisible());
    EXPECT_EQ(group->child(2)->checkState(0), Qt::Checked);
}

// The item moves past the nearest visible one, not just the nearest one. A move by a single place
// would only swap it with the hidden Basemaps, and the user would see nothing happen.
TEST_F(MVObjectViewTest, UpSkipsHiddenItems)
{
    // Grid (A), Basemaps hidden (H), Geometry Attributes shown (B).
    tree->setGroupItemVisible(MVNameSpace::GeometryAttributesObject, true);
    QTreeWidgetItem *b = top("Geometry Attributes");
    widget()->setCurrentItem(b);
    EXPECT_TRUE(button("pToolButtonUp")->isEnabled());
    button("pToolButtonUp")->click();
    EXPECT_EQ(topTexts(false).mid(0, 3), QStringList({ "Geometry Attributes", "Grid", "Basemaps" }));
    EXPECT_EQ(widget()->currentItem(), b);
    // No visible item is left above it, so the button goes off. The moved item stays current,
    // which lets the user press the button repeatedly.
    EXPECT_FALSE(button("pToolButtonUp")->isEnabled());
}

TEST_F(MVObjectViewTest, DownSkipsHiddenItems)
{
    tree->setGroupItemVisible(MVNameSpace::GeometryAttributesObject, true);
    QTreeWidgetItem *a = top("Grid");
    widget()->setCurrentItem(a);
    button("pToolButtonDown")->click();
    // Grid lands directly below Geometry Attributes, and the hidden Basemaps stays after Grid. The
    // outcome is the same as moving Geometry Attributes up, so the two buttons undo each other
    // here.
    EXPECT_EQ(topTexts(false).mid(0, 3), QStringList({ "Geometry Attributes", "Grid", "Basemaps" }));
    EXPECT_EQ(widget()->currentItem(), a);
}

TEST_F(MVObjectViewTest, StoredStateMovesListedItemsToTheEnd)
{
    const int a = add(MVNameSpace::BasemapObject, DBNameSpace::Basemap, "A");
    const int b = add(MVNameSpace::BasemapObject, DBNameSpace::Basemap, "B");
    QDomDocument document;
    QDomElement element = document.createElement("ObjectViewState");
    // Entries have the form parentId,objectType and are separated by semicolons. Groups and the
    // grid have no record and are written with -1, and the children of a group follow it directly.
    tree->writeState(element);
    // The first basemap took its group under the data layers.
    EXPECT_TRUE(element.attribute("itemsOrder").startsWith("-1,1;-1,8192;"));
    EXPECT_TRUE(element.attribute("itemsOrder")
                    .endsWith(QStringLiteral("-1,64;%1,64;%2,64")
                                  .arg(mv->object(a)->parentId())
                                  .arg(mv->object(b)->parentId())));

    QDomElement stored = document.createElement("ObjectViewState");
    // The entries are taken in turn, and each known item goes to the end of its own level. A goes
    // behind B inside Basemaps, then Grid goes behind all other top-level items. The empty entry
    // and the unknown pair 9,9 must be passed over without disturbing the rest.
    stored.setAttribute("itemsOrder", QStringLiteral("%1,64;-1,1;;9,9").arg(mv->object(a)->parentId()));
    QDomElement item = document.createElement("Item");
    item.setAttribute("objectType", 64);
    item.setAttribute("parentId", mv->object(a)->parentId());
    // The number is the value of Qt::CheckState, so 0 is Qt::Unchecked.
    item.setAttribute("checkState", 0);
    item.setAttribute("transparency", "30");
    item.setAttribute("expanded", 0);
    stored.appendChild(item);
    tree->readState(stored);
    EXPECT_EQ(topTexts(false).last(), QStringLiteral("Grid"));
    EXPECT_EQ(top("Basemaps")->child(1)->text(0), QStringLiteral("A"));
    EXPECT_EQ(top("Basemaps")->child(1)->text(1), QStringLiteral("30"));
    EXPECT_EQ(top("Basemaps")->child(1)->checkState(0), Qt::Unchecked);
}

// Shows the link between the two items from the other end: the active pattern is of use only with
// shots, so it goes together with the Shots group when the last dataset is removed.
TEST_F(MVObjectViewTest, RemovingTheLastShotsHidesTheActivePattern)
{
    emit window.dbSettingsLoaded();
    const int shots = add(MVNameSpace::DatasetShotsObject, DBNameSpace::Line, "L1");
    EXPECT_FALSE(top("Active Pattern")->isHidden());
    mv->removeObject(shots);
    EXPECT_TRUE(top("Active Pattern")->isHidden());
    EXPECT_TRUE(top("Shots")->isHidden());
}

TEST_F(MVObjectViewTest, SelectionSetsTheBindingMode)
{
    const int basemap = add(MVNameSpace::BasemapObject, DBNameSpace::Basemap, "A");
    const int gridObject = add(MVNameSpace::GeometryAttributesObject, DBNameSpace::BinningGrid, "G");
    // Written to the field and not through the setter, so the log is still empty when the first
    // selection is made.
    window.bindingMode = 2;
    tree->setCurrentObject(basemap);
    // Selecting a basemap applies the mode the window already has, 2, once more. Selecting an
    // object of another kind sets 0, which gives the log 2, 0.
    EXPECT_EQ(window.bindingModes, QList<int>({ 2 }));
    EXPECT_EQ(tree->currentObjectId(), basemap);
    EXPECT_TRUE(button("pToolButtonRemove")->isEnabled());
    tree->setCurrentObject(gridObject);
    EXPECT_EQ(window.bindingModes, QList<int>({ 2, 0 }));
    tree->setCurrentGroupItem(MVNameSpace::BasemapObject);
    EXPECT_EQ(tree->currentGroupType(), MVNameSpace::BasemapObject);
    // A group can be current, but only an object can be removed.
    EXPECT_FALSE(button("pToolButtonRemove")->isEnabled());
}

TEST_F(MVObjectViewTest, OnlyAcceptedNameEditsRename)
{
    const int basemap = add(MVNameSpace::BasemapObject, DBNameSpace::Basemap, "A");
    tree->setCurrentObject(basemap);
    QTreeWidgetItem *item = widget()->currentItem();
    EXPECT_TRUE(item->data(0, EditableRole).toBool());
    // A refused edit writes no text, only the flag.
    item->setData(0, EditAcceptedRole, false);
    // The slot is called by its name at run time, in place of a delegate closing its editor. A
    // renamed slot would still compile here, and the call would do nothing but print a warning.
    QMetaObject::invokeMethod(tree, "delegateObjectNameCloseEditor");
    EXPECT_EQ(manager->object(mv->object(basemap)->parentId())->name(), QStringLiteral("A"));
    EXPECT_EQ(item->text(0), QStringLiteral("A"));
    // Text and flag are set before the slot runs, because the slot reads both from the item. The
    // new name is then looked up in the hub record, not just in the tree.
    item->setText(0, "Renamed");
    item->setData(0, EditAcceptedRole, true);
    QMetaObject::invokeMethod(tree, "delegateObjectNameCloseEditor");
    EXPECT_EQ(manager->object(mv->object(basemap)->parentId())->name(), QStringLiteral("Renamed"));
}

TEST_F(MVObjectViewTest, RemoveAsksAndTakesTheProjectObject)
{
    // An open basemap, as a project holds it: closing it takes its map object.
    HubObject *opened = createWithFolder(DBNameSpace::Basemap, "A", project);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // QImage::save doesn't create directories, so the record has to be made together with its
    // folder first.
    ASSERT_TRUE(picture.save(static_cast<const DBBasemap *>(opened->dbObject())->fileName(), "PNG"));
    manager->openObject(opened->objectId());
    const int record = opened->objectId();
    // The case never creates a map object itself; opening the record has made one, and it is found
    // by its kind and the record's id.
    const int basemap = mv->object(MVNameSpace::BasemapObject, record)->id();
    tree->setCurrentObject(basemap);
    // The answers are used in order, one for each click: No has to leave the record in place, and
    // Yes removes the record, the map object and the tree item together.
    prompter.answers << QMessageBox::No << QMessageBox::Yes;
    button("pToolButtonRemove")->click();
    EXPECT_TRUE(manager->object(record));
    button("pToolButtonRemove")->click();
    EXPECT_FALSE(manager->object(record));
    EXPECT_FALSE(mv->object(basemap));
    EXPECT_EQ(top("Basemaps")->childCount(), 0);
}

namespace {

// The layers tree with the role fakes for the added kinds and its dialogs answered.
class MVObjectViewAddingTest : public MVObjectViewTest
{
protected:
    // Replaces the running of dialogs by ready answers. An empty imageFile or gridName stands for
    // a cancelled dialog, and a dialog of another class is rejected.
    void SetUp() override
    {
        MVObjectViewTest::SetUp();
        emit window.dbSettingsLoaded();
        mvSetDialogRunner([this](QDialog *dialog) {
            ++dialogs;
            if (auto *files = dynamic_cast<MVSelectFileDialog *>(dialog)) {
                if (imageFile.isEmpty())
                    return int(QDialog::Rejected);
                // Has to be set before the click, as the browse button asks the prompter for a
                // file during the click.
                prompter.openFile = imageFile;
                files->findChild<QPushButton *>("pushButtonBrowse")->click();
                return int(QDialog::Accepted);
            }
            auto *names = dynamic_cast<EnterNameDialog *>(dialog);
            if (!names || gridName.isEmpty())
                return int(QDialog::Rejected);
            // The proposed name is kept before it is overwritten, since it is gone from the line
            // edit afterwards.
            proposed = names->lineEdit()->text();
            names->lineEdit()->setText(gridName);
            return int(QDialog::Accepted);
        });
    }

    // The file name without its suffix becomes the name of the basemap record, so cases choose it
    // with care. The picture is filled because a new QImage holds undefined pixels.
    QString image(const QString &name, const QSize &size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString file = dir.filePath(name + ".png");
        picture.save(file);
        return file;
    }
    // Relies on the list ending with the newest object. Null means that there is none or that it
    // isn't the fake kind.
    FakeNewObject *added(MVNameSpace::ObjectType type) const
    {
        const QList<MVObject *> objects = mv->objects(type);
        return objects.isEmpty() ? nullptr : dynamic_cast<FakeNewObject *>(objects.last());
    }

    // Built after the fakes of the base fixture and destroyed before them, as a derived class's
    // members are.
    FakeRoleFamilies roles;
    QString imageFile;
    QString gridName;
    QString proposed;
    int dialogs = 0;
};

} // namespace

// The longer side is limited to 2048 and the other follows in proportion: 4096 x 1024 is halved to
// 2048 x 512. An image within the limit keeps its size, so 400 x 200 isn't enlarged.
TEST_F(MVObjectViewAddingTest, BasemapsAreScaledPlacedStoredAndShownFirst)
{
    const struct
    {
        QSize image;
        QSize stored;
    } cases[] = { { { 4096, 1024 }, { 2048, 512 } },
                  { { 1000, 4096 }, { 500, 2048 } },
                  { { 2048, 2048 }, { 2048, 2048 } },
                  { { 400, 200 }, { 400, 200 } } };
    int n = 0;
    for (const auto &c : cases) {
        imageFile = image(QStringLiteral("map%1").arg(++n), c.image);
        tree->addBasemap();
        FakeNewObject *object = added(MVNameSpace::BasemapObject);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->pixmapSet.size(), c.stored);
        HubObject *record = manager->object(object->parentId());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->name(), QStringLiteral("map%1").arg(n));
        // Reads the picture back from the record's file, so the scaled image must have been
        // written, not only given to the map object.
        EXPECT_EQ(QImage(static_cast<DBBasemap *>(record->dbObject())->fileName()).size(),
                  c.stored);
        // First among the basemaps, current, its mode on.
        EXPECT_EQ(top("Basemaps")->child(0)->text(0), record->name());
        EXPECT_EQ(tree->currentObjectId(), object->id());
        EXPECT_TRUE(window.basemapMode);
    }
    FakeNewObject *last = added(MVNameSpace::BasemapObject);
    // The last image is 400 x 200 in a view of 1000 x 600. It takes half the view's width, 500,
    // and the height 500 * 200 / 400 = 250. Centred on (500, 300) it starts at (500 - 250, 300 -
    // 125) = (250, 175).
    EXPECT_EQ(last->initRect, QRectF(250, 175, 500, 250));
    EXPECT_EQ(last->vertexes, QVector<QPointF>({ { 250, 175 }, { 750, 175 }, { 750, 425 },
                                                 { 250, 425 } }));
    EXPECT_EQ(window.path, dir.path());
    EXPECT_EQ(GuiNameSpace::lastUsedWords().first(), QStringLiteral("map4"));
}

TEST_F(MVObjectViewAddingTest, FailuresLeaveNoObjectRecordOrFile)
{
    // Cancelled: only the default action changes.
    tree->addBinningGrid();
    tree->addBasemap();
    // The button remembers the action used last, even when its dialog was cancelled. The grid is
    // tried first so that the basemap action is a real change.
    EXPECT_EQ(button("pToolButtonAdd")->defaultAction()->objectName(),
              QStringLiteral("pActionAddBasemap"));
    EXPECT_TRUE(mv->objects(MVNameSpace::BasemapObject).isEmpty());

    // Not an image.
    imageFile = dir.filePath("broken.png");
    writeFile(imageFile, "not a picture");
    tree->addBasemap();
    ASSERT_FALSE(prompter.boxes.isEmpty());
    EXPECT_EQ(prompter.boxes.last().text, QStringLiteral("Cannot open image file '%1'")
                                              .arg(QDir::toNativeSeparators(imageFile)));

    // The PNG cannot be written: a folder stands where it goes.
    imageFile = image("blocked", QSize(10, 10));
    const QString folder = manager->internalPath(DBNameSpace::Basemap, "blocked", project);
    blockWithFolder(QDir(folder).filePath("blocked"));
    tree->addBasemap();
    EXPECT_TRUE(prompter.boxes.last().text.startsWith("Cannot save image file"));
    EXPECT_TRUE(mv->objects(MVNameSpace::BasemapObject).isEmpty());
    EXPECT_FALSE(manager->object(DBNameSpace::Basemap, "blocked", project));
    // The folder was there before the call, made by the blocking folder inside it, so its absence
    // shows that the failed adding cleans up the whole folder of the record.
    EXPECT_FALSE(QFileInfo::exists(folder));

    // The store refuses the record.
    store->refuseUpdates = true;
    imageFile = image("refused", QSize(10, 10));
    tree->addBasemap();
    gridName = "Refused grid";
    tree->addBinningGrid();
    // One box each for the broken picture, the blocked file, the refused basemap and the refused
    // grid. The two cancelled dialogs show none.
    EXPECT_EQ(prompter.boxes.size(), 4);
    EXPECT_TRUE(mv->objects(MVNameSpace::BasemapObject | MVNameSpace::GeometryAttributesObject)
                    .isEmpty());
    EXPECT_FALSE(manager->object(DBNameSpace::Basemap, "refused", project));
    EXPECT_FALSE(manager->object(DBNameSpace::BinningGrid, "Refused grid", project));
    EXPECT_FALSE(window.basemapMode || window.gridMode);
    // Null means that no override cursor is left, so each failing path has restored what it set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MVObjectViewAddingTest, BinningGridsTakeTheFirstFreeNameAndTheViewsCells)
{
    // Names 1 and 3 are taken, which leaves a gap. The proposal must fill it with 2 and not go on
    // counting from the highest number.
    create(DBNameSpace::BinningGrid, "Grid 1", project);
    create(DBNameSpace::BinningGrid, "Grid 3", project);
    gridName = "Survey grid";
    tree->addBinningGrid();
    EXPECT_EQ(proposed, QStringLiteral("Grid 2"));
    FakeNewObject *object = added(MVNameSpace::GeometryAttributesObject);
    ASSERT_TRUE(object);
    // The view (0, 0, 1000, 600) shrunk to 0.8 and widened to whole hundreds.
    EXPECT_EQ(object->rows, 12);
    // Shrinking about the centre (500, 300) gives x from 100 to 900 and y from 60 to 540. Widening
    // moves y out to 0 and 600, while x already lies on hundreds. With cells of 50 that is 800 /
    // 50 = 16 columns and 600 / 50 = 12 rows, starting at (100, 0).
    EXPECT_EQ(object->columns, 16);
    EXPECT_EQ(object->cellSize, QSizeF(50, 50));
    EXPECT_EQ(object->bindingPoint, QPointF(100, 0));
    EXPECT_EQ(manager->object(object->parentId())->name(), QStringLiteral("Survey grid"));
    EXPECT_TRUE(window.gridMode);
    EXPECT_EQ(top("Geometry Attributes")->child(0)->text(0), QStringLiteral("Survey grid"));
    EXPECT_EQ(tree->currentObjectId(), object->id());

    // A view too narrow for one cell gives one column as wide as the grid.
    window.view = QRectF(0, 0, 0, 600);
    gridName = "Narrow";
    tree->addBinningGrid();
    // The column count is kept at 1 or more, so the width of a cell, 0 / 1, is a plain 0.
    EXPECT_EQ(added(MVNameSpace::GeometryAttributesObject)->columns, 1);
    EXPECT_EQ(added(MVNameSpace::GeometryAttributesObject)->cellSize.width(), 0.0);
}

#include "tst_mvobjectview.moc"
