/*
 * Checks how symbols set on receiver and shot points reach the active pattern, the active trace
 * and the current SPS points. The fixture registers object factories whose objects carry real
 * marker records or records that just store what they are given. A test opens datasets or SPS
 * sets, changes the point records, triggers activation or a page change, and reads the receiving
 * records. Patterns are expected to take a symbol unchanged, while trace and current point markers
 * take the same image type and 10 more in size, such as 20 becoming 30.
 */
#include "mvpointsfixture.h"

#include <attributeword.h>
#include <datasetnamespace.h>
#include <mapviewfakes.h>
#include <mvactivetracesettings.h>
#include <mvobjectmanager.h>
#include <mvpatternsymbols.h>
#include <mvpointsymbolsettings.h>
#include <mvspscurrentreceiverpointsettings.h>
#include <mvspscurrentshotpointsettings.h>
#include <mvspspatternset.h>
#include <mvspsreceiverswidgetcontroller.h>
#include <mvspsshotswidgetcontroller.h>
#include <sskeysdata.h>
#include <sskeysformat.h>
#include <tdtracemanager.h>

#include <QComboBox>

#include <memory>
#include <vector>

namespace {

using MVFakes::FakeObject;
using ObjectRegistration = MVFakes::ScopedRegistration<MVObjectManager::ObjectFactory>;

// A pattern record that only keeps the symbols handed to it.
class PatternRecord : public MVObjectSettings, public MVPatternSymbols
{
public:
    void setReceiverSymbol(int imageType, double pointSize) override
    {
        receiver = { imageType, pointSize };
    }
    void setShotSymbol(int imageType, double pointSize) override
    {
        shot = { imageType, pointSize };
    }

    // Both pairs start at zero, a value no test hands over, so a symbol that never arrived shows
    // up as a mismatch.
    QPair<int, double> receiver { 0, 0.0 };
    QPair<int, double> shot { 0, 0.0 };
};

// The SPS active pattern, showing the pattern of the SPS set it is told.
class SpsPatternObject : public FakeObject, public MVSpsPatternSet
{
public:
    using FakeObject::FakeObject;
    int spsObjectId() const override { return spsId; }
    // Stays at -1, meaning no shown set, until a test writes the id of an opened set here.
    int spsId = -1;
};

// The pattern, marker and current point kinds the point pages hand their symbols to, as
// records of their real kinds (the markers) or keeping only what they are handed (patterns).
class MVPointHandOverTest : public MVPointsTest
{
protected:
    // Registers a factory for the type. record() runs inside the factory, once per created object,
    // so no two objects share settings.
    template<typename Object>
    void registerKind(MVNameSpace::ObjectType type, std::function<MVObjectSettings *()> record)
    {
        // The lambda copies type and record, as it runs after this call has returned; the
        // registration goes into the fixture's vector to outlive the call too.
        registrations.push_back(std::make_unique<ObjectRegistration>(
            &MVObjectManager::registerObjectType, type,
            [type, record](int id, int parentId, MVObjectSettings *common) {
                auto *object = new Object(type, id, parentId, common);
                object->useSettings(record());
                return object;
            }));
    }

    void SetUp() override
    {
        MVPointsTest::SetUp();
        registerKind<FakeObject>(MVNameSpace::ActivePatternObject,
                                 [] { return new PatternRecord; });
        registerKind<FakeObject>(MVNameSpace::ActiveTraceObject,
                                 [] { return new MVActiveTraceSettings; });
        registerKind<SpsPatternObject>(MVNameSpace::SpsActivePatternObject,
                                       [] { return new PatternRecord; });
        registerKind<FakeObject>(MVNameSpace::SpsCurrentReceiverPointObject,
                                 [] { return new MVSpsCurrentReceiverPointSettings; });
        registerKind<FakeObject>(MVNameSpace::SpsCurrentShotPointObject,
                                 [] { return new MVSpsCurrentShotPointSettings; });
    }

    void TearDown() override
    {
        // The factories stay registered while the base fixture tears down, and are dropped once it
        // is done.
        MVPointsTest::TearDown();
        registrations.clear();
    }

    static PatternRecord *pattern(MVObject *object)
    {
        // The cast is unchecked, so the object must be of one of the two pattern kinds whose
        // factory in SetUp() makes a PatternRecord.
        return static_cast<PatternRecord *>(object->settings());
    }
    static MVPointMarkerSettings *marker(MVObject *object)
    {
        return static_cast<MVPointMarkerSettings *>(object->settings());
    }
    static MVPointSymbolSettings *symbol(MVObject *object)
    {
        return static_cast<MVPointSymbolSettings *>(object->settings());
    }

    std::vector<std::unique_ptr<ObjectRegistration>> registrations;
};

SSKeysFormat keysOf(std::initializer_list<DatasetNameSpace::HeaderWord> words)
{
    SSKeysFormat keys;
    for (DatasetNameSpace::HeaderWord word : words)
        keys << AttributeWord::fromHeaderWord(word);
    return keys;
}

// Receivers carry {6, 20} and shots {9, 7}. With shot gathers each symbol goes to its own half of
// the pattern; with receiver gathers the halves swap, so the pattern's shot symbol is {6, 20}. The
// trace follows the receivers in both cases, as image 6 and size 20 + 10 = 30.
TEST_F(MVPointHandOverTest, TheDisplayedDatasetsSymbolsGoToThePatternByGatherAndToTheTrace)
{
    struct Case
    {
        const char *name;
        SSKeysFormat keys;
        // Which of the pattern's symbols the receivers give.
        bool receiversMarkTheGather;
    };
    const Case cases[] = {
        { "shot gathers", keysOf({ DatasetNameSpace::FieldRecordWord }), false },
        { "receiver gathers",
          keysOf({ DatasetNameSpace::ReceiverLineWord, DatasetNameSpace::ReceiverPointWord }),
          true },
    };
    for (const Case &c : cases) {
        useKeys(c.keys);
        const int shown =
            openLine(QStringLiteral("On display %1").arg(c.name), { { 0, 0 } }, { { 0, 0 } });
        const int other =
            openLine(QStringLiteral("Other %1").arg(c.name), { { 0, 0 } }, { { 0, 0 } });
        MVObject *receivers = object(MVNameSpace::DatasetReceiversObject, shown);
        MVObject *shots = object(MVNameSpace::DatasetShotsObject, shown);
        symbol(receivers)->setImageType(6);
        symbol(receivers)->setPointSize(20);
        symbol(shots)->setImageType(9);
        symbol(shots)->setPointSize(7);
        // Looked up inside the loop, so no pointer is carried past the dropWindow() that ends each
        // round.
        MVObjectManager *manager = MVObjectManager::instance();
        PatternRecord *p = pattern(manager->activePatternObject());
        MVPointMarkerSettings *trace = marker(manager->activeTraceObject());

        // The symbols were written straight to the records, so this activation is what has to
        // carry them over.
        TDTraceManager::instance()->activateSeismogram(shown, SSKeysData(c.keys));
        const QPair<int, double> receiverSymbol { 6, 20.0 }, shotSymbol { 9, 7.0 };
        EXPECT_EQ(p->shot, c.receiversMarkTheGather ? receiverSymbol : shotSymbol) << c.name;
        EXPECT_EQ(p->receiver, c.receiversMarkTheGather ? shotSymbol : receiverSymbol) << c.name;
        EXPECT_EQ(trace->imageType(), 6) << c.name;
        EXPECT_EQ(trace->pointSize(), 30.0) << c.name;

        // Applying another dataset's receivers hands on those of the dataset on display.
        symbol(receivers)->setPointSize(40);
        // The other dataset's receivers keep the symbol they were opened with, so the expected 50,
        // which is 40 + 10, points to the dataset on display.
        activate(object(MVNameSpace::DatasetReceiversObject, other));
        static_cast<MVPointsWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::DatasetReceiversObject))
            ->applySettings();
        EXPECT_EQ(trace->pointSize(), 50.0) << c.name;
        dropWindow();
    }
}

TEST_F(MVPointHandOverTest, SpsPointsHandTheirSymbolsOnFromTheShownPatternsSet)
{
    const int first = openSps("X1", { { 0, 0 } }, { { 0, 0 } });
    const int second = openSps("X2", { { 0, 0 } }, { { 0, 0 } });
    MVObjectManager *manager = MVObjectManager::instance();
    auto *patternObject = static_cast<SpsPatternObject *>(manager->spsActivePatternObject());
    PatternRecord *p = pattern(patternObject);
    MVPointMarkerSettings *receiverPoint = marker(manager->spsCurrentReceiverPointObject());
    MVPointMarkerSettings *shotPoint = marker(manager->spsCurrentShotPointObject());
    // A symbol unlike those of both sets, so a hand-over that comes too early would be seen.
    receiverPoint->setImageType(2);
    receiverPoint->setPointSize(3);
    // Just one half of each symbol is changed; the rest keeps its default, image 8 for receivers
    // and size 15 for shots. The first set thus has {8, 20} and {4, 15}, the second {8, 60} and
    // {5, 15}.
    for (int sps : { first, second }) {
        symbol(object(MVNameSpace::SpsReceiversObject, sps))->setPointSize(sps == first ? 20 : 60);
        symbol(object(MVNameSpace::SpsShotsObject, sps))->setImageType(sps == first ? 4 : 5);
    }
    auto *receiversPage = static_cast<MVSpsReceiversWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsReceiversObject));
    auto *shotsPage = static_cast<MVSpsShotsWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsShotsObject));

    // Before any pattern the current point keeps its symbol.
    receiversPage->currentPointActivated();
    EXPECT_EQ(receiverPoint->imageType(), 2);
    EXPECT_EQ(receiverPoint->pointSize(), 3.0);

    patternObject->spsId = second;
    receiversPage->activePatternActivated();
    shotsPage->activePatternActivated();
    EXPECT_EQ(p->receiver, qMakePair(8, 60.0));
    EXPECT_EQ(p->shot, qMakePair(5, 15.0));
    // Moving to the first set changes the source: its receivers' 20 becomes 30 on the current
    // point.
    patternObject->spsId = first;
    receiversPage->currentPointActivated();
    EXPECT_EQ(receiverPoint->imageType(), 8);
    EXPECT_EQ(receiverPoint->pointSize(), 30.0);

    // A new shot image while the pattern shows goes to the pattern and the current shot point.
    activate(object(MVNameSpace::SpsShotsObject, first));
    // findData() picks the entry by image type, so the test does not depend on the order of the
    // combo box. The index change has to bring 11 to both records, with the default size 15 for
    // the pattern and 25 for the point.
    auto *image = shotsPage->page()->findChild<QComboBox *>("comboBoxImage");
    image->setCurrentIndex(image->findData(11));
    EXPECT_EQ(p->shot, qMakePair(11, 15.0));
    EXPECT_EQ(shotPoint->imageType(), 11);
    EXPECT_EQ(shotPoint->pointSize(), 25.0);
    // Colours are never handed on.
    EXPECT_EQ(receiverPoint->color(), MVSpsCurrentReceiverPointSettings().color());
}

} // namespace
