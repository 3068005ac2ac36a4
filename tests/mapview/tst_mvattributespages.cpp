// The common page of the attribute colour maps with its histogram, and the per-object page.

#include "mvattributesfixture.h"

#include <checkitemsdialog.h>
#include <doublevaluewidget.h>
#include <markedpalettelinewidget.h>
#include <mvattributeshistogramwidget.h>
#include <mvattributeslayer.h>
#include <mvattributesobject.h>
#include <mvattributessettings.h>
#include <mvattributeswidgetcontroller.h>
#include <mvcommonattributessettings.h>
#include <mvcommonattributeswidgetcontroller.h>
#include <mveditrangedialog.h>
#include <mvobjectmanager.h>
#include <ssattributesmanager.h>
#include <textwidget.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

SSAttributesManager *attributesStore()
{
    return SSAttributesManager::instance(QString());
}

} // namespace

// Drives the common page as a user would, through its child widgets or the histogram's signals,
// and checks the outcome in the shared settings, in the page's widgets and in the pixels of the
// map.
class MVAttributesPagesTest : public MVAttributesTest
{
protected:
    // Three seismograms of one line valued 10, 20 and 30, the store's names on the page.
    int openThree(const QString &name = QStringLiteral("L1"), double shift = 0)
    {
        // The points lie 1000 apart along x and the shift moves the whole line, so lines opened
        // with shifts of 0, 5000 and 10000 do not overlap and each point can be looked at alone.
        const int line = openSeismograms(name,
                                         { { { shift, 0 }, { shift, 0 }, 10 },
                                           { { shift + 1000, 0 }, { shift + 1000, 0 }, 20 },
                                           { { shift + 2000, 0 }, { shift + 2000, 0 }, 30 } });
        // The format change puts the store's words into the common settings, so the names are
        // there by the time the page is told that the settings are loaded.
        commonPage()->attributesFormatChanged(AttributesNameSpace::GeophysicalFormat);
        commonPage()->settingsLoaded();
        return line;
    }

    template<typename Widget> static Widget *commonChild(const char *name)
    {
        // The search goes by object name and class together, so renaming a widget on the page or
        // giving it an unrelated class fails here with the name printed.
        auto *widget = commonPage()->page()->findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    MVAttributeColorSettings::Entry entry() { return common()->entry(amplitude); }
    // Runs what the map queued on objects appearing (its 1 ms timer) before going on.
    static void settle()
    {
        // A 2 ms timer started after the map's 1 ms one runs out later, so once the flag is set
        // the queued work has had its turn. The wait keeps the event loop running, without which
        // neither timer would fire.
        bool done = false;
        QTimer::singleShot(2, [&done] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }));
    }
    // The page's messages name an attribute by the real name from the store's current table
    // format, not by the word the settings use as their key.
    QString realName() const
    {
        return attributesStore()
            ->tableFormat(attributesStore()->formatType())[amplitude]
            .realName();
    }
};

TEST_F(MVAttributesPagesTest, MessagesForAnAttributeWithoutARange)
{
    // Two equal values make the minimum and maximum coincide, so there is no range to spread a
    // palette over, although the attribute does have values.
    openSeismograms("L1", { { { 0, 0 }, { 0, 0 }, 12.5 }, { { 1000, 0 }, { 1000, 0 }, 12.5 } });
    commonPage()->attributesFormatChanged(AttributesNameSpace::GeophysicalFormat);
    commonPage()->settingsLoaded();
    auto *text = commonChild<TextWidget>("widgetText");
    // isHidden() tells of the widget's own state; isVisible() would also depend on whether the
    // page and its parents are on screen.
    EXPECT_TRUE(commonChild<QWidget>("widget")->isHidden());
    EXPECT_FALSE(text->isHidden());
    EXPECT_EQ(text->text(),
              QStringLiteral("All values of attribute '%1' are equivalent '%2'")
                  .arg(realName(), QLocale().toString(12.5, 'f', 2)));
    // The seismograms were given amplitudes only, so this word is in the format but has no values,
    // which calls for another message than equal values do.
    const QString width =
        AttributesNameSpace::toString(AttributesNameSpace::SpectrumWidthAttribute);
    commonPage()->updatePage(width);
    EXPECT_EQ(
        text->text(),
        QStringLiteral("Attribute '%1' is not calculated")
            .arg(
                attributesStore()->tableFormat(attributesStore()->formatType())[width].realName()));
    // A name the format lacks is shown as it is.
    commonPage()->updatePage(QStringLiteral("Gone"));
    EXPECT_EQ(text->text(), QStringLiteral("Attribute 'Gone' is not calculated"));
}

TEST_F(MVAttributesPagesTest, InfinityRowsShowThePaletteEndsOnlyWithCustomRangeAndUnlimitedBorders)
{
    openThree();
    const struct
    {
        bool custom;
        bool unlimited;
    } cases[] = { { false, false }, { true, false }, { false, true }, { true, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            qPrintable(QStringLiteral("custom %1 unlimited %2").arg(c.custom).arg(c.unlimited)));
        common()->setApplyCustomRange(amplitude, c.custom);
        common()->setApplyUnlimitedBorders(amplitude, c.unlimited);
        commonPage()->updatePage(amplitude);
        // Values outside the clip are drawn only with both flags set, so the rows that explain
        // their colours belong to just the last of the four cases.
        const bool shown = c.custom && c.unlimited;
        EXPECT_EQ(!commonChild<QWidget>("widgetPlusInfin")->isHidden(), shown);
        EXPECT_EQ(!commonChild<QWidget>("widgetMinusInfin")->isHidden(), shown);
    }
    // The loop ended with both flags on, so the page still shows the two rows whose swatches are
    // examined here.
    const Palette palette = common()->palette(amplitude);
    const QImage plus =
        commonChild<QLabel>("labelPlusInfinPixmap")->pixmap(Qt::ReturnByValue).toImage();
    const QImage minus =
        commonChild<QLabel>("labelMinusInfinPixmap")->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_EQ(plus.size(), QSize(20, 10));
    // The pixel at (5, 5) is well inside the 20 by 10 swatch. Plus infinity takes the colour at
    // palette position 1 and minus infinity the one at 0.
    EXPECT_EQ(hex(plus.pixelColor(5, 5)), hex(palette.colorAt(1.0)));
    EXPECT_EQ(hex(minus.pixelColor(5, 5)), hex(palette.colorAt(0.0)));
    EXPECT_EQ(commonChild<QLabel>("labelPlusInfinText")->text(),
              QStringLiteral("<font size='+1'><b>+\u221E</b></font>"));
    EXPECT_EQ(commonChild<QLabel>("labelMinusInfinText")->text(),
              QStringLiteral("<font size='+1'><b>-\u221E</b></font>"));
}

TEST_F(MVAttributesPagesTest, RangeDialogWithoutCustomRangeStoresTheDataRangeAndClip)
{
    openThree();
    common()->setApplyCustomRange(amplitude, true);
    common()->setRange(amplitude, 0, 100);
    common()->setClipRange(amplitude, 5, 50);
    // The answer is set up before the click, because the click is what opens the dialog.
    answerDialogs(QDialog::Accepted, [](QDialog *dialog) {
        auto *range = static_cast<MVEditRangeDialog *>(dialog);
        // It opened on the custom range.
        EXPECT_DOUBLE_EQ(range->minimum(), 0);
        EXPECT_DOUBLE_EQ(range->maximum(), 100);
        range->setCustomRange(false);
        // These limits must be dropped, since custom range has just been switched off: the entry
        // has to end up with 10 to 30, the smallest and largest value of the three seismograms,
        // and neither -5 to 500 nor the former 0 to 100.
        range->setRange(-5, 500);
    });
    commonChild<QPushButton>("pushButtonEditRange")->click();
    EXPECT_EQ(dialogTitles, QStringList { "Edit Minimum/Maximum" });
    const MVAttributeColorSettings::Entry e = entry();
    EXPECT_FALSE(e.applyCustomRange);
    EXPECT_DOUBLE_EQ(e.minimum, 10);
    EXPECT_DOUBLE_EQ(e.maximum, 30);
    // The clip of 5 to 50 gives way too and becomes the whole data range.
    EXPECT_DOUBLE_EQ(e.clipMinimum, 10);
    EXPECT_DOUBLE_EQ(e.clipMaximum, 30);
    auto *strip = commonChild<MarkedPaletteLineWidget>("widgetPalette");
    EXPECT_DOUBLE_EQ(strip->minimum(), 10);
    EXPECT_DOUBLE_EQ(strip->maximum(), 30);
}

// A clip drag repaints every colour map; a new column count repaints none.
TEST_F(MVAttributesPagesTest, ClipDragRepaintsEveryColourMapAndAColumnCountNone)
{
    const int lines[] = { openThree("L1"), openThree("L2", 5000) };
    // Spans x from -100 to 7100, which takes in the points of L1 at 0 to 2000 and of L2 at 5000 to
    // 7000, at 10 units per pixel.
    const QRectF all(-100, -100, 7200, 200);
    // Painting comes before the counting, as the counters move only when a layer has to go through
    // its points again.
    auto reads = [&] {
        render(all, QSize(720, 20));
        return attributes(lines[0])->attributesLayer()->pointReads()
            + attributes(lines[1])->attributesLayer()->pointReads();
    };
    const int before = reads();
    // A second painting with nothing changed must add no reads; without this check the comparisons
    // below would prove little.
    EXPECT_EQ(reads(), before);
    // The signals are emitted directly in place of mouse work on the histogram, so what is tested
    // is how the page responds to them.
    emit commonPage()->histogramWidget()->columnCountChanged(7);
    EXPECT_EQ(reads(), before);
    EXPECT_EQ(entry().histogramColumnCount, 7);
    emit commonPage()->histogramWidget()->clipRangeChanged(15, 25);
    // Two layers with three points each add 2, not 6: the counter goes by passes over the points,
    // one for each map.
    EXPECT_EQ(reads(), before + 2);
    EXPECT_DOUBLE_EQ(entry().clipMinimum, 15);
    EXPECT_DOUBLE_EQ(entry().clipMaximum, 25);
    // Only the seismogram within the clip is drawn.
    EXPECT_EQ(hex(colorAtPoint({ 0, 0 })), "#ffffff");
    // This seismogram has the value 20, between 15 and 25, while the one at 0 has 10 and falls
    // below the clip.
    EXPECT_NE(hex(colorAtPoint({ 1000, 0 })), "#ffffff");
}

// Settings loaded for another word (a project opening) while the histogram still shows the last
// one: its recount must not store the shown word's limits and columns under the newly chosen word.
TEST_F(MVAttributesPagesTest, TheHistogramStoresItsLimitsUnderTheWordItShows)
{
    openThree();
    common()->setClipRange(amplitude, 12, 28);
    // From here on the histogram shows the amplitude with its clip of 12 to 28. The settings
    // change below without another updatePage(), which leaves the histogram behind on this word.
    commonPage()->updatePage(amplitude);
    const QString other = QStringLiteral("Dominant Frequency");
    common()->setAttributeNames({ amplitude, other });
    common()->setCurrentAttributeName(other);
    common()->setHistogramColumnCount(other, 5);
    MVAttributesHistogramWidget *histogram = commonPage()->histogramWidget();
    // The recount and the column signal are two separate ways by which the histogram's state could
    // reach the settings, so both are tried while the shown and the current word differ.
    histogram->update();
    emit histogram->columnCountChanged(11);

    const MVAttributeColorSettings::Entry shown = entry();
    EXPECT_DOUBLE_EQ(shown.clipMinimum, 12);
    EXPECT_DOUBLE_EQ(shown.clipMaximum, 28);
    EXPECT_EQ(shown.histogramColumnCount, 11);
    const MVAttributeColorSettings::Entry chosen = common()->entry(other);
    // The other word's entry was created with the default clip, so 12 or 28 could only have come
    // from the histogram. Its 5 columns must likewise not turn into 11.
    EXPECT_NE(chosen.clipMinimum, 12);
    EXPECT_NE(chosen.clipMaximum, 28);
    EXPECT_EQ(chosen.histogramColumnCount, 5);
}

TEST_F(MVAttributesPagesTest, AFormatChangeAppendsNumericWordsAndFallsBackToTheFirst)
{
    openThree();
    // The current word is one that the format lacks, and the amplitude stands second with 9
    // columns. The format change has to drop the first, move the amplitude up with its entry
    // intact and make it current.
    common()->setAttributeNames({ QStringLiteral("Gone"), amplitude });
    common()->setCurrentAttributeName(QStringLiteral("Gone"));
    common()->setHistogramColumnCount(amplitude, 9);
    commonPage()->attributesFormatChanged(AttributesNameSpace::GeophysicalFormat);
    const QStringList names = common()->attributeNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), amplitude);
    EXPECT_FALSE(names.contains(QStringLiteral("Gone")));
    EXPECT_EQ(common()->currentAttributeName(), amplitude);
    EXPECT_EQ(entry().histogramColumnCount, 9);
    const AttributesFormat words = attributesStore()->attributeWords(
        attributesStore()->tableFormat(AttributesNameSpace::GeophysicalFormat));
    for (const QString &name : names) {
        const int coding = words[name].dataCoding();
        EXPECT_TRUE(coding == 1 || coding == 2 || coding == 4) << qPrintable(name);
    }
    // The attribute name is kept in the item's data, so the comparison does not depend on the text
    // the box displays.
    auto *box = commonChild<QComboBox>("comboBoxAttributeName");
    EXPECT_EQ(box->count(), names.size());
    EXPECT_EQ(box->currentData().toString(), amplitude);
}

// A custom range is the user's: new values, a mark and a dataset opening leave it alone, while
// the data range follows them when custom range is off.
TEST_F(MVAttributesPagesTest, ACustomRangeSurvivesNewValues)
{
    const int line = openThree();
    common()->setApplyCustomRange(amplitude, true);
    common()->setRange(amplitude, 0, 100);
    common()->setClipRange(amplitude, 5, 50);
    // The cases run one after another on the same data and nothing is undone between them. After
    // all three the first seismogram holds 15 instead of 10, the second is marked and a further
    // line holds 77.
    const struct
    {
        const char *what;
        std::function<void()> change;
    } cases[] = {
        { "a calculation commit",
          [&] { attributesStore()->setValue(line, keysOf(1), amplitude, 15.0, false); } },
        { "an unqualified mark",
          [&] { attributesStore()->setValue(line, keysOf(2), userFlag, 1, true); } },
        { "a dataset opening",
          [&] {
              openSeismograms("L2", { { { 0, 5000 }, { 0, 5000 }, 77 } }, 21);
          } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The map handles a newly opened dataset from its timer, so without this wait the checks
        // could pass before it had reacted at all.
        settle();
        const MVAttributeColorSettings::Entry e = entry();
        EXPECT_DOUBLE_EQ(e.minimum, 0);
        EXPECT_DOUBLE_EQ(e.maximum, 100);
        EXPECT_DOUBLE_EQ(e.clipMinimum, 5);
        EXPECT_DOUBLE_EQ(e.clipMaximum, 50);
    }
    common()->setApplyCustomRange(amplitude, false);
    attributesStore()->setValue(line, keysOf(3), amplitude, 40.0, false);
    // With custom range off, the new value makes the entry follow the data: 15 comes from the
    // first case and 77 from the line opened in the third, while the new 40 lies between them. A
    // store change arrives at once, so no settle() is needed here, unlike after the opening below.
    EXPECT_DOUBLE_EQ(entry().minimum, 15);
    EXPECT_DOUBLE_EQ(entry().maximum, 77);
    EXPECT_DOUBLE_EQ(entry().clipMaximum, 77);
    openSeismograms("L3", { { { 0, 9000 }, { 0, 9000 }, 99 } }, 31);
    settle();
    EXPECT_DOUBLE_EQ(entry().maximum, 99);
}

// Adds access to the page that edits the symbol of a single colour map, the active one, and to the
// symbol settings of each line, which show where an edit went.
class MVAttributesObjectPageTest : public MVAttributesPagesTest
{
protected:
    static QWidget *objectPage()
    {
        // The controller is looked up by object type and comes back as the base class, so the cast
        // relies on the one registered for this type being the attributes controller.
        return static_cast<MVAttributesWidgetController *>(
                   MVObjectWidgetController::controller(MVNameSpace::AttributesObject))
            ->page();
    }
    template<typename Widget> static Widget *pageChild(const char *name)
    {
        auto *widget = objectPage()->findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static MVAttributesSettings *symbolOf(int line)
    {
        return attributes(line)->attributesSettings();
    }
};

TEST_F(MVAttributesObjectPageTest, ApplyTables)
{
    const int lines[] = { openThree("L1"), openThree("L2", 5000), openThree("L3", 10000) };
    // The page edits the active object, so the edits below start from L1, and L2 and L3 serve to
    // show what was copied.
    activate(attributes(lines[0]));
    auto *size = pageChild<DoubleValueWidget>("pWidgetSize");
    auto *image = pageChild<QComboBox>("pComboBoxImage");
    auto *all = pageChild<QCheckBox>("pCheckBoxApplyToAll");
    auto *applyTo = pageChild<QPushButton>("pPushButtonApplyTo");
    EXPECT_EQ(image->count(), 14);
    // The item data holds the image type, which need not equal the position in the list; that is
    // why the test later picks type 7 through findData().
    EXPECT_EQ(image->currentData().toInt(), 3);
    EXPECT_TRUE(applyTo->isEnabled());

    size->spinBox()->setValue(40);
    EXPECT_EQ(symbolOf(lines[0])->pointSize(), 40.0);
    // L2 still has the initial size of 25, as an edit reaches only the active object while the box
    // is unchecked.
    EXPECT_EQ(symbolOf(lines[1])->pointSize(), 25.0);

    // Checking "Apply to all objects" copies at once; later changes go to all.
    all->setChecked(true);
    // With all objects following, there is nothing left to choose, so the button goes away until
    // the box is unchecked.
    EXPECT_TRUE(applyTo->isHidden());
    EXPECT_EQ(symbolOf(lines[1])->pointSize(), 40.0);
    image->setCurrentIndex(image->findData(7));
    for (int line : lines)
        EXPECT_EQ(symbolOf(line)->imageType(), 7);
    all->setChecked(false);
    size->spinBox()->setValue(60);
    // Unchecking ends the copying but takes nothing back: L2 keeps the 40 it received while L1
    // goes on to 60.
    EXPECT_EQ(symbolOf(lines[1])->pointSize(), 40.0);

    // "Apply to...": cancelled changes nothing; an unchecked object keeps its symbol.
    answerDialogs(QDialog::Rejected);
    applyTo->click();
    EXPECT_EQ(symbolOf(lines[1])->pointSize(), 40.0);
    answerDialogs(QDialog::Accepted, [](QDialog *dialog) {
        // The dialog lists the objects other than the active one, so item 0 is L2 and item 1 is
        // L3. They start out checked: L2 receives 60 without being touched here, and L3 stays at
        // 40.
        static_cast<CheckItemsDialog *>(dialog)->setItemChecked(1, false);
    });
    applyTo->click();
    EXPECT_EQ(symbolOf(lines[1])->pointSize(), 60.0);
    EXPECT_EQ(symbolOf(lines[2])->pointSize(), 40.0);
    EXPECT_EQ(dialogTitles.last(), QStringLiteral("Apply Settings to Objects"));

    pageChild<QPushButton>("pPushButtonReset")->click();
    // L1 had type 7 and size 60 by now, so both values show that the reset took effect.
    EXPECT_EQ(symbolOf(lines[0])->imageType(), 3);
    EXPECT_EQ(symbolOf(lines[0])->pointSize(), 25.0);
}

TEST_F(MVAttributesObjectPageTest, ApplyToNeedsASecondColourMap)
{
    const int first = openThree("L1");
    activate(attributes(first));
    auto *applyTo = pageChild<QPushButton>("pPushButtonApplyTo");
    EXPECT_FALSE(applyTo->isEnabled());
    // The first map stays active and is not activated again: the opening of another map must by
    // itself enable the button on the page already shown.
    openThree("L2", 5000);
    EXPECT_TRUE(applyTo->isEnabled());
}
