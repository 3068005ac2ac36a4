/*
 * Checks the panes that show one object each, without the dialog around them: which controller
 * serves a type, when a pane is reused, and what its text, point layers and picture hold. Most
 * tests create an object, call show() and inspect the tab widget that is then current in the
 * stack. Controllers are children of the stack and keep their pane from one call to the next, so
 * the tests of reuse depend on the order in which objects are shown.
 */
#include "panesfixture.h"

#include <dbobject.h>
#include <hubbasemap.h>
#include <hubbasemapwidgetcontroller.h>
#include <hubbinninggridwidgetcontroller.h>
#include <hubdataset.h>
#include <hubdatasetwidgetcontroller.h>
#include <hubobjectwidgetcontroller.h>
#include <hubpointslayer.h>
#include <hubprojectwidgetcontroller.h>
#include <hubsps.h>
#include <hubspswidgetcontroller.h>
#include <hubwindowwidgetcontroller.h>

#include <dbbasemap.h>
#include <ssattributesmanager.h>

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>

#include <memory>

namespace {

class ObjectPanes : public PanesFixture
{
protected:
    void TearDown() override
    {
        // The panes go before the wrappers whose files they show.
        stack.reset();
        PanesFixture::TearDown();
    }

    QTabWidget *show(int type, int id)
    {
        // Expects success, so this helper is only for types that have a pane; the others call
        // showObject directly.
        EXPECT_TRUE(HubObjectWidgetController::showObject(type, id, stack.get()));
        return currentPane(stack.get());
    }

    QTabWidget *show(HubObject *object) { return show(object->typeId(), object->objectId()); }

    template<class Controller> QList<Controller *> controllers() const
    {
        // Controllers are made as direct children of the stack, so the search needn't go into the
        // pages.
        return stack->findChildren<Controller *>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Each test has its own stack, so no controller or pane is carried over from another test.
    std::unique_ptr<QStackedWidget> stack = std::make_unique<QStackedWidget>();
};

// One type and the class expected for it. The values without a class must give a null controller
// and not a general one.
struct ControllerCase
{
    int type;
    const char *className; // null: no pane
};

TEST_F(ObjectPanes, OneControllerClassPerTypeWithAPane)
{
    const ControllerCase cases[] = {
        { DBNameSpace::Project, "HubProjectWidgetController" },
        { DBNameSpace::Body, nullptr },
        { DBNameSpace::Line, "HubDatasetWidgetController" },
        { DBNameSpace::Survey, "HubDatasetWidgetController" },
        { DBNameSpace::Sps, "HubSpsWidgetController" },
        { DBNameSpace::Basemap, "HubBasemapWidgetController" },
        { DBNameSpace::BinningGrid, "HubBinningGridWidgetController" },
        { DBNameSpace::Window, "HubWindowWidgetController" },
        { 0, nullptr },
        { 3, nullptr },
        { 256, nullptr },
        { -1, nullptr },
    };
    QObject parent;
    for (const ControllerCase &c : cases) {
        SCOPED_TRACE(c.type);
        // Deleting the controller at the end of each round also takes it out of the parent's
        // children, so the parent doesn't delete it a second time.
        std::unique_ptr<HubObjectWidgetController> controller(
            HubObjectWidgetController::createController(c.type, &parent));
        if (!c.className) {
            EXPECT_EQ(controller, nullptr);
            continue;
        }
        ASSERT_NE(controller, nullptr);
        EXPECT_STREQ(controller->metaObject()->className(), c.className);
        EXPECT_EQ(controller->parent(), &parent);
    }
}

TEST_F(ObjectPanes, TypesWithoutPaneLeaveTheStackAlone)
{
    // The id belongs to a real object, so the refusal comes from the type and not from a missing
    // object.
    HubObject *body = child(DBNameSpace::Body, QStringLiteral("B"));
    QWidget *empty = new QWidget;
    stack->addWidget(empty);
    // A controller would become a child of the stack, so comparing the children also finds one
    // that was made but added no page.
    const QObjectList children = stack->children();
    for (int type : { int(DBNameSpace::Body), 0, 256 }) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(HubObjectWidgetController::showObject(type, body->objectId(), stack.get()));
        EXPECT_EQ(stack->count(), 1);
        EXPECT_EQ(stack->currentWidget(), empty);
        EXPECT_EQ(stack->children(), children) << "no controller made";
    }
}

TEST_F(ObjectPanes, LinesShareAControllerAndSurveysHaveTheirOwn)
{
    HubObject *line1 = child(DBNameSpace::Line, QStringLiteral("L1"));
    HubObject *line2 = child(DBNameSpace::Line, QStringLiteral("L2"));
    HubObject *survey = child(DBNameSpace::Survey, QStringLiteral("S1"));

    QTabWidget *linePane = show(line1);
    // The second line replaces the content of the first in the same pane, so a stack holds at most
    // one pane for lines.
    EXPECT_EQ(show(line2), linePane);
    EXPECT_EQ(controllers<HubDatasetWidgetController>().size(), 1);
    EXPECT_TRUE(browser(linePane)->toPlainText().contains(QStringLiteral("L2")));

    QTabWidget *surveyPane = show(survey);
    EXPECT_NE(surveyPane, linePane);
    EXPECT_EQ(controllers<HubDatasetWidgetController>().size(), 2);
    EXPECT_EQ(stack->count(), 2);

    // Going back to a line after a survey must find the old pane again and fill it anew.
    EXPECT_EQ(show(line1), linePane);
    EXPECT_EQ(controllers<HubDatasetWidgetController>().size(), 2);
    EXPECT_EQ(stack->count(), 2);
    EXPECT_TRUE(browser(linePane)->toPlainText().contains(QStringLiteral("L1")));
    // The survey pane is hidden by now and must still hold its own text.
    EXPECT_TRUE(browser(surveyPane)->toPlainText().contains(QStringLiteral("S1")));
}

TEST_F(ObjectPanes, ShowingAgainKeepsThePaneInItsPlace)
{
    HubObject *line = child(DBNameSpace::Line, QStringLiteral("L1"));
    HubObject *survey = child(DBNameSpace::Survey, QStringLiteral("S1"));
    QTabWidget *linePane = show(line);
    QTabWidget *surveyPane = show(survey);
    // Both spies start after the two panes exist, so they count only what showing them again does.
    QSignalSpy changed(stack.get(), &QStackedWidget::currentChanged);
    QSignalSpy removed(stack.get(), &QStackedWidget::widgetRemoved);

    EXPECT_EQ(show(survey), surveyPane);
    EXPECT_EQ(changed.count(), 0) << "the current pane is not taken out and put back";
    EXPECT_EQ(show(line), linePane);
    // Only the step from survey to line changes the page, so the count goes from 0 to 1.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(stack->indexOf(linePane), 0);
    EXPECT_EQ(stack->indexOf(surveyPane), 1);
}

TEST_F(ObjectPanes, TabsOfEachPane)
{
    struct Case
    {
        DBNameSpace::ObjectType type;
        QStringList tabs;
    };
    const Case cases[] = {
        { DBNameSpace::Line, { "Information", "Geometry" } },
        { DBNameSpace::Survey, { "Information", "Geometry" } },
        { DBNameSpace::Sps, { "Information", "Geometry" } },
        { DBNameSpace::Basemap, { "Information", "Image" } },
        { DBNameSpace::BinningGrid, { "Information" } },
        { DBNameSpace::Window, { "Information" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        HubObject *object = child(c.type, QStringLiteral("O%1").arg(c.type));
        QTabWidget *pane = show(object);
        ASSERT_NE(pane, nullptr);
        QStringList tabs;
        for (int i = 0; i < pane->count(); ++i)
            tabs.append(pane->tabText(i));
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(browser(pane)->lineWrapMode(), QTextEdit::NoWrap);
        EXPECT_TRUE(browser(pane)->isReadOnly());
        // QTextBrowser rewrites the markup it is given, so the expected text goes through a second
        // browser before the two are compared.
        EXPECT_EQ(browser(pane)->toHtml(), [&] {
            QTextBrowser expected;
            expected.setHtml(object->objectInfo());
            return expected.toHtml();
        }());
    }
}

TEST_F(ObjectPanes, ProjectPaneListsTheKeyWordsOfTheOpenAttributes)
{
    struct Case
    {
        const char *what;
        bool open;
        QStringList realNames;
        QString cell;
    };
    const Case cases[] = {
        { "three keys", true, { "A", "B", "C" }, "A, B, C" },
        { "one key", true, { "Field Record" }, "Field Record" },
        { "no keys", true, {}, "" },
        { "closed attributes", false, { "A", "B" }, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The keys are set even in the closed case, so an empty cell there comes from the closed
        // database and not from missing keys.
        openAttributes(c.realNames);
        if (!c.open)
            SSAttributesManager::instance(QString())->close(false);
        QTabWidget *pane = show(project);
        ASSERT_NE(pane, nullptr);
        const QString text = browser(pane)->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("Attributes Key Words")));
        EXPECT_LT(text.indexOf(QStringLiteral("P")), text.indexOf("Attributes Key Words"))
            << "the key words follow the project's own information";
        // The last table has a title cell and one cell with the names joined by commas: A, B and C
        // give "A, B, C". Without names the second cell is still there, but empty.
        EXPECT_EQ(lastTableCells(browser(pane)), (QStringList { "Word Names", c.cell }));
        // The manager is a shared instance, so it is closed here before the next round sets its
        // file name and opens it again.
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        if (attributes->isOpen())
            attributes->close(false);
    }
}

TEST_F(ObjectPanes, UnknownIdRaisesThePaneAsItWas)
{
    QTabWidget *pane = show(project);
    const QString before = browser(pane)->toHtml();
    HubObject *line = child(DBNameSpace::Line, QStringLiteral("L"));
    // Brings another pane to the front, so that the calls below have to raise the project's pane.
    show(line);
    ASSERT_NE(currentPane(stack.get()), pane);

    struct Case
    {
        const char *what;
        int id;
    };
    // The second id exists but belongs to a line, so the type must be checked along with the id.
    const Case cases[] = { { "unknown id", 9999 }, { "id of another type", line->objectId() } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(show(DBNameSpace::Project, c.id), pane);
        EXPECT_EQ(browser(pane)->toHtml(), before);
    }
}

TEST_F(ObjectPanes, ClosedSpsSetShowsItsOwnInformationAndAnEmptyPreview)
{
    // The open set is shown first, so that its text and points could be left behind when the
    // closed set follows.
    HubSps *open = openSps(QStringLiteral("Open"), { { 0, 0 }, { 500, 300 } }, { { 100, 100 } });
    auto *closed = static_cast<HubSps *>(child(DBNameSpace::Sps, QStringLiteral("Closed")));
    ASSERT_FALSE(closed->isOpen());

    QTabWidget *pane = show(open);
    // The layers are kept for the whole test: the pane is shared, so the same two take on the
    // files of each set.
    QList<HubPointsLayer *> layers = pointLayers(pane);
    ASSERT_EQ(layers.size(), 2);
    EXPECT_EQ(layers.at(0)->pointFile(), open->rFile());
    EXPECT_EQ(layers.at(1)->pointFile(), open->sFile());

    EXPECT_EQ(show(closed), pane);
    QTextBrowser expected;
    expected.setHtml(closed->objectInfo());
    EXPECT_EQ(browser(pane)->toPlainText(), expected.toPlainText());
    EXPECT_FALSE(browser(pane)->toPlainText().contains(QStringLiteral("Open")));
    // The layers must let go of the files of the open set, or the preview would show points of a
    // set no longer displayed.
    EXPECT_EQ(layers.at(0)->pointFile(), nullptr);
    EXPECT_EQ(layers.at(1)->pointFile(), nullptr);
    EXPECT_TRUE(layers.at(0)->boundingRect().isNull());
    EXPECT_TRUE(layers.at(1)->boundingRect().isNull());

    // Opened later, the same set shows its points.
    ASSERT_TRUE(closed->open());
    // The set is shown again after opening, so that the pane reads its files anew.
    show(closed);
    EXPECT_EQ(layers.at(0)->pointFile(), closed->rFile());
    EXPECT_EQ(layers.at(1)->pointFile(), closed->sFile());
}

TEST_F(ObjectPanes, ClosedLineShowsItsPointFilesAsTheyAre)
{
    auto *line = static_cast<HubDataset *>(child(DBNameSpace::Line, QStringLiteral("L")));
    ASSERT_FALSE(line->isOpen());
    QTabWidget *pane = show(line);
    EXPECT_TRUE(browser(pane)->toPlainText().contains(QStringLiteral("L")));
    const QList<HubPointsLayer *> layers = pointLayers(pane);
    ASSERT_EQ(layers.size(), 2);
    // Unlike a closed SPS set, a closed line still hands its files to the layers: the sources lie
    // below and the receivers on top.
    EXPECT_EQ(layers.at(0)->pointFile(), line->sourcesFile());
    EXPECT_EQ(layers.at(1)->pointFile(), line->receiversFile());
}

TEST_F(ObjectPanes, BasemapPictureFitsIntoThreeHundredPixels)
{
    struct Case
    {
        QSize picture; // empty: no picture file
        QSize shown; // empty: no picture shown
    };
    // The longer side becomes 300 and the ratio is kept: 1200 x 600 shrinks by 4 to 300 x 150, and
    // 100 x 50 grows by 3 to the same size. 600 x 1200 gives 150 x 300.
    const Case cases[] = {
        { { 1200, 600 }, { 300, 150 } },
        { { 100, 50 }, { 300, 150 } },
        { { 600, 1200 }, { 150, 300 } },
        { { 300, 300 }, { 300, 300 } },
        { {}, {} },
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        auto *basemap =
            static_cast<HubBasemap *>(child(DBNameSpace::Basemap, QStringLiteral("B%1").arg(++n)));
        if (!c.picture.isEmpty()) {
            QImage image(c.picture, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            // Written to the path that the record names, before open(), which needs the file in
            // place.
            ASSERT_TRUE(
                image.save(static_cast<DBBasemap *>(basemap->dbObject())->fileName(), "PNG"));
            ASSERT_TRUE(basemap->open());
        }
        QTabWidget *pane = show(basemap);
        auto *label = pane->widget(1)->findChild<QLabel *>();
        ASSERT_NE(label, nullptr);
        // Returned by value, so a label without a picture gives a null pixmap, which the last case
        // expects.
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        EXPECT_EQ(shown.isNull(), c.shown.isEmpty());
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown.size(), c.shown);
        }
    }
}

} // namespace
