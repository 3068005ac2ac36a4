/*
 * Checks the settings record of the active pattern attributes and the map layer that draws from
 * it. The tests of the record fill it, then change its list of names, reset it or send it through
 * a DOM element, and compare what it holds afterwards. The tests of the layer share a fixture in
 * which the layer keeps a pointer to the record: a test sets points and settings, paints straight
 * into an image without a scene, and judges the result by its pixels. The points and the flag that
 * lets the layer draw are set separately.
 */
#include <attributesdata.h>
#include <labellayer.h>
#include <mvactivepatternattributeslayer.h>
#include <mvactivepatternattributesobject.h>
#include <mvactivepatternattributessettings.h>
#include <mvnamespace.h>

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Narrowed to float because the points carry float values, so a comparison with a stored value is
// exact.
const float Blank = float(AttributesData::blankValue().toDouble());

// The two colours differ from the white background and from the green centre symbol, so one pixel
// tells which half of the range a value fell in, or that nothing was drawn there.
Palette twoClasses()
{
    return Palette::discrete({ QColor(Qt::red), QColor(Qt::blue) });
}

// Writes into a bare element and reads it into a second record, which starts from the defaults.
// Values under test should therefore differ from the defaults, or a value lost on the way could go
// unnoticed.
std::unique_ptr<MVActivePatternAttributesSettings>
roundTrip(const MVActivePatternAttributesSettings &settings)
{
    QDomDocument document;
    QDomElement item = document.createElement(QStringLiteral("Item"));
    document.appendChild(item);
    settings.write(item);
    auto back = std::make_unique<MVActivePatternAttributesSettings>();
    back->read(item);
    return back;
}

} // namespace

TEST(MVActivePatternAttributesSettingsTest, DefaultsOfTheRecordAndOfNewEntries)
{
    MVActivePatternAttributesSettings s;
    EXPECT_EQ(s.shotImageType(), 12);
    EXPECT_EQ(s.shotColor(), QColor(Qt::black));
    EXPECT_EQ(s.shotPointSize(), 15.0);
    EXPECT_EQ(s.currentAttributeName(),
              AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute));
    EXPECT_EQ(s.attributeImageType(), 3);
    EXPECT_EQ(s.attributePointSize(), 25.0);
    EXPECT_TRUE(s.showLabel());
    EXPECT_EQ(s.labelColor(), QColor(Qt::black));
    EXPECT_TRUE(s.attributeNames().isEmpty());

    s.setAttributeNames({ "A" });
    EXPECT_EQ(s.palette("A"), Palette::defaultDiscretePalette());
    EXPECT_FALSE(s.applyCustomRange("A"));
    // The four limits start at -1e6, the number the layer treats as blank, so a new entry clips
    // nothing until a range is set.
    for (double limit : { s.minimum("A"), s.maximum("A"), s.clipMinimum("A"), s.clipMaximum("A") })
        EXPECT_EQ(limit, -1e6);
    EXPECT_EQ(s.histogramColumnCount("A"), 100);
    // A discrete palette stores two picks for one class, hence half the number of picks.
    EXPECT_EQ(s.paletteClassCount("A"), Palette::defaultDiscretePalette().picks().size() / 2);
}

// Entries are matched by name and not by position. D takes the second place, which B held with a
// range of 5 to 6, and must still start at -1e6; A moves from first to last and keeps its range of
// 1 to 2.
TEST(MVActivePatternAttributesSettingsTest, NewNamesKeepTheEntriesOfSharedNames)
{
    MVActivePatternAttributesSettings s;
    s.setAttributeNames({ "A", "B", "C" });
    s.setPalette("A", twoClasses());
    s.setApplyCustomRange("A", true);
    s.setRange("A", 1, 2);
    s.setClipRange("C", 3, 4);
    s.setHistogramColumnCount("C", 7);
    s.setRange("B", 5, 6);

    s.setAttributeNames({ "C", "D", "A" });
    EXPECT_EQ(s.attributeNames(), QStringList({ "C", "D", "A" }));
    EXPECT_EQ(s.palette("A"), twoClasses());
    EXPECT_TRUE(s.applyCustomRange("A"));
    EXPECT_EQ(s.minimum("A"), 1.0);
    EXPECT_EQ(s.maximum("A"), 2.0);
    EXPECT_EQ(s.clipMinimum("C"), 3.0);
    EXPECT_EQ(s.clipMaximum("C"), 4.0);
    EXPECT_EQ(s.histogramColumnCount("C"), 7);
    EXPECT_EQ(s.palette("D"), Palette::defaultDiscretePalette());
    EXPECT_EQ(s.minimum("D"), -1e6);
    EXPECT_EQ(s.histogramColumnCount("D"), 100);
    EXPECT_FALSE(s.hasAttribute("B"));
    // Case matters: "a" is another name.
    s.setAttributeNames({ "a" });
    // The entry "A" had this flag on, so false shows that "a" began as a new entry.
    EXPECT_FALSE(s.applyCustomRange("a"));
    s.setAttributeNames({});
    EXPECT_FALSE(s.hasAttribute("a"));
}

// Values are changed in the current entry B and in the other entry A, since reset has to reach
// both, while the list of names and the choice of B stay as they are.
TEST(MVActivePatternAttributesSettingsTest, ResetKeepsNamesAndCurrentName)
{
    MVActivePatternAttributesSettings s;
    s.setAttributeNames({ "A", "B" });
    s.setCurrentAttributeName("B");
    s.setPalette("B", twoClasses());
    s.setApplyCustomRange("B", true);
    s.setRange("B", 1, 2);
    s.setHistogramColumnCount("A", 9);
    s.setShotImageType(1);
    s.setShotColor(Qt::red);
    s.setShotPointSize(3);
    s.setAttributeImageType(5);
    s.setAttributePointSize(7);
    s.setShowLabel(false);
    s.setLabelColor(Qt::green);
    s.reset();
    EXPECT_EQ(s.attributeNames(), QStringList({ "A", "B" }));
    EXPECT_EQ(s.currentAttributeName(), "B");
    EXPECT_EQ(s.palette("B"), Palette::defaultDiscretePalette());
    EXPECT_FALSE(s.applyCustomRange("B"));
    EXPECT_EQ(s.maximum("B"), -1e6);
    EXPECT_EQ(s.histogramColumnCount("A"), 100);
    EXPECT_EQ(s.shotImageType(), 12);
    EXPECT_EQ(s.shotColor(), QColor(Qt::black));
    EXPECT_EQ(s.shotPointSize(), 15.0);
    EXPECT_EQ(s.attributeImageType(), 3);
    EXPECT_EQ(s.attributePointSize(), 25.0);
    EXPECT_TRUE(s.showLabel());
    EXPECT_EQ(s.labelColor(), QColor(Qt::black));
}

TEST(MVActivePatternAttributesSettingsTest, DocumentRoundTripKeepsEveryValueAndPaletteKind)
{
    MVActivePatternAttributesSettings s;
    s.setAttributeNames({ "A", "B" });
    s.setCurrentAttributeName("B");
    s.setPalette("A", twoClasses());
    // The picks stop at 0.3 and leave out 1.0, so a reader that added an end pick of its own would
    // break the equality below.
    Palette interpolated(Palette::Interpolated);
    interpolated.setColorAt(0.0, QColor("#102030"));
    interpolated.setColorAt(0.3, QColor("#405060"));
    s.setPalette("B", interpolated);
    s.setApplyCustomRange("A", true);
    // Neither 0.1 nor a third has an exact binary form, and the values are compared with ==, so
    // the text has to carry enough digits for a double. With six significant digits 1e7 / 3 would
    // come back as 3333330.
    s.setRange("A", 0.1, 1e7 / 3);
    s.setClipRange("A", -2.5, 1.0 / 3);
    s.setHistogramColumnCount("B", 17);
    s.setShotImageType(5);
    s.setShotColor(QColor("#fc0fc0"));
    s.setShotPointSize(12.25);
    s.setAttributeImageType(9);
    s.setAttributePointSize(0.5);
    s.setShowLabel(false);
    s.setLabelColor(QColor("#0000ff"));

    const auto back = roundTrip(s);
    EXPECT_EQ(back->attributeNames(), QStringList({ "A", "B" }));
    EXPECT_EQ(back->currentAttributeName(), "B");
    // A discrete palette comes back discrete with exactly its picks.
    EXPECT_EQ(back->palette("A"), twoClasses());
    EXPECT_EQ(back->palette("A").kind(), Palette::Discrete);
    EXPECT_EQ(back->palette("B"), interpolated);
    EXPECT_TRUE(back->applyCustomRange("A"));
    EXPECT_FALSE(back->applyCustomRange("B"));
    EXPECT_EQ(back->minimum("A"), 0.1);
    EXPECT_EQ(back->maximum("A"), 1e7 / 3);
    EXPECT_EQ(back->clipMinimum("A"), -2.5);
    EXPECT_EQ(back->clipMaximum("A"), 1.0 / 3);
    // A limit missing from the element is read as 0, so -1e6 here means that untouched limits are
    // written out as well.
    EXPECT_EQ(back->minimum("B"), -1e6);
    EXPECT_EQ(back->histogramColumnCount("B"), 17);
    EXPECT_EQ(back->shotImageType(), 5);
    EXPECT_EQ(back->shotColor(), QColor("#fc0fc0"));
    EXPECT_EQ(back->shotPointSize(), 12.25);
    EXPECT_EQ(back->attributeImageType(), 9);
    EXPECT_EQ(back->attributePointSize(), 0.5);
    EXPECT_FALSE(back->showLabel());
    EXPECT_EQ(back->labelColor(), QColor("#0000ff"));
}

// What the element lacks becomes zero, false, empty or an invalid colour, not the value a new
// record has. The shot image type, for one, goes from 12 to 0, so code that writes the record must
// put out each value it wants back.
TEST(MVActivePatternAttributesSettingsTest, ReadingTakesNoDefaults)
{
    QDomDocument document;
    // A has no palette, B has one without a kind, and C has a pick below a different element,
    // which must not be taken for a palette.
    document.setContent(QStringLiteral(
        "<Item><AttributeWordSettings name=\"A\"/>"
        "<AttributeWordSettings name=\"B\"><Palette><Pick value=\"0.5\" color=\"#00ff00\"/>"
        "</Palette></AttributeWordSettings>"
        "<AttributeWordSettings name=\"C\"><Other><Pick value=\"0\" color=\"#ff0000\"/>"
        "</Other></AttributeWordSettings></Item>"));
    MVActivePatternAttributesSettings s;
    s.read(document.documentElement());
    EXPECT_EQ(s.shotImageType(), 0);
    EXPECT_FALSE(s.shotColor().isValid());
    EXPECT_EQ(s.shotPointSize(), 0.0);
    EXPECT_TRUE(s.currentAttributeName().isEmpty());
    EXPECT_FALSE(s.showLabel());
    EXPECT_FALSE(s.labelColor().isValid());
    EXPECT_EQ(s.attributeNames(), QStringList({ "A", "B", "C" }));
    EXPECT_EQ(s.minimum("A"), 0.0);
    EXPECT_EQ(s.histogramColumnCount("A"), 0);
    // Without a palette element the default interpolated palette; a palette without a kind
    // is interpolated, holding exactly its picks.
    EXPECT_EQ(s.palette("A"), Palette::defaultInterpolatedPalette());
    Palette green(Palette::Interpolated);
    green.setColorAt(0.5, QColor("#00ff00"));
    EXPECT_EQ(s.palette("B"), green);
    EXPECT_EQ(s.palette("C"), Palette::defaultInterpolatedPalette());
}

namespace {

// A layer with its record, painted at one pixel per map unit with the map origin at (10, 10).
class PatternLayerTest : public ::testing::Test
{
protected:
    // The names come first because they create the entry that the palette is then stored in. The
    // symbol size of 4 is well below the spacing of 20 between points, so neighbouring symbols do
    // not overlap.
    void SetUp() override
    {
        settings.setAttributeNames({ "A" });
        settings.setCurrentAttributeName("A");
        settings.setPalette("A", twoClasses());
        settings.setShotColor(Qt::green);
        settings.setShotImageType(3);
        settings.setShotPointSize(4);
        settings.setAttributeImageType(3);
        settings.setAttributePointSize(4);
    }

    // Points at x = 10, 30, 50, ... on y = 0, with the values; the centre at (0, 40).
    void setPoints(const QVector<float> &values)
    {
        QVector<AttributePoint> points;
        for (int i = 0; i < values.size(); ++i)
            points.append({ 10.0f + 20 * i, 0.0f, values.at(i) });
        layer.setPoints(points);
        layer.setCentrePoint(QPointF(0, 40));
        // The layer draws nothing while this flag is off, even if it holds points and a centre.
        layer.setHasPoints(true);
    }

    // Map position (x, y) lands on pixel (10 + scale * x, 10 + scale * y). Translating before
    // scaling keeps the origin at pixel (10, 10) for any scale. At scale 1 point 0, at map x = 10,
    // is found at pixel x = 20.
    QImage paint(double scale = 1.0)
    {
        QImage image(200, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(10, 10);
        painter.scale(scale, scale);
        QStyleOptionGraphicsItem option;
        layer.paint(&painter, &option);
        return image;
    }

    // The colour at the middle of point i.
    static QColor at(const QImage &image, int i) { return image.pixelColor(20 + 20 * i, 10); }

    // Declared before the layer, which takes its address on construction. Members are destroyed in
    // reverse order, so the record outlives the layer's pointer to it.
    MVActivePatternAttributesSettings settings;
    MVActivePatternAttributesLayer layer { &settings };
};

} // namespace

TEST_F(PatternLayerTest, RangeOfTheValuesSkipsBlanks)
{
    struct Case
    {
        const char *name;
        QVector<float> values;
        double minimum, maximum;
    };
    // With no value left after the blanks are skipped, both ends are -1e6. Blanks stay in
    // values(), which returns the list as it was set.
    const Case cases[] = {
        { "mixed", { Blank, 3, -1, Blank, 2 }, -1, 3 },
        { "every value blank", { Blank, Blank }, -1e6, -1e6 },
        { "none", {}, -1e6, -1e6 },
    };
    for (const Case &c : cases) {
        QVector<AttributePoint> points;
        for (float v : c.values)
            points.append({ 0, 0, v });
        layer.setPoints(points);
        EXPECT_EQ(layer.minimumValue(), c.minimum) << c.name;
        EXPECT_EQ(layer.maximumValue(), c.maximum) << c.name;
        EXPECT_EQ(layer.values(), c.values) << c.name;
    }
}

// Values 0 .. 10: below 5 red, from 5 on blue; the clip limits [2, 8] unless blank.
TEST_F(PatternLayerTest, ClipLimitsAndColoursAtTheRangeEnds)
{
    struct Case
    {
        const char *name;
        float value;
        double clipMinimum, clipMaximum;
        QColor expected;
    };
    const QColor red(Qt::red), blue(Qt::blue), white(Qt::white);
    // Both limits belong to the clip range: 2 and 8 are drawn, 1.99 and 8.01 are not. A blank
    // minimum also switches off the maximum, so 9.5 is drawn although it lies above 8.
    const Case cases[] = {
        { "at the clip minimum", 2.0f, 2, 8, red },
        { "just below the clip minimum", 1.99f, 2, 8, white },
        { "at the clip maximum", 8.0f, 2, 8, blue },
        { "just above the clip maximum", 8.01f, 2, 8, white },
        { "blank clip minimum clips nothing", 9.5f, -1e6, 8, blue },
        { "blank value", Blank, -1e6, 8, white },
    };
    for (const Case &c : cases) {
        // The points 0 and 10 fix the value range, so the colour of the third point depends on its
        // own value alone. That point is at map x = 50, pixel x = 60.
        setPoints({ 0.0f, 10.0f, c.value });
        settings.setClipRange("A", c.clipMinimum, c.clipMaximum);
        EXPECT_EQ(at(paint(), 2), c.expected) << c.name;
    }
    // With a custom range of [4, 6], 0 takes the colour at 0 and 10 that at 1.
    settings.setClipRange("A", -1e6, -1e6);
    settings.setApplyCustomRange("A", true);
    // Both values lie outside 4 to 6, so the colours show that such values are drawn in the colour
    // of the nearer end and not left out.
    settings.setRange("A", 4, 6);
    setPoints({ 0.0f, 10.0f });
    const QImage image = paint();
    EXPECT_EQ(at(image, 0), red);
    EXPECT_EQ(at(image, 1), blue);
}

TEST_F(PatternLayerTest, OnlyTheCentreWithoutAColourRange)
{
    struct Case
    {
        const char *name;
        QVector<float> values;
        QString current;
    };
    // Equal values give a range of no width, blanks give no range, and "B" has no entry to take a
    // palette from. In these cases the points are skipped but the centre is still drawn.
    const Case cases[] = {
        { "equal values", { 5, 5, 5 }, "A" },
        { "every value blank", { Blank, Blank }, "A" },
        { "attribute without entry", { 0, 10 }, "B" },
    };
    for (const Case &c : cases) {
        settings.setCurrentAttributeName(c.current);
        setPoints(c.values);
        const QImage image = paint();
        EXPECT_EQ(at(image, 0), QColor(Qt::white)) << c.name;
        // The centre at map (0, 40) is pixel (10, 50).
        EXPECT_EQ(image.pixelColor(10, 50), QColor(Qt::green)) << c.name;
    }
    // The points and the centre are still set, so the flag alone makes the centre disappear.
    layer.setHasPoints(false);
    const QImage nothing = paint();
    EXPECT_EQ(nothing.pixelColor(10, 50), QColor(Qt::white));
}

TEST_F(PatternLayerTest, SymbolSizesFollowTheScale)
{
    setPoints({ 0.0f, 10.0f });
    struct Case
    {
        double scale;
        int redPixels;
    };
    // Four map units: a 4 x 4 square at scale 1, 8 x 8 at scale 2, one pixel at 0.2.
    for (const Case &c : { Case { 1.0, 16 }, Case { 2.0, 64 }, Case { 0.2, 1 } }) {
        const QImage image = paint(c.scale);
        // Value 0 is the one red point and 10 is blue, so the count is the area of one symbol. A
        // blended edge pixel would not equal pure red and would lower the count. At scale 0.2 the
        // side is 0.8 pixel, and one pixel must remain.
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                red += image.pixelColor(x, y) == QColor(Qt::red);
        }
        EXPECT_EQ(red, c.redPixels) << c.scale;
    }
}

TEST_F(PatternLayerTest, LabelFollowsShowAndPoints)
{
    setPoints({ 0.0f, 10.0f });
    layer.setLabelText("line 'L1', FFID: '1'");
    settings.setLabelColor(Qt::blue);
    struct Case
    {
        bool show, hasPoints, visible;
    };
    // The label needs both the setting and points; either one missing hides it.
    for (const Case &c :
         { Case { true, true, true }, Case { false, true, false }, Case { true, false, false } }) {
        settings.setShowLabel(c.show);
        layer.setHasPoints(c.hasPoints);
        // The record and the flag are changed before modify(), so that the label is brought up to
        // date from both.
        layer.modify();
        EXPECT_EQ(layer.labelLayer()->isVisible(), c.visible) << c.show << c.hasPoints;
    }
    EXPECT_EQ(layer.labelLayer()->text(), "line 'L1', FFID: '1'");
    EXPECT_EQ(layer.labelLayer()->pos(), QPointF(0, 40));
    EXPECT_EQ(layer.labelLayer()->textPen().color(), QColor(Qt::blue));
    EXPECT_EQ(layer.labelLayer()->framePen().color(), QColor(Qt::blue));
}

TEST_F(PatternLayerTest, RectangleReachesBeyondPointsAndCentre)
{
    // Points and centre span 0 to 50 in x and 0 to 40 in y. The rectangle adds 1000 on each side,
    // which gives a width of 50 + 2000 and a height of 40 + 2000.
    setPoints({ 0.0f, 10.0f, 5.0f });
    EXPECT_EQ(layer.boundingRect(), QRectF(-1000, -1000, 2050, 2040));
}

TEST(MVActivePatternAttributesObjectTest, KindWithoutProjectObject)
{
    MVActivePatternAttributesObject object(7);
    EXPECT_EQ(object.type(), MVNameSpace::ActivePatternAttributesObject);
    EXPECT_EQ(object.parentId(), -1);
    EXPECT_TRUE(object.hasData());
    EXPECT_EQ(object.layer()->type(), 65536);
    // The test has put the layer into no scene that would own it, so it deletes the layer itself.
    delete object.layer();
}
