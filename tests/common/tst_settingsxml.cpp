/*
 * Checks helpers that store settings as XML attributes and child elements and read them back.
 * Simple values go through a setter and a getter with the same attribute name, and some of the
 * written text is compared as well, which fixes the stored form. Palettes are written to a
 * document, turned into text and parsed again. Absent data must read as a default rather than as
 * an error.
 */
#include <settingsxml.h>

#include <gtest/gtest.h>

#include <QDomDocument>

#include <limits>

namespace {

QDomElement element(QDomDocument *document, const QString &text)
{
    // A fatal assertion cannot be used in a function that returns a value, so after a parse error
    // the test goes on with a null element.
    EXPECT_TRUE(document->setContent(text));
    return document->documentElement();
}

TEST(SettingsXml, MissingAttributesReadAsTheEmptyValueOfTheirType)
{
    QDomDocument document;
    const QDomElement item = element(&document, QStringLiteral("<Item other=\"5\"/>"));
    EXPECT_EQ(SettingsXml::integer(item, "imageType"), 0);
    EXPECT_EQ(SettingsXml::number(item, "pointSize"), 0.0);
    EXPECT_FALSE(SettingsXml::flag(item, "applyToAllObjects"));
    EXPECT_FALSE(SettingsXml::color(item, "color").isValid());
    EXPECT_TRUE(SettingsXml::list(item, "names").isEmpty());
}

TEST(SettingsXml, ValuesAreWrittenInTheirFormsAndReadBackExactly)
{
    QDomDocument document;
    QDomElement item = document.createElement("Item");
    // As a double this is 0.30000000000000004, which needs 17 significant digits; a writer with
    // fewer would fail the exact comparison below.
    const double awkward = 0.1 + 0.2;
    SettingsXml::setInteger(item, "imageType", -12);
    SettingsXml::setNumber(item, "small", 1e-300);
    SettingsXml::setNumber(item, "awkward", awkward);
    SettingsXml::setNumber(item, "missing", -1e6);
    SettingsXml::setFlag(item, "on", true);
    SettingsXml::setFlag(item, "off", false);
    // Red 127 is 7f in hex, green 0 is 00, blue 255 is ff. The alpha of 10 is not stored, so the
    // colour comes back opaque.
    SettingsXml::setColor(item, "color", QColor(127, 0, 255, 10));
    SettingsXml::setList(item, "names", { "A", "", "B" });
    EXPECT_EQ(item.attribute("on"), "1");
    EXPECT_EQ(item.attribute("off"), "0");
    EXPECT_EQ(item.attribute("color"), "#7f00ff");
    EXPECT_EQ(item.attribute("names"), "A,,B");
    EXPECT_EQ(SettingsXml::integer(item, "imageType"), -12);
    EXPECT_EQ(SettingsXml::number(item, "small"), 1e-300);
    EXPECT_EQ(SettingsXml::number(item, "awkward"), awkward);
    EXPECT_EQ(SettingsXml::number(item, "missing"), -1e6);
    EXPECT_TRUE(SettingsXml::flag(item, "on"));
    EXPECT_FALSE(SettingsXml::flag(item, "off"));
    EXPECT_EQ(SettingsXml::color(item, "color"), QColor(127, 0, 255));
}

TEST(SettingsXml, ListsKeepTheirEmptyParts)
{
    struct Case
    {
        QString text;
        QStringList expected;
    };
    // A list is split at each comma and empty parts are kept: ",A," gives three. An absent
    // attribute gives no parts at all.
    const Case cases[] = {
        { "<Item names=\"\"/>", { "" } },
        { "<Item names=\"A\"/>", { "A" } },
        { "<Item names=\"A,,B\"/>", { "A", "", "B" } },
        { "<Item names=\",A,\"/>", { "", "A", "" } },
        { "<Item/>", {} },
    };
    for (const Case &c : cases) {
        QDomDocument document;
        EXPECT_EQ(SettingsXml::list(element(&document, c.text), "names"), c.expected)
            << qPrintable(c.text);
    }
}

TEST(SettingsXml, PalettesComeBackOfTheirKindWithExactlyTheirPicks)
{
    Palette interpolated;
    interpolated.setColorAt(0.0, Qt::black);
    // A third has no exact short decimal form, so this pick shows whether positions keep their
    // full precision.
    interpolated.setColorAt(1.0 / 3.0, Qt::yellow);
    interpolated.setColorAt(1.0, Qt::white);
    const Palette palettes[] = { Palette::discrete({ Qt::red, Qt::green, Qt::blue }),
                                 Palette::defaultDiscretePalette(), interpolated,
                                 Palette::defaultInterpolatedPalette() };
    for (const Palette &palette : palettes) {
        QDomDocument document;
        QDomElement item = document.createElement("Item");
        // Without this the element would not be part of the document's text.
        document.appendChild(item);
        SettingsXml::appendPalette(item, palette);
        QDomDocument read;
        ASSERT_TRUE(read.setContent(document.toString()));
        const Palette back = SettingsXml::palette(read.documentElement());
        EXPECT_EQ(back.kind(), palette.kind());
        EXPECT_EQ(back.picks(), palette.picks());
    }
}

TEST(SettingsXml, StoredPalettesWithoutKindOrPicksGetADefault)
{
    struct Case
    {
        const char *name;
        QString text;
        Palette expected;
    };
    Palette twoPicks;
    twoPicks.setColorAt(0.0, Qt::red);
    twoPicks.setColorAt(1.0, Qt::blue);
    // The kind decides which default fills in for absent picks, and an absent kind counts as
    // interpolated. The last case also puts foreign elements before the palette and between its
    // picks; they are skipped.
    const Case cases[] = {
        { "no palette", "<Item/>", Palette::defaultInterpolatedPalette() },
        { "no picks", "<Item><Palette/></Item>", Palette::defaultInterpolatedPalette() },
        { "discrete without picks", "<Item><Palette kind=\"discrete\"/></Item>",
          Palette::defaultDiscretePalette() },
        { "picks without a kind, after another element",
          "<Item><Other/><Palette><Pick value=\"0\" color=\"#ff0000\"/><Comment/>"
          "<Pick value=\"1\" color=\"#0000ff\"/></Palette></Item>",
          twoPicks },
    };
    for (const Case &c : cases) {
        QDomDocument document;
        const Palette read = SettingsXml::palette(element(&document, c.text));
        EXPECT_EQ(read.kind(), c.expected.kind()) << c.name;
        EXPECT_EQ(read.picks(), c.expected.picks()) << c.name;
    }
}

} // namespace
