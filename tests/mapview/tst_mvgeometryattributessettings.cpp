// The binning grids' settings records: a grid's frame and the shared colouring of the words.

#include <mvcommongeometryattributessettings.h>
#include <mvgeometryattributesmanager.h>
#include <mvgeometryattributessettings.h>

#include <geometryattributesnamespace.h>

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

// Appending makes the element the document's root, and the returned handle shares its node, so
// whatever a record writes to it lands in the caller's document.
QDomElement item(QDomDocument *document)
{
    QDomElement element = document->createElement(QStringLiteral("Item"));
    document->appendChild(element);
    return element;
}

// The check is an EXPECT because gtest's ASSERT macros return without a value and cannot stand in
// a function that returns one. Malformed XML is reported as a failure, but the test goes on with
// whatever root the document has.
QDomElement parse(QDomDocument *document, const QString &xml)
{
    EXPECT_TRUE(document->setContent(xml));
    return document->documentElement();
}

QString roseWord()
{
    return GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::OffsetRoseWord);
}

QString foldWord()
{
    return GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::FoldWord);
}

// The store's standard words, so that the records know the rose word.
class StandardWords : public ::testing::Test
{
protected:
    // The manager is reached through a static instance, so words set by an earlier test would
    // still be there. It is destroyed first, and the parameters are then set on the instance made
    // after that.
    void SetUp() override
    {
        MVGeometryAttributesManager::destroy();
        MVGeometryAttributesManager::instance()->setParameters(
            GeometryAttributesParameters::standartParameters());
    }
    // Destroyed again so that the standard words do not carry over into tests that run without
    // this fixture.
    void TearDown() override { MVGeometryAttributesManager::destroy(); }
};

} // namespace

TEST(MVGeometryAttributesSettings, DefaultsAreWrittenAsTheirNames)
{
    QDomDocument document;
    QDomElement element = item(&document);
    MVGeometryAttributesSettings().write(element);
    EXPECT_EQ(element.attribute("showGrid"), "0");
    EXPECT_EQ(element.attribute("gridColor"), "#00ff00");
    EXPECT_EQ(element.attribute("showBorder"), "1");
    EXPECT_EQ(element.attribute("borderColor"), "#000000");
    EXPECT_EQ(element.attribute("showBindingPoint"), "1");
    EXPECT_EQ(element.attribute("bindingPointShapeColor"), "#ff0000");
}

// Reading starts from nothing; reset brings the defaults back; the marker keeps its fixed form.
TEST(MVGeometryAttributesSettings, ReadStartsFromNothing)
{
    QDomDocument document;
    MVGeometryAttributesSettings settings;
    // Flags are read as numbers, and any number but 0 is true: '2' turns the grid on, while 'yes'
    // and 'true' are not numbers, count as 0 and turn the border and the binding point off.
    settings.read(parse(&document,
                        "<Item showGrid='2' showBorder='yes' showBindingPoint='true' "
                        "bindingPointShapeColor='#123456'/>"));
    EXPECT_TRUE(settings.showGrid());
    EXPECT_FALSE(settings.showBorder());
    EXPECT_FALSE(settings.showBindingPoint());
    // The element has no gridColor or borderColor. They come back invalid and not as the default
    // green and black, so a caller can't rely on defaults after reading a partial record.
    EXPECT_FALSE(settings.gridColor().isValid());
    EXPECT_FALSE(settings.borderColor().isValid());
    // Only the marker's colour comes from the element. Size, shape type, transparent fill and pen
    // width are expected to be the same whatever was read.
    const Shape marker = settings.bindingPointShape();
    EXPECT_EQ(marker.size(), 14);
    EXPECT_EQ(marker.shapeType(), 3);
    EXPECT_EQ(marker.color(), QColor(Qt::transparent));
    EXPECT_EQ(marker.pen().widthF(), 2.0);
    EXPECT_EQ(settings.bindingPointColor(), QColor("#123456"));

    // The record now holds the opposite of its default flags and two invalid colours, so the
    // values below can only come from the reset.
    settings.reset();
    EXPECT_FALSE(settings.showGrid());
    EXPECT_TRUE(settings.showBorder());
    EXPECT_EQ(settings.gridColor(), QColor(Qt::green));
    EXPECT_EQ(settings.bindingPointColor(), QColor(Qt::red));
}

TEST(MVGeometryAttributesSettings, WriteThenReadGivesTheSameRecord)
{
    MVGeometryAttributesSettings settings;
    settings.setShowGrid(true);
    // Colours are written as #rrggbb, which has no room for the alpha of 40, so an opaque colour
    // is expected back.
    settings.setGridColor(QColor(10, 20, 30, 40));
    // The border's flag is left at its default of true. A missing flag would be read as false, so
    // finding it true afterwards shows that untouched defaults are written too.
    settings.setShowBindingPoint(false);
    settings.setBindingPointColor(Qt::blue);
    QDomDocument document;
    QDomElement element = item(&document);
    settings.write(element);
    MVGeometryAttributesSettings back;
    back.read(element);
    EXPECT_TRUE(back.showGrid());
    EXPECT_EQ(back.gridColor(), QColor(10, 20, 30)); // alpha is not kept
    EXPECT_TRUE(back.showBorder());
    EXPECT_FALSE(back.showBindingPoint());
    EXPECT_EQ(back.bindingPointColor(), QColor(Qt::blue));
}

TEST_F(StandardWords, AnEmptyRecordWritesOnlyTheCurrentWord)
{
    MVCommonGeometryAttributesSettings settings;
    EXPECT_EQ(settings.currentAttributeName(), foldWord());
    QDomDocument document;
    QDomElement element = item(&document);
    // The record has no words at all, so this name matches none of them. It is kept and written as
    // given, without a check against the list.
    settings.setCurrentAttributeName("Word");
    settings.write(element);
    // The single attribute is the current word's name; with no words there are no child elements
    // either.
    EXPECT_EQ(element.attributes().count(), 1);
    EXPECT_TRUE(element.firstChildElement().isNull());
    MVCommonGeometryAttributesSettings back;
    back.read(element);
    EXPECT_TRUE(back.attributeNames().isEmpty());
    EXPECT_EQ(back.currentAttributeName(), "Word");
}

TEST_F(StandardWords, WriteThenReadKeepsEveryValue)
{
    MVCommonGeometryAttributesSettings settings;
    settings.setAttributeNames({ foldWord(), roseWord() });
    // Neither number is exact in a short decimal text. About 17 significant digits are needed to
    // get the same double back, and the entries are compared exactly below, so writing fewer
    // digits would fail here.
    settings.setRange(foldWord(), 1.0 / 3.0, 12345.678901234567);
    settings.setClipRange(foldWord(), 2.0, 3.0);
    settings.setApplyCustomRange(foldWord(), true);
    settings.setApplyUnlimitedBorders(foldWord(), true);
    settings.setHistogramColumnCount(foldWord(), 7);
    // The alpha of 4 is lost in writing, as with the grid's colours; the check below expects
    // QColor(1, 2, 3).
    settings.setOffsetRoseColor(roseWord(), QColor(1, 2, 3, 4));
    settings.setBinColor(roseWord(), Qt::yellow);
    settings.setAngleStep(roseWord(), 15.0);
    settings.setOffsetStep(roseWord(), 250.0);
    settings.setTracePalette(roseWord(), Palette::defaultInterpolatedPalette());
    QDomDocument document;
    QDomElement element = item(&document);
    settings.write(element);
    MVCommonGeometryAttributesSettings back;
    back.read(element);
    EXPECT_EQ(back.attributeNames(), settings.attributeNames());
    EXPECT_TRUE(back.entry(foldWord()) == settings.entry(foldWord()));
    EXPECT_EQ(back.offsetRoseColor(roseWord()), QColor(1, 2, 3));
    EXPECT_EQ(back.binColor(roseWord()), QColor(Qt::yellow));
    EXPECT_EQ(back.roseEntry(roseWord()).angleStep, 15.0);
    EXPECT_EQ(back.roseEntry(roseWord()).offsetStep, 250.0);
    EXPECT_EQ(back.tracePalette(roseWord()), Palette::defaultInterpolatedPalette());
    // No palette was set for the rose word, so this compares the one it was given when its name
    // was added.
    EXPECT_EQ(back.palette(roseWord()), settings.palette(roseWord()));
}

// Flags are integers; a missing "Palette" takes the word's default (the rose palette for a rose
// word) and a missing "TracePalette" the default one, so the lists stay in step; of two
// palettes the first counts.
TEST_F(StandardWords, ReadingIrregularEntries)
{
    QDomDocument document;
    MVCommonGeometryAttributesSettings settings;
    // QString::arg puts the fold word into both places marked %1, so the current word is also the
    // first entry. Its 'true' is not a number and reads as false, while '2' reads as true.
    settings.read(
        parse(&document,
              QStringLiteral(
                  "<Item currentAttributeName='%1'>"
                  "<AttributeWordSettings name='%1' applyCustomRange='true' "
                  "applyUnlimitedBorders='2'/>"
                  "<AttributeWordSettings name='%2' applyCustomRange='2'>"
                  "<Palette><Pick value='0' color='#ff0000'/></Palette>"
                  "<Palette><Pick value='0' color='#00ff00'/></Palette></AttributeWordSettings>"
                  "<AttributeWordSettings name='%3'/>"
                  "</Item>")
                  .arg(foldWord(), "Other", roseWord())));
    // The words keep the order of their elements. The test stops here if a name is missing, since
    // the lookups below go by these names.
    ASSERT_EQ(settings.attributeNames(), (QStringList { foldWord(), "Other", roseWord() }));
    EXPECT_FALSE(settings.entry(foldWord()).applyCustomRange);
    EXPECT_TRUE(settings.entry(foldWord()).applyUnlimitedBorders);
    EXPECT_TRUE(settings.entry("Other").applyCustomRange);
    EXPECT_EQ(settings.palette(foldWord()), Palette::defaultDiscretePalette());
    EXPECT_EQ(settings.palette("Other").colorAt(0.0), QColor(Qt::red));
    EXPECT_EQ(settings.palette(roseWord()),
              MVCommonGeometryAttributesSettings::rosePalette(Qt::black));
    EXPECT_EQ(settings.tracePalette(roseWord()), Palette::defaultDiscretePalette());
}

TEST_F(StandardWords, ResetKeepsRangesAndGivesRosesTheBlackPalette)
{
    MVCommonGeometryAttributesSettings settings;
    settings.setAttributeNames({ foldWord(), roseWord() });
    settings.setRange(foldWord(), 1.0, 2.0);
    settings.setClipRange(foldWord(), 1.5, 1.75);
    settings.setApplyCustomRange(foldWord(), true);
    settings.setOffsetRoseColor(roseWord(), Qt::red);
    settings.setPalette(roseWord(), MVCommonGeometryAttributesSettings::rosePalette(Qt::red));
    // Reset brings back colours, palettes and the custom range flag but leaves the four range
    // values: the fold word keeps 1 to 2 and its clip of 1.5 to 1.75, now with applyCustomRange
    // off.
    settings.reset();
    const MVAttributeColorSettings::Entry fold = settings.entry(foldWord());
    EXPECT_EQ(fold.minimum, 1.0);
    EXPECT_EQ(fold.maximum, 2.0);
    EXPECT_EQ(fold.clipMinimum, 1.5);
    EXPECT_EQ(fold.clipMaximum, 1.75);
    EXPECT_FALSE(fold.applyCustomRange);
    EXPECT_EQ(settings.offsetRoseColor(roseWord()), QColor(Qt::black));
    const Palette rose = settings.palette(roseWord());
    // The size is asserted first because at(0) and at(1) on a shorter list would end the program.
    // A pick is a pair of position and colour.
    ASSERT_EQ(rose.picks().size(), 2);
    EXPECT_EQ(rose.picks().at(0).second, QColor(Qt::black));
    EXPECT_EQ(rose.picks().at(1).first, 1.0);
}

TEST_F(StandardWords, NewNamesStartAtTheDefaultsAndOldOnesKeepTheirValues)
{
    MVCommonGeometryAttributesSettings settings;
    settings.setAttributeNames({ "A", "B" });
    settings.setRange("A", 1.0, 2.0);
    settings.setBinColor("B", Qt::red);
    // The same names in another order. Values must follow the name and not the place in the list:
    // by place, "A" would now hold what belonged to "B".
    settings.setAttributeNames({ "B", "A" });
    EXPECT_EQ(settings.entry("A").maximum, 2.0);
    EXPECT_EQ(settings.binColor("B"), QColor(Qt::red));
    // "B" goes and "C" comes. "C" takes the place where "A" stood with its range of 1 to 2, so
    // leftovers of either old word would show: that range from "A", or the red bin colour from
    // "B".
    settings.setAttributeNames({ "A", "C" });
    const MVAttributeColorSettings::Entry c = settings.entry("C");
    // All four ends start at the same value, so a new word has an empty range until setRange is
    // called for it.
    for (double value : { c.minimum, c.maximum, c.clipMinimum, c.clipMaximum })
        EXPECT_EQ(value, -1e6);
    EXPECT_EQ(c.histogramColumnCount, 100);
    const MVCommonGeometryAttributesSettings::RoseEntry rose = settings.roseEntry("C");
    EXPECT_EQ(rose.offsetRoseColor, QColor(Qt::black));
    EXPECT_EQ(rose.binColor, QColor(Qt::white));
    EXPECT_EQ(rose.angleStep, 10.0);
    EXPECT_EQ(rose.offsetStep, 100.0);
}
