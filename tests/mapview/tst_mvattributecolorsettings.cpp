/*
 * Checks the per-attribute colour settings on their own, with no map or page open. Setting the
 * list of names decides which entries exist, so the tests give the names first and change entries
 * under them afterwards. The results are compared as whole entries where possible, which catches a
 * field that was lost or mixed up on the way. The last two tests pass the settings through XML,
 * once as written by the class and once from a hand-made text with gaps.
 */
#include <mvattributecolorsettings.h>

#include <gtest/gtest.h>

#include <QDomDocument>

namespace {

using Entry = MVAttributeColorSettings::Entry;

// The shift moves three of the four range numbers, so entries made with different shifts compare
// unequal: 0 gives -2.5, 7.25 and 3, and 1 gives -1.5, 8.25 and 4. The -1e6 stays, being the
// number the default entry holds in all four places.
Entry customEntry(double shift)
{
    return { Palette::discrete({ Qt::red, Qt::green, Qt::blue }),
             true,
             -2.5 + shift,
             7.25 + shift,
             -1e6,
             3.0 + shift,
             42,
             true };
}

TEST(MVAttributeColorSettings, NewNamesGetTheDefaults)
{
    const Entry expected {
        Palette::defaultDiscretePalette(), false, -1e6, -1e6, -1e6, -1e6, 100, false
    };
    EXPECT_EQ(MVAttributeColorSettings::defaultEntry(), expected);
    MVAttributeColorSettings settings;
    settings.setAttributeNames({ "AMP", "FREQ" });
    EXPECT_EQ(settings.entry("AMP"), expected);
    EXPECT_EQ(settings.entry("FREQ"), expected);
    // Two picks make one class in the default discrete palette, hence the halving.
    EXPECT_EQ(settings.paletteClassCount("AMP"),
              Palette::defaultDiscretePalette().picks().size() / 2);
}

TEST(MVAttributeColorSettings, NamesThatStayKeepTheirEntriesInTheNewOrder)
{
    MVAttributeColorSettings settings(true);
    settings.setAttributeNames({ "A", "B", "C" });
    settings.setEntry("A", customEntry(0));
    settings.setEntry("C", customEntry(1));
    // Any count other than the default 100 will do: it lets the end of the test tell a fresh entry
    // from a kept one.
    settings.setHistogramColumnCount("B", 7);
    // A moves from first to last and C from last to first, so entries kept by position would show
    // up: C would then hold the entry with shift 0 instead of 1.
    settings.setAttributeNames({ "C", "D", "A" });
    EXPECT_EQ(settings.attributeNames(), (QStringList { "C", "D", "A" }));
    EXPECT_EQ(settings.entry("A"), customEntry(0));
    EXPECT_EQ(settings.entry("C"), customEntry(1));
    EXPECT_EQ(settings.entry("D"), MVAttributeColorSettings::defaultEntry());
    // B went with its entry: a name that comes back starts afresh.
    settings.setAttributeNames({ "B" });
    EXPECT_EQ(settings.entry("B").histogramColumnCount, 100);
    settings.setAttributeNames({});
    EXPECT_TRUE(settings.attributeNames().isEmpty());
}

TEST(MVAttributeColorSettings, ResetKeepsTheNamesAndRestoresEveryEntry)
{
    MVAttributeColorSettings settings;
    settings.setAttributeNames({ "A", "B" });
    settings.setEntry("A", customEntry(0));
    settings.setPalette("B", Palette::defaultInterpolatedPalette());
    settings.resetEntries();
    EXPECT_EQ(settings.attributeNames(), (QStringList { "A", "B" }));
    EXPECT_EQ(settings.entry("A"), MVAttributeColorSettings::defaultEntry());
    EXPECT_EQ(settings.palette("B"), Palette::defaultDiscretePalette());
}

TEST(MVAttributeColorSettings, EntriesComeBackFromTheDocumentAsWritten)
{
    for (bool borders : { false, true }) {
        MVAttributeColorSettings settings(borders);
        settings.setAttributeNames({ "A", "B", "C" });
        // Neither 0.1 nor 1/3 has an exact binary form, so these entries put numbers with long
        // fractions through the text, such as 7.25 + 1/3 = 7.58333...
        settings.setEntry("A", customEntry(0.1));
        Entry interpolated = customEntry(1.0 / 3.0);
        interpolated.palette = Palette::defaultInterpolatedPalette();
        settings.setEntry("C", interpolated);
        QDomDocument document;
        QDomElement item = document.createElement("Item");
        document.appendChild(item);
        settings.write(item);
        EXPECT_EQ(
            item.firstChildElement("AttributeWordSettings").hasAttribute("applyUnlimitedBorders"),
            borders);
        // The text is parsed into a second document, so values must survive as characters and not
        // just as nodes in memory.
        QDomDocument read;
        ASSERT_TRUE(read.setContent(document.toString()));
        MVAttributeColorSettings back(borders);
        back.read(read.documentElement());
        if (!borders) {
            // Kinds without the flag never store it.
            settings.setApplyUnlimitedBorders("A", false);
            settings.setApplyUnlimitedBorders("C", false);
        }
        EXPECT_EQ(back, settings) << borders;
        EXPECT_EQ(back.palette("A").kind(), Palette::Discrete);
    }
}

TEST(MVAttributeColorSettings, MissingAttributesReadAsZerosAndOtherChildrenAreSkipped)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(
        QStringLiteral("<Item><Other name=\"X\"/><AttributeWordSettings/>"
                       "<AttributeWordSettings name=\"B\" maximum=\"4\"><Palette kind=\"discrete\">"
                       "<Pick value=\"0\" color=\"#ff0000\"/><Pick value=\"1\" color=\"#00ff00\"/>"
                       "</Palette></AttributeWordSettings></Item>")));
    MVAttributeColorSettings settings(true);
    // The old name must be gone after reading: the document replaces the list and does not add to
    // it.
    settings.setAttributeNames({ "Old" });
    settings.read(document.documentElement());
    EXPECT_EQ(settings.attributeNames(), (QStringList { "", "B" }));
    const Entry empty = settings.entry("");
    // An element with gaps differs from a new name's entry: the numbers are 0 and not -1e6 or 100,
    // and the palette is the interpolated default, not the discrete one.
    EXPECT_EQ(
        empty,
        (Entry { Palette::defaultInterpolatedPalette(), false, 0.0, 0.0, 0.0, 0.0, 0, false }));
    const Entry b = settings.entry("B");
    EXPECT_EQ(b.minimum, 0.0);
    EXPECT_EQ(b.maximum, 4.0);
    EXPECT_EQ(b.palette.kind(), Palette::Discrete);
    EXPECT_EQ(b.palette.picks().size(), 2);
}

} // namespace
