// The map's ends of the links with the SPS spreadsheet, driven by a stand-in of the spreadsheet
// wired as the main window wires it: the picks of modes 4, 5 and 6 reach its select-current-row
// mode, its rows reach the markers and the pattern, its table switch chooses the overlay mode
// and its editing switches them off; and the current points' tab of the window's "Settings"
// dialog edits their records.

#include "mvcolorchoice.h"
#include "mvspsfixture.h"
#include "spsfixtures.h"

#include <geopointfile.h>
#include <georelationfile.h>
#include <hubsps.h>
#include <mvactivetracesettings.h>
#include <mvbinattributessettings.h>
#include <mvdialogrunner.h>
#include <mveditmode.h>
#include <mvobjectmanager.h>
#include <mvspsactivepatternlayer.h>
#include <mvspsactivepatternobject.h>
#include <mvspsactivepatternsettings.h>
#include <mvpointsymbolsettings.h>
#include <mvspscurrentpointlayer.h>
#include <mvspscurrentpointobject.h>
#include <mvspscurrentpointsettings.h>
#include <spsnamespace.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using SpsFixtures::pointRecord;

// The SPS spreadsheet as the map sees it: its table switch, its editing switch, the rows of its
// select-current-row mode and that mode's slots, which record what the map sends.
class SpreadsheetStandIn : public QObject
{
    Q_OBJECT

public:
    // One entry for every pick that arrives, made of the table's letter and the number of words
    // sent. A pick of the pattern, which sends only the source line and the point number, becomes
    // "X:2".
    QStringList received;

signals:
    // The signals are connected by their text in wire(), so a changed argument type here shows up
    // at run time, as a failed connection in SetUp, and not when compiling.
    void fileWidgetActivated(SpsSSNameSpace::FileType type, QStringList words,
                             QVector<QVariant> values);
    void editingActivated(bool on);
    void receiverPointActivated(int objId, QStringList words, QVector<QVariant> values);
    void shotPointActivated(int objId, QStringList words, QVector<QVariant> values);
    void activePatternActivated(int objId, QStringList words, QVector<QVariant> values);

public slots:
    // The slots keep the table and the word count and drop the id and the values. They send no row
    // back, so a pick in these tests is not followed by an echo.
    void activateReceiverPoint(int, QStringList words, QVector<QVariant>) { record("R", words); }
    void activateShotPoint(int, QStringList words, QVector<QVariant>) { record("S", words); }
    void activateActivePattern(int, QStringList words, QVector<QVariant>) { record("X", words); }

private:
    void record(const char *table, const QStringList &words)
    {
        received.append(QStringLiteral("%1:%2").arg(table).arg(words.size()));
    }
};

class MVSpsLinksTest : public MVSpsTest
{
protected:
    void SetUp() override
    {
        MVSpsTest::SetUp();
        // One record of each kind is enough: the first row of every table then shows its marker,
        // and the relation row finds both its shot and its receiver.
        sps = importSps("Links", { pointRecord('R', "10", "101", "1000", "1000") },
                        { pointRecord('S', "20", "201", "1100", "1000") },
                        { SpsFixtures::relationRecord(1, "20", "201", 1, 1, "10", "101", "101") });
        ASSERT_TRUE(sps);
        showOn(QRectF(950, 900, 200, 200));
        // Comes after the base SetUp, since the connections need the window, its modes and its
        // controllers to exist.
        wire();
    }

    // The main window's connections of the map's ends.
    void wire()
    {
        // connect() normalises the signature text, so the differing spaces in this function do not
        // matter, but the types and their order do.
        const char *mapSignal = SIGNAL(activated(int,QStringList,QVector<QVariant>));
        // The order of the entries counts, because Qt calls the slots of a signal in the order of
        // their connection. The pattern's own slot is connected ahead of the
        // activePatternActivated slots, which take no arguments: by the time they run, the pattern
        // already knows the set whose symbols are handed on.
        const struct
        {
            QObject *sender;
            const char *signal;
            QObject *receiver;
            const char *slot;
        } links[] = {
            { MVEditMode::mode(5), mapSignal, &spreadsheet,
              SLOT(activateReceiverPoint(int, QStringList, QVector<QVariant>)) },
            { MVEditMode::mode(6), mapSignal, &spreadsheet,
              SLOT(activateShotPoint(int, QStringList, QVector<QVariant>)) },
            { MVEditMode::mode(4), mapSignal, &spreadsheet,
              SLOT(activateActivePattern(int, QStringList, QVector<QVariant>)) },
            { &spreadsheet,
              SIGNAL(fileWidgetActivated(SpsSSNameSpace::FileType, QStringList, QVector<QVariant>)),
              window(),
              SLOT(activateSpsActivationMode(SpsSSNameSpace::FileType, QStringList,
                                             QVector<QVariant>)) },
            { &spreadsheet, SIGNAL(receiverPointActivated(int, QStringList, QVector<QVariant>)),
              MVObjectWidgetController::controller(MVNameSpace::SpsCurrentReceiverPointObject),
              SLOT(activateCurrentPoint(int, QStringList, QVector<QVariant>)) },
            { &spreadsheet, SIGNAL(shotPointActivated(int, QStringList, QVector<QVariant>)),
              MVObjectWidgetController::controller(MVNameSpace::SpsCurrentShotPointObject),
              SLOT(activateCurrentPoint(int, QStringList, QVector<QVariant>)) },
            { &spreadsheet, SIGNAL(activePatternActivated(int, QStringList, QVector<QVariant>)),
              MVObjectWidgetController::controller(MVNameSpace::SpsActivePatternObject),
              SLOT(activateActivePattern(int, QStringList, QVector<QVariant>)) },
            { &spreadsheet, SIGNAL(receiverPointActivated(int, QStringList, QVector<QVariant>)),
              MVObjectWidgetController::controller(MVNameSpace::SpsReceiversObject),
              SLOT(currentPointActivated()) },
            { &spreadsheet, SIGNAL(shotPointActivated(int, QStringList, QVector<QVariant>)),
              MVObjectWidgetController::controller(MVNameSpace::SpsShotsObject),
              SLOT(currentPointActivated()) },
            { &spreadsheet, SIGNAL(activePatternActivated(int, QStringList, QVector<QVariant>)),
              MVObjectWidgetController::controller(MVNameSpace::SpsReceiversObject),
              SLOT(activePatternActivated()) },
            { &spreadsheet, SIGNAL(activePatternActivated(int, QStringList, QVector<QVariant>)),
              MVObjectWidgetController::controller(MVNameSpace::SpsShotsObject),
              SLOT(activePatternActivated()) },
            { &spreadsheet, SIGNAL(editingActivated(bool)), window(),
              SLOT(disableSpsActivation(bool)) },
        };
        // A connection converts to false when a signature is not found, and the message then names
        // the pair. The failure is fatal, so no test body runs with some of the links missing.
        for (const auto &link : links)
            ASSERT_TRUE(QObject::connect(link.sender, link.signal, link.receiver, link.slot))
                << link.signal << " -> " << link.slot;
    }

    static MVSpsCurrentPointLayer *marker(MVNameSpace::ObjectType kind)
    {
        return dynamic_cast<MVSpsCurrentPointObject *>(
                   MVObjectManager::instance()->firstObject(kind))->pointLayer();
    }
    static MVSpsActivePatternLayer *patternLayer()
    {
        return dynamic_cast<MVSpsActivePatternObject *>(
                   MVObjectManager::instance()->spsActivePatternObject())->patternLayer();
    }
    // "R", "S", "X" for the shown markers and pattern.
    static QString shown()
    {
        QString text;
        text += marker(MVNameSpace::SpsCurrentReceiverPointObject)->isShown() ? "R" : "";
        text += marker(MVNameSpace::SpsCurrentShotPointObject)->isShown() ? "S" : "";
        text += patternLayer()->isShown() ? "X" : "";
        return text;
    }
    // "4", "5", "6" for the modes whose handlers are in the scene.
    QString activeModes()
    {
        QString text;
        for (int id : { 4, 5, 6 })
            text += isActive(id) ? QString::number(id) : QString();
        return text;
    }
    // The spreadsheet's current row of each table.
    QVector<QVariant> row(GeoDatabaseFile *file)
    {
        // Takes the first of the rows returned for the empty arguments. value(0) gives an empty
        // row, and not an access out of range, if the file has none.
        return file->values({}, {}, {}).value(0);
    }

    HubSps *sps = nullptr;
    // Lives as long as the test's fixture, so the list of received picks starts empty in each
    // test. Qt drops its connections when it is destroyed.
    SpreadsheetStandIn spreadsheet;
};

TEST_F(MVSpsLinksTest, ThePatternModeIsOnFromTheStart)
{
    // Nothing has been emitted by the spreadsheet yet, so mode 4 is the window's own starting
    // state and not an answer to a table switch.
    EXPECT_EQ(activeModes(), "4");
}

TEST_F(MVSpsLinksTest, TheTableOnShowChoosesTheModeAndShowsItsRow)
{
    const QStringList r = sps->rFile()->format().names();
    const QStringList s = sps->sFile()->format().names();
    const QStringList x = sps->xFile()->format().names();
    const struct
    {
        const char *name;
        SpsSSNameSpace::FileType table;
        // Decides whether the table switch carries the format's words or an empty list, which is
        // how a table without rows announces itself.
        bool withRow;
        QString modes;
        QString shown;
    } cases[] = {
        { "R table with a row", SpsSSNameSpace::RFile, true, "5", "R" },
        { "S table with a row", SpsSSNameSpace::SFile, true, "6", "S" },
        { "X table with a row", SpsSSNameSpace::XFile, true, "4", "X" },
        { "R table without rows", SpsSSNameSpace::RFile, false, "5", "" },
        { "X table without rows", SpsSSNameSpace::XFile, false, "4", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every marker shown first, as rows of each table would leave them.
        emit spreadsheet.receiverPointActivated(sps->objectId(), r, row(sps->rFile()));
        emit spreadsheet.shotPointActivated(sps->objectId(), s, row(sps->sFile()));
        emit spreadsheet.activePatternActivated(sps->objectId(), x, row(sps->xFile()));
        // Fatal, because a case that expects a hidden marker would prove nothing if the marker had
        // never been shown.
        ASSERT_EQ(shown(), "RSX");
        // Picks the word list of the table being switched to; without a row the list stays empty
        // whatever the table.
        const QStringList words = !c.withRow ? QStringList()
            : c.table == SpsSSNameSpace::RFile ? r
            : c.table == SpsSSNameSpace::SFile ? s
                                               : x;
        // The values are empty in every case. The chosen table's marker stays because its words
        // are present, and it keeps the row sent just before; the markers of the other two tables
        // are hidden. With no words the chosen table's marker goes as well, but its mode is still
        // switched on.
        emit spreadsheet.fileWidgetActivated(c.table, words, {});
        EXPECT_EQ(activeModes(), c.modes);
        EXPECT_EQ(shown(), c.shown);
    }
    // The last case left mode 4 on. Ending the editing keeps it, while starting the editing takes
    // the mode out of the scene.
    emit spreadsheet.editingActivated(false);
    EXPECT_EQ(activeModes(), "4");
    emit spreadsheet.editingActivated(true);
    EXPECT_EQ(activeModes(), "");
}

TEST_F(MVSpsLinksTest, WhileAToolModeIsOnTheChosenModeWaitsForIt)
{
    QAction *zoom = action("Zoom");
    ASSERT_TRUE(zoom);
    // The first trigger switches the zoom tool on and the second one below switches it off again.
    zoom->trigger();
    emit spreadsheet.fileWidgetActivated(SpsSSNameSpace::RFile, {}, {});
    // The table switch arrives while the tool is on, so no SPS mode may enter the scene yet.
    EXPECT_EQ(activeModes(), "");
    zoom->trigger();
    // Mode 5 appears and not mode 4, which was on at the start: the choice made during the zoom
    // was remembered.
    EXPECT_EQ(activeModes(), "5");
}

TEST_F(MVSpsLinksTest, PicksReachTheSelectCurrentRowMode)
{
    // The second and third cases click the same place beside the shot. What the spreadsheet
    // receives depends on the table chosen before: the S table gets the full row of the point, the
    // X table just the two words that identify the shot.
    const struct
    {
        SpsSSNameSpace::FileType table;
        QPointF click;
        QString received;
    } cases[] = {
        { SpsSSNameSpace::RFile, { 1001, 1001 },
          QStringLiteral("R:%1").arg(sps->rFile()->format().size()) },
        { SpsSSNameSpace::SFile, { 1099, 1001 },
          QStringLiteral("S:%1").arg(sps->sFile()->format().size()) },
        { SpsSSNameSpace::XFile, { 1099, 1001 }, "X:2" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.received.toStdString());
        // Empty lists are enough here, since the table alone decides which mode takes the click.
        emit spreadsheet.fileWidgetActivated(c.table, {}, {});
        // Cleared right before the click, so the comparison below covers this pick and fails if a
        // second mode answers too.
        spreadsheet.received.clear();
        QTest::mouseClick(MVObjectManager::instance()->view()->viewport(), Qt::LeftButton, {},
                          viewportPoint(c.click));
        EXPECT_EQ(spreadsheet.received, QStringList { c.received });
    }
}

TEST_F(MVSpsLinksTest, TheSpsPointsHandTheirSymbolsToTheCurrentPointsAndThePattern)
{
    // The cast is unchecked and relies on the receivers and shots objects keeping their settings
    // in a record derived from MVPointSymbolSettings, so the lambda must not be used with other
    // types.
    auto symbol = [&](MVNameSpace::ObjectType type) {
        return static_cast<MVPointSymbolSettings *>(spsObject(type, sps->objectId())->settings());
    };
    // The types and sizes differ between receivers and shots and from the markers' defaults, so a
    // symbol that reaches the wrong object, or none, can be seen.
    symbol(MVNameSpace::SpsReceiversObject)->setImageType(5);
    symbol(MVNameSpace::SpsReceiversObject)->setPointSize(20);
    symbol(MVNameSpace::SpsShotsObject)->setImageType(3);
    symbol(MVNameSpace::SpsShotsObject)->setPointSize(12);
    auto *receiverMarker = dynamic_cast<MVSpsCurrentPointObject *>(
        MVObjectManager::instance()->spsCurrentReceiverPointObject())->pointSettings();
    auto *shotMarker = dynamic_cast<MVSpsCurrentPointObject *>(
        MVObjectManager::instance()->spsCurrentShotPointObject())->pointSettings();
    auto *pattern = dynamic_cast<MVSpsActivePatternObject *>(
        MVObjectManager::instance()->spsActivePatternObject())->patternSettings();
    const QStringList r = sps->rFile()->format().names();
    const QStringList s = sps->sFile()->format().names();

    // Before any pattern there is no set to follow.
    emit spreadsheet.receiverPointActivated(sps->objectId(), r, row(sps->rFile()));
    // The receivers already have type 5 and size 20, yet the marker keeps its defaults of 8 and
    // 25.
    EXPECT_EQ(receiverMarker->imageType(), 8);
    EXPECT_EQ(receiverMarker->pointSize(), 25.0);

    // Tells the map which set is current. The pattern takes its symbols within this same emission;
    // the markers are checked after their own next activation.
    emit spreadsheet.activePatternActivated(sps->objectId(), sps->xFile()->format().names(),
                                            row(sps->xFile()));
    EXPECT_EQ(pattern->receiverImageType(), 5);
    EXPECT_EQ(pattern->receiverPointSize(), 20.0);
    EXPECT_EQ(pattern->shotImageType(), 3);
    EXPECT_EQ(pattern->shotPointSize(), 12.0);
    emit spreadsheet.receiverPointActivated(sps->objectId(), r, row(sps->rFile()));
    emit spreadsheet.shotPointActivated(sps->objectId(), s, row(sps->sFile()));
    EXPECT_EQ(receiverMarker->imageType(), 5);
    // A marker takes the type as it is but adds 10 to the size, so 20 becomes 30 and 12 becomes
    // 22. The pattern takes the sizes unchanged.
    EXPECT_EQ(receiverMarker->pointSize(), 30.0);
    EXPECT_EQ(shotMarker->imageType(), 3);
    EXPECT_EQ(shotMarker->pointSize(), 22.0);
    // Colours are not handed on.
    EXPECT_EQ(receiverMarker->color(), QColor(Qt::black));
    EXPECT_EQ(pattern->receiverColor(), QColor(255, 165, 0));
}

// The window's "Settings" dialog needs the records of the active trace and the bin attributes
// too, whose families the test stands in for.
class MVSpsSettingsDialogTest : public MVSpsTest
{
protected:
    // Builds the two factories before the base class brings up the map. The dialog can then find a
    // record for the active trace and for the bin attributes, next to the real ones of the current
    // points.
    void SetUp() override
    {
        using Registration = MVFakes::ScopedRegistration<MVObjectManager::ObjectFactory>;
        // Returns a factory that makes a fake object with a record of its own at every call. The
        // type and the maker are captured by value, because the factory is used long after this
        // function has returned.
        auto withRecord = [](MVNameSpace::ObjectType type,
                             std::function<MVObjectSettings *()> make) {
            return [type, make](int id, int parentId, MVObjectSettings *common) {
                auto *object = new MVFakes::FakeObject(type, id, parentId, common);
                object->useSettings(make());
                return object;
            };
        };
        activeTrace.reset(new Registration(&MVObjectManager::registerObjectType,
                                           MVNameSpace::ActiveTraceObject,
                                           withRecord(MVNameSpace::ActiveTraceObject,
                                                      [] { return new MVActiveTraceSettings; })));
        bin.reset(new Registration(&MVObjectManager::registerObjectType,
                                   MVNameSpace::BinAttributesObject,
                                   withRecord(MVNameSpace::BinAttributesObject,
                                              [] { return new MVBinAttributesSettings; })));
        // Must come after both registrations, or the map would be set up without these two object
        // types.
        MVSpsTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the map is taken down while its factories are still registered,
        // and only then are the registrations dropped, the later one first.
        MVSpsTest::TearDown();
        bin.reset();
        activeTrace.reset();
    }

    static MVSpsCurrentPointSettings *settings(MVNameSpace::ObjectType kind)
    {
        return dynamic_cast<MVSpsCurrentPointObject *>(
                   MVObjectManager::instance()->firstObject(kind))->pointSettings();
    }

    // Held by pointer so that the registrations can start and end at chosen places in SetUp and
    // TearDown, and not with the fixture's construction and destruction.
    std::unique_ptr<MVFakes::ScopedRegistration<MVObjectManager::ObjectFactory>> activeTrace;
    std::unique_ptr<MVFakes::ScopedRegistration<MVObjectManager::ObjectFactory>> bin;
};

TEST_F(MVSpsSettingsDialogTest, TheCurrentPointsTabEditsBothRecords)
{
    const auto receiver = MVNameSpace::SpsCurrentReceiverPointObject;
    const auto shot = MVNameSpace::SpsCurrentShotPointObject;
    QStringList shownColours;
    // Only stores the answer; it runs when the dialog opens, during the trigger below. An ASSERT
    // in it leaves the lambda and not the test, so after a missing tab the checks at the end still
    // run and fail too.
    answerDialogs(QDialog::Accepted, [&](QDialog *dialog) {
        auto *tabs = dialog->findChild<QTabWidget *>();
        ASSERT_TRUE(tabs);
        QWidget *tab = nullptr;
        for (int i = 0; i < tabs->count(); ++i) {
            // Found by its title, so the tab may change its place in the dialog.
            if (tabs->tabText(i) == "SPS Current Points Settings")
                tab = tabs->widget(i);
        }
        ASSERT_TRUE(tab);
        const auto boxes = tab->findChildren<ComboColorBox *>();
        ASSERT_EQ(boxes.size(), 2);
        for (ComboColorBox *box : boxes)
            shownColours.append(box->color().name());
        // The first box belongs to the receiver marker and the second to the shot marker, as the
        // checks at the end expect. Swapping them in the tab would swap the two colours there.
        chooseColor(boxes[0], Qt::darkGreen);
        chooseColor(boxes[1], Qt::magenta);
        // This one box serves both records: unchecking it must switch the centring off for the
        // receiver and the shot marker alike.
        tab->findChild<QCheckBox *>()->setChecked(false);
    });
    QAction *settingsAction = action("Settings...");
    ASSERT_TRUE(settingsAction);
    EXPECT_TRUE(settingsAction->isVisible());
    settingsAction->trigger();
    EXPECT_EQ(dialogTitles, QStringList { "Settings" });
    // The names were noted before the new colours were chosen, so they show what the tab had
    // loaded: the default black of both markers.
    EXPECT_EQ(shownColours, QStringList({ "#000000", "#000000" }));
    EXPECT_EQ(settings(receiver)->color(), QColor(Qt::darkGreen));
    EXPECT_EQ(settings(shot)->color(), QColor(Qt::magenta));
    EXPECT_FALSE(settings(receiver)->positionOnCenter());
    EXPECT_FALSE(settings(shot)->positionOnCenter());
}

#include "tst_mvspslinks.moc"
