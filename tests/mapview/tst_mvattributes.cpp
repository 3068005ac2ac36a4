#include "mvattributesfixture.h"

#include <attributesfile.h>
#include <datasetnamespace.h>
#include <hubdataset.h>
#include <mvattributeslayer.h>
#include <mvattributesobject.h>
#include <mvcommonattributessettings.h>
#include <mvcommonattributeswidgetcontroller.h>
#include <mvobjectmanager.h>
#include <ssattributesmanager.h>

#include <QFile>

namespace {

SSAttributesManager *attributesStore()
{
    return SSAttributesManager::instance(QString());
}

const double Blank = -1e6;

struct Colouring
{
    const char *what;
    double value;
    bool unqualified;
    double clipMinimum;
    double clipMaximum;
    bool custom;
    bool unlimited;
    // The palette position drawn; below 0 for a point not drawn.
    double expected;
};

} // namespace

class MVAttributesLayerTest : public MVAttributesTest
{
protected:
    // The names of the store's format, then a palette from blue to red, so that every position
    // has a colour of its own and none is white.
    void prepare()
    {
        commonPage()->attributesFormatChanged(AttributesNameSpace::GeophysicalFormat);
        Palette palette(Palette::Interpolated);
        palette.setColorAt(0.0, Qt::blue);
        palette.setColorAt(1.0, Qt::red);
        common()->setPalette(amplitude, palette);
    }

    void repaint()
    {
        MVObjectManager::instance()->updateLayers(MVNameSpace::AttributesObject,
                                                  MVNameSpace::Modify);
    }
};

// Which seismograms are drawn and in which colour, with the data range 0 to 100 that two far
// seismograms give (a custom range, where set, is 0 to 100 too).
TEST_F(MVAttributesLayerTest, DecisionTableOfColours)
{
    const QList<Colouring> cases = {
        { "plain value", 25, false, Blank, Blank, false, false, 0.25 },
        { "blank value", Blank, false, Blank, Blank, false, false, -1 },
        { "marked unqualified", 25, true, Blank, Blank, false, false, -1 },
        { "inside the clip", 50, false, 20, 80, false, false, 0.5 },
        { "below the clip", 10, false, 20, 80, false, false, -1 },
        { "above the clip", 90, false, 20, 80, false, false, -1 },
        { "below the clip, custom and unlimited", 10, false, 20, 80, true, true, 0.2 },
        { "above the clip, custom and unlimited", 90, false, 20, 80, true, true, 0.8 },
        { "below the clip, custom alone", 10, false, 20, 80, true, false, -1 },
        { "below the clip, unlimited alone", 10, false, 20, 80, false, true, -1 },
        { "no clip minimum: clip maximum not looked at", 90, false, Blank, 20, false, false, 0.9 },
    };
    // Points 100 m apart: each is looked at alone, 50 pixels round it at 1 pixel per metre.
    QList<Seismogram> seismograms = { { { 0, 500 }, { 0, 500 }, 0 },
                                      { { 100, 500 }, { 100, 500 }, 100 } };
    for (int i = 0; i < cases.size(); ++i)
        seismograms.append(
            { { i * 100.0, 0 }, { i * 100.0, 0 }, cases.at(i).value, cases.at(i).unqualified });
    openSeismograms("L1", seismograms);
    prepare();
    for (int i = 0; i < cases.size(); ++i) {
        const Colouring &c = cases.at(i);
        SCOPED_TRACE(c.what);
        common()->setApplyCustomRange(amplitude, c.custom);
        common()->setApplyUnlimitedBorders(amplitude, c.unlimited);
        common()->setRange(amplitude, 0, 100);
        common()->setClipRange(amplitude, c.clipMinimum, c.clipMaximum);
        repaint();
        const QColor drawn = colorAtPoint({ i * 100.0, 0 });
        if (c.expected < 0)
            EXPECT_EQ(hex(drawn), "#ffffff");
        else
            EXPECT_EQ(hex(drawn), hex(colorAt(c.expected)));
    }
}

TEST_F(MVAttributesLayerTest, ACustomMinimumAboveTheMaximumRunsThePaletteBackwards)
{
    openSeismograms("L1",
                    { { { 0, 0 }, { 0, 0 }, 25 },
                      { { 1000, 0 }, { 1000, 0 }, 150 },
                      { { 2000, 0 }, { 2000, 0 }, -50 } });
    prepare();
    common()->setApplyCustomRange(amplitude, true);
    common()->setRange(amplitude, 100, 0);
    repaint();
    EXPECT_EQ(hex(colorAtPoint({ 0, 0 })), hex(colorAt(0.75)));
    // Beyond the two values the end colours.
    EXPECT_EQ(hex(colorAtPoint({ 1000, 0 })), hex(colorAt(0.0)));
    EXPECT_EQ(hex(colorAtPoint({ 2000, 0 })), hex(colorAt(1.0)));
}

TEST_F(MVAttributesLayerTest, NothingIsDrawnWhileTheAttributeHasNoRange)
{
    struct Case
    {
        const char *what;
        QList<double> values;
    };
    for (const Case &c :
         { Case { "all blank", { Blank, Blank } }, Case { "all equal", { 7, 7 } } }) {
        SCOPED_TRACE(c.what);
        const int line = openSeismograms(QString::fromLatin1(c.what),
                                         { { { 0, 0 }, { 0, 0 }, c.values.at(0) },
                                           { { 1000, 0 }, { 1000, 0 }, c.values.at(1) } });
        prepare();
        repaint();
        EXPECT_EQ(hex(colorAtPoint({ 0, 0 })), "#ffffff");
        EXPECT_EQ(attributes(line)->attributesLayer()->valueReads(), 0);
        manager->closeObject(line);
    }
}

// A repaint reads only the records it did not read for the last paint, each once.
TEST_F(MVAttributesLayerTest, EachCachedRecordIsReadOnce)
{
    QList<Seismogram> seismograms;
    for (int i = 0; i < 5; ++i)
        seismograms.append({ { i * 100.0, 0 }, { i * 100.0, 0 }, double(i) });
    const int line = openSeismograms("L1", seismograms);
    prepare();
    MVAttributesLayer *layer = attributes(line)->attributesLayer();
    const QRectF all(-50, -50, 500, 100);
    repaint();
    render(all, QSize(500, 100));
    EXPECT_EQ(layer->valueReads(), 5);
    repaint();
    render(all, QSize(500, 100));
    EXPECT_EQ(layer->valueReads(), 5);
    // New values in the store empty the cache.
    ASSERT_TRUE(attributesStore()->setValue(line, keysOf(2), amplitude, 10.0, false));
    render(all, QSize(500, 100));
    EXPECT_EQ(layer->valueReads(), 10);
}

// The mark hides the symbol at once; the record is not read again for it.
TEST_F(MVAttributesLayerTest, AnUnqualifiedMarkHidesTheSymbolWithoutReadingTheRecord)
{
    const int line = openSeismograms("L1",
                                     { { { 0, 0 }, { 0, 0 }, 10 },
                                       { { 1000, 0 }, { 1000, 0 }, 20 },
                                       { { 2000, 0 }, { 2000, 0 }, 30 } });
    prepare();
    MVAttributesLayer *layer = attributes(line)->attributesLayer();
    repaint();
    ASSERT_NE(hex(colorAtPoint({ 1000, 0 })), "#ffffff");
    const int reads = layer->valueReads();
    ASSERT_TRUE(attributesStore()->setValue(line, keysOf(2), userFlag, 1, true))
        << qPrintable(attributesStore()->lastError());
    EXPECT_EQ(hex(colorAtPoint({ 1000, 0 })), "#ffffff");
    EXPECT_EQ(layer->valueReads(), reads);
}

class MVAttributesReceiverKeysTest : public MVAttributesLayerTest
{
protected:
    SSKeysFormat keysFormat() const override
    {
        SSKeysFormat keys;
        keys << AttributeWord(DatasetNameSpace::toString(DatasetNameSpace::ReceiverPointWord), 1,
                              QStringLiteral("Receiver point"));
        return keys;
    }
};

TEST_F(MVAttributesReceiverKeysTest, AReceiverKeyedProjectDrawsAtTheReceivers)
{
    openSeismograms("L1", { { { 0, 0 }, { 500, 0 }, 10 }, { { 0, 2000 }, { 500, 2000 }, 20 } });
    prepare();
    repaint();
    EXPECT_EQ(hex(colorAtPoint({ 500, 0 })), hex(colorAt(0.0)));
    EXPECT_EQ(hex(colorAtPoint({ 0, 0 })), "#ffffff");
}

// A point whose record the attribute file no longer holds has no value: it is not drawn (a
// missing record must not read as 0, which would be coloured as a real value).
TEST_F(MVAttributesLayerTest, APointWithoutItsRecordIsNotDrawn)
{
    const int line = openSeismograms("L1",
                                     { { { 0, 0 }, { 0, 0 }, 10 },
                                       { { 100, 0 }, { 100, 0 }, 20 },
                                       { { 200, 0 }, { 200, 0 }, 30 } });
    prepare();
    AttributesFile *file = attributes(line)->attributesLayer()->attributesFile();
    ASSERT_TRUE(file);
    // The last record goes, as a file cut short by a failing disk would lose it.
    QFile raw(file->fileName());
    ASSERT_TRUE(raw.resize(2 * file->recordSize()));
    repaint();
    EXPECT_EQ(hex(colorAtPoint({ 0, 0 })), hex(colorAt(0.0)));
    EXPECT_EQ(hex(colorAtPoint({ 200, 0 })), "#ffffff");
}

// A dataset without shot coordinates has all its seismograms at one point, which holds the record
// of the last one only, and one of post-stack traces has most of its points standing for no
// record: the map says so over each dataset's points instead of drawing symbols for a few, while
// a dataset of shots beside them is drawn as ever.
TEST_F(MVAttributesLayerTest, SeismogramsWithoutPointsOfTheirOwnAreNotedInsteadOfDrawn)
{
    const int stacked = openSeismograms("F3",
                                        { { { 0, 0 }, { 0, 0 }, 10 },
                                          { { 0, 0 }, { 100, 0 }, 20 },
                                          { { 0, 0 }, { 200, 0 }, 30 } });
    const int shots = openSeismograms("Split",
                                      { { { 5000, 0 }, { 5000, 0 }, 10 },
                                        { { 5100, 0 }, { 5100, 0 }, 30 } },
                                      4);
    // Post-stack traces with shot coordinates, grouped by field record: each seismogram at the
    // first of its three shots, the others standing for none.
    const int spread = openSeismograms(
        "Stack",
        { { { 9000, 0 }, { 9000, 0 }, 10, false, { { 9025, 0 }, { 9050, 0 } } },
          { { 9075, 0 }, { 9075, 0 }, 20, false, { { 9100, 0 }, { 9125, 0 } } } },
        6);
    prepare();
    repaint();
    EXPECT_EQ(attributes(stacked)->attributesLayer()->note(),
              "F3: 2 of 3 seismograms have no point of their own; the attribute colour map "
              "cannot show them");
    EXPECT_EQ(attributes(spread)->attributesLayer()->note(),
              "Stack: the 2 seismograms lie over 6 points, not one each; the attribute colour "
              "map cannot show them");
    EXPECT_EQ(hex(colorAtPoint({ 9000, 0 })), "#ffffff");
    EXPECT_EQ(attributes(shots)->attributesLayer()->note(), QString());
    EXPECT_EQ(hex(colorAtPoint({ 5000, 0 })), hex(colorAt(0.0)));
    EXPECT_EQ(hex(colorAtPoint({ 5100, 0 })), hex(colorAt(1.0)));

    // The point at the origin holds the last record (30): no symbol of it, the note instead.
    const QImage image = render(QRectF(-50, -50, 100, 100), QSize(100, 100));
    const QColor last = colorAt(1.0);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ASSERT_NE(hex(pixel), hex(last)) << x << "," << y;
            dark += pixel.lightness() < 64;
        }
    }
    EXPECT_GT(dark, 0);
}
