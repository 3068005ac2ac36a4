/*
 * Pins how the map's attribute settings are written to XML, read back and reset. The writing tests
 * fill a settings object through its setters and pass it to written(), which puts an Item element
 * into the test's own document; they then compare the text dump() makes of that element, or the
 * values a second object reads from it. Expected texts are spelled out in full, so a renamed tag,
 * a changed number format or an extra attribute fails here. The reading tests also fix what absent
 * attributes turn into, which differs from what reset() gives.
 */
#include <attributesnamespace.h>
#include <mvattributessettings.h>
#include <mvcommonattributessettings.h>

#include <gtest/gtest.h>

#include <QDomDocument>

namespace {

// The element as lines "tag name=value ...", attributes sorted, children indented: the document
// as a reader sees it, whatever order the writer put the attributes in.
QString dump(const QDomElement &element, int depth = 0)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr a = map.item(i).toAttr();
        // The two-argument arg() fills both places in one pass, so a value that itself contains
        // "%1" is not substituted again.
        attributes << QStringLiteral("%1=%2").arg(a.name(), a.value());
    }
    attributes.sort();
    QString text = QString(depth * 2, QLatin1Char(' ')) + element.tagName();
    if (!attributes.isEmpty())
        text += QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
    text += QLatin1Char('\n');
    // Only child elements are followed, so text and comment nodes do not show in the dump.
    // Children keep their document order because, unlike that of attributes, it carries meaning.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        text += dump(child, depth + 1);
    return text;
}

Palette twoColours()
{
    Palette palette(Palette::Discrete);
    palette.setColorAt(0.0, QColor(255, 0, 0));
    palette.setColorAt(1.0, QColor(0, 0, 255));
    return palette;
}

// The element handed to write() and the one returned are handles to the same node, so the caller
// sees what was written. Pass an empty document, since XML allows a single root element.
QDomElement written(const MVObjectSettings &settings, QDomDocument *document)
{
    QDomElement item = document->createElement(QStringLiteral("Item"));
    document->appendChild(item);
    settings.write(item);
    return item;
}

} // namespace

// Amp has its values set one by one while Width gets only a palette, so the second record shows
// the defaults: both flags 0, 100 columns and -1000000 for the four limits.
TEST(MVCommonAttributesSettings, GoldenDocument)
{
    MVCommonAttributesSettings settings;
    settings.setAttributeNames({ "Amp", "Width" });
    settings.setCurrentAttributeName("Width");
    settings.setPalette("Amp", twoColours());
    settings.setApplyCustomRange("Amp", true);
    settings.setApplyUnlimitedBorders("Amp", true);
    settings.setRange("Amp", -2.5, 7.25);
    // The lower clip limit equals the default, so only clipMaximum=3 proves that this call
    // arrived. It also shows that -1e6 is written out as -1000000, without an exponent.
    settings.setClipRange("Amp", -1e6, 3);
    settings.setHistogramColumnCount("Amp", 42);
    settings.setPalette("Width", twoColours());
    QDomDocument document;
    EXPECT_EQ(
        dump(written(settings, &document)),
        QStringLiteral("Item currentAttributeName=Width\n"
                       "  AttributeWordSettings applyCustomRange=1 applyUnlimitedBorders=1 "
                       "clipMaximum=3 clipMinimum=-1000000 histogramColumnCount=42 maximum=7.25 "
                       "minimum=-2.5 name=Amp\n"
                       "    Palette kind=discrete\n"
                       "      Pick color=#ff0000 value=0\n"
                       "      Pick color=#0000ff value=1\n"
                       "  AttributeWordSettings applyCustomRange=0 applyUnlimitedBorders=0 "
                       "clipMaximum=-1000000 clipMinimum=-1000000 histogramColumnCount=100 "
                       "maximum=-1000000 minimum=-1000000 name=Width\n"
                       "    Palette kind=discrete\n"
                       "      Pick color=#ff0000 value=0\n"
                       "      Pick color=#0000ff value=1\n"));
}

// With no names set there are no records to write, but the current name still has a default. It is
// taken from toString() so that the test follows the text used there.
TEST(MVCommonAttributesSettings, WithoutAttributesOnlyTheCurrentNameIsWritten)
{
    MVCommonAttributesSettings settings;
    QDomDocument document;
    EXPECT_EQ(dump(written(settings, &document)),
              QStringLiteral("Item currentAttributeName=%1\n")
                  .arg(AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute)));
}

TEST(MVCommonAttributesSettings, RoundTripKeepsEverything)
{
    MVCommonAttributesSettings settings;
    settings.setAttributeNames({ "Amp", "Width" });
    settings.setCurrentAttributeName("Amp");
    settings.setPalette("Width", twoColours());
    settings.setApplyCustomRange("Width", true);
    // Chosen to break a short or fixed number format: the first value needs 13 significant digits
    // and the second would become 0 without an exponent. The comparison below has no tolerance.
    settings.setRange("Width", -7012345.678901, 1e-300);
    settings.setClipRange("Width", -1e6, 0.1);
    settings.setHistogramColumnCount("Width", 7);
    QDomDocument document;
    MVCommonAttributesSettings read;
    read.read(written(settings, &document));
    EXPECT_EQ(read.currentAttributeName(), "Amp");
    EXPECT_EQ(read.attributeColors(), settings.attributeColors());
    EXPECT_EQ(read.palette("Width").kind(), Palette::Discrete);
}

// Missing attributes read as zeros, not as the missing value or a record's default.
TEST(MVCommonAttributesSettings, MissingAttributesReadAsZero)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<Item><AttributeWordSettings name='Amp'/>"
                                       "<Other name='Skipped'/></Item>"));
    MVCommonAttributesSettings read;
    read.read(document.documentElement());
    // A fresh object would name the amplitude attribute here, so reading replaces the current name
    // even when the element has none.
    EXPECT_EQ(read.currentAttributeName(), QString());
    EXPECT_EQ(read.attributeNames(), QStringList { "Amp" });
    const MVAttributeColorSettings::Entry e = read.entry("Amp");
    EXPECT_FALSE(e.applyCustomRange);
    EXPECT_FALSE(e.applyUnlimitedBorders);
    EXPECT_EQ(e.minimum, 0.0);
    EXPECT_EQ(e.maximum, 0.0);
    EXPECT_EQ(e.clipMinimum, 0.0);
    EXPECT_EQ(e.clipMaximum, 0.0);
    EXPECT_EQ(e.histogramColumnCount, 0);
}

TEST(MVCommonAttributesSettings, ResetKeepsNamesAndLimits)
{
    MVCommonAttributesSettings settings;
    settings.setAttributeNames({ "Amp" });
    settings.setCurrentAttributeName("Amp");
    settings.setPalette("Amp", twoColours());
    settings.setApplyCustomRange("Amp", true);
    settings.setApplyUnlimitedBorders("Amp", true);
    // Four different limits, so that two of them exchanged or one reset would show below.
    settings.setRange("Amp", 1, 2);
    settings.setClipRange("Amp", 1.5, 1.75);
    settings.setHistogramColumnCount("Amp", 5);
    settings.reset();
    const MVAttributeColorSettings::Entry e = settings.entry("Amp");
    EXPECT_EQ(settings.currentAttributeName(), "Amp");
    EXPECT_EQ(e.palette, Palette::defaultDiscretePalette());
    EXPECT_FALSE(e.applyCustomRange);
    EXPECT_FALSE(e.applyUnlimitedBorders);
    EXPECT_EQ(e.histogramColumnCount, 100);
    EXPECT_EQ(e.minimum, 1.0);
    EXPECT_EQ(e.maximum, 2.0);
    EXPECT_EQ(e.clipMinimum, 1.5);
    EXPECT_EQ(e.clipMaximum, 1.75);
}

TEST(MVAttributesSettings, DefaultsAndRoundTrip)
{
    MVAttributesSettings settings;
    EXPECT_EQ(settings.imageType(), 3);
    EXPECT_EQ(settings.pointSize(), 25.0);
    settings.setImageType(11);
    settings.setPointSize(12.5);
    QDomDocument document;
    const QDomElement item = written(settings, &document);
    EXPECT_EQ(dump(item), QStringLiteral("Item imageType=11 pointSize=12.5\n"));
    MVAttributesSettings read;
    read.read(item);
    EXPECT_EQ(read.imageType(), 11);
    EXPECT_EQ(read.pointSize(), 12.5);
    // A null element has no attributes, so both values become 0 instead of keeping 11 and 12.5.
    // Getting 3 and 25 back takes reset().
    read.read(QDomElement());
    EXPECT_EQ(read.imageType(), 0);
    EXPECT_EQ(read.pointSize(), 0.0);
    read.reset();
    EXPECT_EQ(read.imageType(), 3);
    EXPECT_EQ(read.pointSize(), 25.0);
}
