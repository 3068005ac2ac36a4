/*
 * Checks that the map view's settings survive being written as an XML document and read back, and
 * how reading treats incomplete, odd or broken documents. The fixture opens a window with objects
 * and controllers, write() turns their state into text through MVSettingsWriter, and read()
 * applies a text to the open window through MVSettingsReader. Layer state, settings records and
 * page states land in the live objects and controllers, while the view rectangle, modes, attribute
 * names and status bar state are asked from the returned reader. Each test therefore calls
 * openWindow() before it writes or reads.
 */
#include "hubfixture.h"
#include "mapviewfakes.h"

#include <mvactivetracesettings.h>
#include <mvbinattributessettings.h>
#include <mvgridsettings.h>
#include <mvobjectviewstate.h>
#include <mvsettingsreader.h>
#include <mvsettingswriter.h>
#include <mvspscurrentreceiverpointsettings.h>
#include <mvspscurrentshotpointsettings.h>
#include <packnamespace.h>

#include <QBuffer>
#include <QDomDocument>
#include <gtest/gtest.h>

using namespace MVFakes;

namespace {

// openWindow() creates one object of each of these kinds with parent id -1. Tests rely on there
// being eight: the round trip adds the project objects' share to that number, and the basemap test
// takes the item at index 8 as the first one after them.
const QList<MVNameSpace::ObjectType> singleKinds = {
    MVNameSpace::GridObject,
    MVNameSpace::ActivePatternObject,
    MVNameSpace::SpsActivePatternObject,
    MVNameSpace::SpsCurrentReceiverPointObject,
    MVNameSpace::SpsCurrentShotPointObject,
    MVNameSpace::ActivePatternAttributesObject,
    MVNameSpace::ActiveTraceObject,
    MVNameSpace::BinAttributesObject,
};

// The layers tree's share: one attribute.
class FakeObjectView : public MVObjectViewState
{
public:
    void writeState(QDomElement &element) override
    {
        element.setAttribute(QStringLiteral("order"), state);
    }
    void readState(const QDomElement &element) override
    {
        ++reads;
        state = element.attribute(QStringLiteral("order"));
    }
    QString state;
    // Tells a view that was never asked to read from one that read an element without the
    // attribute; state is empty in both cases.
    int reads = 0;
};

// Registers a factory that gives objects of this kind a real settings record in place of the fake
// one. The result is a shared_ptr<void>, so registrations for different record types fit into one
// vector and each still runs its own destructor.
template<typename Record> std::shared_ptr<void> withRecord(MVNameSpace::ObjectType type)
{
    return std::make_shared<ScopedRegistration<MVObjectManager::ObjectFactory>>(
        &MVObjectManager::registerObjectType, type,
        [type](int id, int parentId, MVObjectSettings *common) {
            auto *object = new FakeObject(type, id, parentId, common);
            object->useSettings(new Record);
            return object;
        });
}

// Steps from element to element, so text and comments between them are passed over and indexes
// into the list count elements only.
QList<QDomElement> childElements(const QDomElement &parent)
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list << e;
    return list;
}

class MVSettingsDocumentTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The parent of everything record() creates later.
        project = create(DBNameSpace::Project, QStringLiteral("project"))->objectId();
        // These five kinds go through their real settings classes, so their real attributes are
        // written and read. The registrations must stand before openWindow() creates the objects.
        // The other single kinds keep FakeSettings.
        records = { withRecord<MVGridSettings>(MVNameSpace::GridObject),
                    withRecord<MVActiveTraceSettings>(MVNameSpace::ActiveTraceObject),
                    withRecord<MVSpsCurrentReceiverPointSettings>(
                        MVNameSpace::SpsCurrentReceiverPointObject),
                    withRecord<MVSpsCurrentShotPointSettings>(
                        MVNameSpace::SpsCurrentShotPointObject),
                    withRecord<MVBinAttributesSettings>(MVNameSpace::BinAttributesObject) };
    }

    void TearDown() override
    {
        // The window goes before the base fixture is torn down and, as members are destroyed after
        // TearDown(), before the registrations in records and families. A test that opened no
        // window deletes a null pointer, which does nothing.
        delete window;
        HubFixture::TearDown();
    }

    // A fresh window with its single objects and the given project objects opened.
    void openWindow(const QList<int> &projectObjects = {})
    {
        // A second call starts from newly created objects, which lets a test read a document into
        // a window that does not hold the written values. mv is set anew here, so object pointers
        // must be fetched again after the call.
        delete window;
        window = new FakeMapWindow;
        mv = MVObjectManager::create(window);
        MVObjectWidgetController::createControllers(window);
        for (MVNameSpace::ObjectType type : singleKinds)
            mv->createObject(type, -1);
        // Project objects come in through the hub's signal and not through createObject(), so the
        // map itself decides which map objects belong to each; one id may give several.
        for (int id : projectObjects)
            emit manager->objectOpened(id);
    }

    int record(DBNameSpace::ObjectType type, const QString &name)
    {
        return create(type, name, project)->objectId();
    }

    // fill sets what the writer cannot take from the objects, such as the view rectangle and the
    // modes, and so runs before write(). The default is an empty function, which tests false and
    // is skipped.
    QByteArray write(const std::function<void(MVSettingsWriter &)> &fill = {})
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        MVSettingsWriter writer(&buffer);
        if (fill)
            fill(writer);
        EXPECT_TRUE(writer.write());
        return buffer.data();
    }

    // Applies the text to the open window and returns the reader for the values it keeps itself.
    // The true result is expected for broken text as well, so it does not tell whether the text
    // was parsed.
    std::unique_ptr<MVSettingsReader> read(const QByteArray &text,
                                           MVObjectViewState *view = nullptr)
    {
        // QBuffer refuses new data while it is open, so a second read() in one test has to close
        // it first. The buffer is a member because the returned reader was given its address and
        // outlives this call.
        input.close();
        input.setData(text);
        input.open(QIODevice::ReadOnly);
        // The device is left at its end on purpose: a reader that started from the current
        // position would find nothing.
        input.seek(input.size());
        std::unique_ptr<MVSettingsReader> reader(new MVSettingsReader(&input));
        reader->setObjectView(view);
        EXPECT_TRUE(reader->read());
        return reader;
    }

    // The tree is kept in a member so that it lives as long as the test walks the returned
    // element; the next parse() replaces it.
    QDomElement parse(const QByteArray &text)
    {
        EXPECT_TRUE(document.setContent(text));
        return document.documentElement();
    }

    // The cast is unchecked and relies on the controllers being the fakes' own. type is a plain
    // int because some tests pass the document's numbers directly.
    FakeController *controller(int type, bool common = false) const
    {
        return static_cast<FakeController *>(common
                                                 ? MVObjectWidgetController::commonController(type)
                                                 : MVObjectWidgetController::controller(type));
    }

    // Record must be the class the object really holds or a base of it, as the cast is unchecked;
    // the receiver and shot points are both reached through MVSpsCurrentPointSettings. An object
    // of the kind must exist.
    template<typename Record> Record *settingsOf(MVNameSpace::ObjectType type) const
    {
        return static_cast<Record *>(mv->firstObject(type)->settings());
    }

    // Only for kinds without a real record in SetUp(); the round trip uses dynamic_cast where the
    // kind is not known beforehand.
    FakeSettings *fakeSettings(MVObject *object) const
    {
        return static_cast<FakeSettings *>(object->settings());
    }

    int project = -1;
    // Declared before records and so destroyed after it: the real records' registrations end
    // first, then the fakes.
    FakeFamilies families { true, false };
    std::vector<std::shared_ptr<void>> records;
    FakeMapWindow *window = nullptr;
    MVObjectManager *mv = nullptr;
    QBuffer input;
    QDomDocument document;
};

} // namespace

// Gives objects, pages and common records values built from their own kind, so an item applied to
// the wrong target shows up as a wrong value and not just as a missing one.
TEST_F(MVSettingsDocumentTest, EverythingRoundTrips)
{
    const QList<int> opened = { record(DBNameSpace::Line, QStringLiteral("line")),
                                record(DBNameSpace::Basemap, QStringLiteral("basemap")),
                                record(DBNameSpace::Sps, QStringLiteral("sps")) };
    openWindow(opened);
    const QList<MVObject *> objects = mv->objects(MVNameSpace::AllObjectsMask);
    // Eight single objects and seven that the three opened project objects bring, 15 in all.
    ASSERT_EQ(objects.size(), 8 + 4 + 1 + 2);
    // Keyed by kind and parent id, the same pair an item carries in the document. The project ids
    // stay the same in the second window, so the keys find the matching objects there.
    QMap<QPair<int, int>, QPair<bool, double>> layers;
    QMap<QPair<int, int>, QString> values;
    for (int i = 0; i < objects.size(); ++i) {
        MVObject *object = objects.at(i);
        const QPair<int, int> key(object->type(), object->parentId());
        object->layer()->setVisible(i % 2 == 0);
        // Multiples of 1/8 are exact in binary, so the opacities can be compared with plain
        // equality. Object 9, for example, is hidden and gets 0.125.
        object->layer()->setOpacity(0.125 * (i % 8));
        layers.insert(key, { i % 2 == 0, 0.125 * (i % 8) });
        // Kinds with a real record fail the cast and are filled by hand below.
        if (auto *fake = dynamic_cast<FakeSettings *>(object->settings())) {
            fake->value = QStringLiteral("value %1/%2").arg(key.first).arg(key.second);
            values.insert(key, fake->value);
        }
    }
    settingsOf<MVGridSettings>(MVNameSpace::GridObject)->setStepMode(2);
    // Neither this sum nor the 1.0 / 3 below is a short decimal, so a writer that rounds to a few
    // digits would fail the exact comparison.
    settingsOf<MVGridSettings>(MVNameSpace::GridObject)->setOXAxisStep(0.1 + 250);
    settingsOf<MVActiveTraceSettings>(MVNameSpace::ActiveTraceObject)
        ->setHeaderWordNames({ "CDP" });
    settingsOf<MVActiveTraceSettings>(MVNameSpace::ActiveTraceObject)->setPointSize(1.0 / 3);
    settingsOf<MVSpsCurrentPointSettings>(MVNameSpace::SpsCurrentReceiverPointObject)
        ->setColor(QColor(1, 2, 3));
    settingsOf<MVSpsCurrentPointSettings>(MVNameSpace::SpsCurrentShotPointObject)
        ->setPositionOnCenter(false);
    settingsOf<MVBinAttributesSettings>(MVNameSpace::BinAttributesObject)->setColor(Qt::blue);
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        controller(type)->pageState = QStringLiteral("page %1").arg(type);
        if (MVNameSpace::hasCommonSettings(type)) {
            controller(type, true)->pageState = QStringLiteral("common page %1").arg(type);
            static_cast<FakeSettings *>(mv->commonSettings(type))->value =
                QStringLiteral("common %1").arg(type);
        }
    }
    FakeObjectView view;
    view.state = QStringLiteral("tree order");
    // A negative fraction, a large, a middling and a very small number in one rectangle, so that
    // lost precision shows at different magnitudes.
    const QRectF rect(-1.0 / 3, 1e6 + 0.1, 12345.678, 1e-3);
    const QByteArray text = write([&](MVSettingsWriter &writer) {
        writer.setObjectView(&view);
        // Only two of the five modes are switched on; the other three are expected to read as
        // false, which catches flags stored under each other's names.
        writer.setActivatedBasemapMode(true);
        writer.setActivatedBinAttributesMode(true);
        writer.setViewRect(rect);
        writer.setAttributeNames({ "RMS", "Spectrum width" });
        writer.setStatusBarState(QStringLiteral("AAAA/8="));
    });

    openWindow(opened);
    MVObject *basemap = mv->firstObject(MVNameSpace::BasemapObject);
    // Hidden before the read. A basemap item has no visibility to apply, so the layer must still
    // be hidden afterwards, and the loop below leaves it out of the visibility check.
    basemap->layer()->setVisible(false);
    FakeObjectView readView;
    const auto reader = read(text, &readView);

    for (MVObject *object : mv->objects(MVNameSpace::AllObjectsMask)) {
        const QPair<int, int> key(object->type(), object->parentId());
        SCOPED_TRACE(key.first);
        if (object != basemap) {
            EXPECT_EQ(object->layer()->isVisible(), layers.value(key).first);
        }
        EXPECT_EQ(object->layer()->opacity(), layers.value(key).second);
        if (values.contains(key)) {
            EXPECT_EQ(fakeSettings(object)->value, values.value(key));
        }
    }
    // The basemap's visibility lives in its project object.
    EXPECT_FALSE(basemap->layer()->isVisible());
    EXPECT_EQ(settingsOf<MVGridSettings>(MVNameSpace::GridObject)->stepMode(), 2);
    EXPECT_EQ(settingsOf<MVGridSettings>(MVNameSpace::GridObject)->oxAxisStep(), 0.1 + 250);
    EXPECT_EQ(settingsOf<MVActiveTraceSettings>(MVNameSpace::ActiveTraceObject)->headerWordNames(),
              QStringList({ "CDP" }));
    EXPECT_EQ(settingsOf<MVActiveTraceSettings>(MVNameSpace::ActiveTraceObject)->pointSize(),
              1.0 / 3);
    EXPECT_EQ(
        settingsOf<MVSpsCurrentPointSettings>(MVNameSpace::SpsCurrentReceiverPointObject)->color(),
        QColor(1, 2, 3));
    EXPECT_FALSE(settingsOf<MVSpsCurrentPointSettings>(MVNameSpace::SpsCurrentShotPointObject)
                     ->positionOnCenter());
    EXPECT_EQ(settingsOf<MVBinAttributesSettings>(MVNameSpace::BinAttributesObject)->color(),
              QColor(Qt::blue));
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        SCOPED_TRACE(type);
        EXPECT_EQ(controller(type)->pageState, QStringLiteral("page %1").arg(type));
        if (!MVNameSpace::hasCommonSettings(type))
            continue;
        EXPECT_EQ(controller(type, true)->pageState, QStringLiteral("common page %1").arg(type));
        EXPECT_EQ(static_cast<FakeSettings *>(mv->commonSettings(type))->value,
                  QStringLiteral("common %1").arg(type));
    }
    EXPECT_EQ(readView.state, "tree order");
    EXPECT_TRUE(reader->isActivatedBasemapMode());
    EXPECT_TRUE(reader->isActivatedBinAttributesMode());
    EXPECT_FALSE(reader->isActivatedAttributesMode());
    EXPECT_FALSE(reader->isActivatedActivePatternAttributesMode());
    EXPECT_FALSE(reader->isActivatedGeometryAttributesMode());
    EXPECT_EQ(reader->viewRect(), rect);
    EXPECT_EQ(reader->attributeNames(), QStringList({ "RMS", "Spectrum width" }));
    EXPECT_EQ(reader->statusBarState(), "AAAA/8=");
}

TEST_F(MVSettingsDocumentTest, DocumentOfTheSingleObjects)
{
    openWindow();
    const QDomElement root = parse(write());
    EXPECT_EQ(root.tagName(), "Settings");
    QStringList tags;
    for (const QDomElement &element : childElements(root))
        tags << element.tagName();
    // The comparison covers the order of the sections too, and each section is present even when
    // it has nothing to say.
    EXPECT_EQ(tags,
              QStringList({ "CommonObjectSettings", "ObjectSettings", "CommonObjectWidgetSettings",
                            "ObjectWidgetSettings", "MapView", "ObjectViewState", "AttributeNames",
                            "StatusBar" }));
    const auto kinds = [&](const char *tag) {
        QList<int> list;
        for (const QDomElement &item : childElements(root.firstChildElement(tag)))
            list << item.attribute("objectType").toInt();
        return list;
    };
    // Kinds are stored as their numeric values, each a single bit. Here they are the eight single
    // kinds; the other eight have common settings instead.
    EXPECT_EQ(kinds("ObjectSettings"), QList<int>({ 1, 16, 512, 1024, 2048, 4096, 16384, 32768 }));
    EXPECT_EQ(kinds("CommonObjectSettings"), QList<int>({ 2, 4, 8, 32, 64, 128, 256, 8192 }));
    EXPECT_EQ(kinds("CommonObjectWidgetSettings"), kinds("CommonObjectSettings"));
    // Both groups together: every kind has a page state, even those with no object open in this
    // window.
    EXPECT_EQ(kinds("ObjectWidgetSettings").size(), 16);
    for (const QDomElement &item : childElements(root.firstChildElement("ObjectSettings"))) {
        EXPECT_EQ(item.attribute("parentId"), "-1");
        EXPECT_EQ(item.attribute("visible"), "1");
        // The attribute holds the layer's opacity despite its name, so 1 means fully opaque.
        EXPECT_EQ(item.attribute("transparency").toDouble(), 1.0);
    }
    EXPECT_TRUE(root.firstChildElement("ObjectViewState").attributes().isEmpty());
    EXPECT_EQ(root.firstChildElement("AttributeNames").attribute("list"), "");
    // A rectangle that was never set is still written, and unpacks to an empty one.
    EXPECT_EQ(PackNameSpace::unpackRectF(root.firstChildElement("MapView").attribute("viewRect")),
              QRectF());
}

TEST_F(MVSettingsDocumentTest, BasemapItemsCarryNoVisibility)
{
    const int basemap = record(DBNameSpace::Basemap, QStringLiteral("basemap"));
    openWindow({ basemap });
    const QDomElement root = parse(write());
    // Index 8 follows the eight single objects. If the item were missing, value() would give a
    // null element and the checks below would fail without a crash.
    const QDomElement item = childElements(root.firstChildElement("ObjectSettings")).value(8);
    EXPECT_EQ(item.attribute("objectType"), "64");
    EXPECT_EQ(item.attribute("parentId").toInt(), basemap);
    EXPECT_FALSE(item.hasAttribute("visible"));
    EXPECT_TRUE(item.hasAttribute("transparency"));
}

TEST_F(MVSettingsDocumentTest, CommonItems)
{
    int made = 0;
    // Replaces the factory of the attributes kind to count its calls. made is declared first
    // because the factory refers to it for as long as the registration stands.
    ScopedRegistration<MVObjectManager::SettingsFactory> counted(
        &MVObjectManager::registerCommonSettings, 32, [&made] {
            ++made;
            return new FakeSettings;
        });
    openWindow();
    read("<Settings><CommonObjectSettings>"
         "<Item objectType=\"16\" fake=\"x\"/><Item objectType=\"32\" fake=\"y\"/>"
         "</CommonObjectSettings></Settings>");
    // One call for opening the window and reading together, so the read fills the existing common
    // record or creates it once. Kind 16 is a single kind: its item is passed over and creates no
    // common record.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(static_cast<FakeSettings *>(mv->commonSettings(MVNameSpace::AttributesObject))->value,
              "y");
    EXPECT_EQ(mv->commonSettings(MVNameSpace::ActivePatternObject), nullptr);
}

TEST_F(MVSettingsDocumentTest, WidgetItemsOfUnknownKindsAreSkipped)
{
    openWindow();
    // Drops whatever opening the window logged, so that only the reads remain.
    families.log.clear();
    // 3 combines two kinds, 65536 is one bit past the last kind, -1 has all bits set, and "x" or a
    // missing attribute gives no number. Kind 16 is valid but has no common page. The good item
    // comes last in both lists, which shows that the bad ones do not stop the reading.
    read("<Settings><ObjectWidgetSettings>"
         "<Item objectType=\"3\"/><Item objectType=\"65536\"/><Item objectType=\"-1\"/>"
         "<Item objectType=\"x\"/><Item/><Item objectType=\"4\" page=\"p4\"/>"
         "</ObjectWidgetSettings><CommonObjectWidgetSettings>"
         "<Item objectType=\"3\"/><Item objectType=\"65536\"/><Item objectType=\"-1\"/>"
         "<Item objectType=\"x\"/><Item objectType=\"16\"/><Item objectType=\"8\" page=\"c8\"/>"
         "</CommonObjectWidgetSettings></Settings>");
    EXPECT_EQ(families.log, QStringList({ "4:read", "c8:read" }));
    EXPECT_EQ(controller(4)->pageState, "p4");
    EXPECT_EQ(controller(8, true)->pageState, "c8");
}

TEST_F(MVSettingsDocumentTest, ObjectItemsWithoutVisibilityOrTransparency)
{
    openWindow();
    MVObject *grid = mv->gridObject();
    MVObject *pattern = mv->activePatternObject();
    MVObject *attributes = mv->activePatternAttributesObject();
    // Each layer starts with a value that differs from the default, so the checks can tell a state
    // left alone from one that was reset.
    grid->layer()->setVisible(false);
    pattern->layer()->setOpacity(0.5);
    attributes->layer()->setOpacity(0.5);
    // A missing visibility leaves the layer as it was, while a missing or unreadable transparency
    // sets the opacity to 1. The items with parent 77 and with kind "x" match no object and must
    // disturb none.
    read("<Settings><ObjectSettings>"
         "<Item objectType=\"1\" parentId=\"-1\"/>"
         "<Item objectType=\"16\" parentId=\"-1\" visible=\"0\" transparency=\"abc\"/>"
         "<Item objectType=\"4096\" parentId=\"-1\" transparency=\"0.25\"/>"
         "<Item objectType=\"4\" parentId=\"77\" visible=\"0\"/>"
         "<Item objectType=\"x\" parentId=\"-1\" visible=\"0\"/>"
         "</ObjectSettings></Settings>");
    EXPECT_FALSE(grid->layer()->isVisible());
    EXPECT_EQ(grid->layer()->opacity(), 1.0);
    EXPECT_FALSE(pattern->layer()->isVisible());
    EXPECT_EQ(pattern->layer()->opacity(), 1.0);
    EXPECT_TRUE(attributes->layer()->isVisible());
    EXPECT_EQ(attributes->layer()->opacity(), 0.25);
    // Only the pattern's own item reached its settings.
    EXPECT_EQ(fakeSettings(pattern)->reads, 1);
}

TEST_F(MVSettingsDocumentTest, AttributeNames)
{
    const struct
    {
        // Empty entries are dropped, so "a,,b," gives just a and b, and an empty text gives an
        // empty list and not one empty name.
        const char *list;
        QStringList names;
    } cases[] = { { "", {} }, { "RMS", { "RMS" } }, { "a,,b,", { "a", "b" } } };
    openWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        const auto reader =
            read(QByteArray("<Settings><AttributeNames list=\"") + c.list + "\"/></Settings>");
        EXPECT_EQ(reader->attributeNames(), c.names);
    }
    // An empty list written reads back empty.
    EXPECT_TRUE(read(write())->attributeNames().isEmpty());
}

// A record without an item in the document is not read at all and keeps its defaults. An item that
// is there but lacks its attributes would set them to zero or invalid values instead.
TEST_F(MVSettingsDocumentTest, DocumentsWithoutTheSpsCurrentPointsKeepTheirDefaults)
{
    openWindow();
    read("<Settings><ObjectSettings><Item objectType=\"1\" parentId=\"-1\" stepMode=\"2\"/>"
         "</ObjectSettings></Settings>");
    auto *receiver =
        settingsOf<MVSpsCurrentPointSettings>(MVNameSpace::SpsCurrentReceiverPointObject);
    auto *shot = settingsOf<MVSpsCurrentPointSettings>(MVNameSpace::SpsCurrentShotPointObject);
    EXPECT_EQ(receiver->imageType(), 8);
    EXPECT_EQ(shot->imageType(), 12);
    EXPECT_EQ(receiver->color(), QColor(Qt::black));
    EXPECT_EQ(shot->pointSize(), 25.0);
    EXPECT_EQ(settingsOf<MVGridSettings>(MVNameSpace::GridObject)->stepMode(), 2);
}

TEST_F(MVSettingsDocumentTest, UnparsableTextChangesNothing)
{
    openWindow();
    settingsOf<MVGridSettings>(MVNameSpace::GridObject)->setStepMode(2);
    FakeObjectView view;
    // The mode attribute stands before the point where the text breaks off, yet it is not taken
    // over: nothing is applied unless the whole text parses.
    const auto reader = read("<Settings><MapView activatedBasemapMode=\"1\"></Setti", &view);
    EXPECT_FALSE(reader->isActivatedBasemapMode());
    EXPECT_EQ(reader->viewRect(), QRectF());
    EXPECT_TRUE(reader->attributeNames().isEmpty());
    EXPECT_TRUE(reader->statusBarState().isEmpty());
    EXPECT_EQ(view.reads, 0);
    EXPECT_EQ(settingsOf<MVGridSettings>(MVNameSpace::GridObject)->stepMode(), 2);
}

TEST_F(MVSettingsDocumentTest, RepeatedElementsAreReadInTurn)
{
    openWindow();
    const auto reader = read("<Settings>"
                             "<MapView activatedAttributesMode=\"1\" viewRect=\"0;0;10;10\"/>"
                             "<Unknown/>"
                             "<MapView activatedGeometryAttributesMode=\"1\" viewRect=\"1;2;3;4\"/>"
                             "</Settings>");
    // The second element replaces the first as a whole. It lacks this mode, which therefore goes
    // back to false and does not add up with the first.
    EXPECT_FALSE(reader->isActivatedAttributesMode());
    EXPECT_TRUE(reader->isActivatedGeometryAttributesMode());
    EXPECT_EQ(reader->viewRect(), QRectF(1, 2, 3, 4));
}
