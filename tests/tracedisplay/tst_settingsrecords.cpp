/*
 * Pins the values that freshly built trace display settings records report, so a changed default
 * shows up as a failing test. Most tests build a record and read it back through its getters. The
 * later ones change a record and check that paired values arrive together and that a copy carries
 * whole markers or keeps its own picture. No state is shared between tests, so their order does
 * not matter.
 */
#include "datasetnamespace.h"
#include "tdiosettings.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Expected names are computed at run time instead of being written as literals, so the comparisons
// hold whatever text toString gives for a word.
QString wordName(DatasetNameSpace::HeaderWord word)
{
    return DatasetNameSpace::toString(word);
}

// Uses EXPECT rather than ASSERT, so one call can report a wrong size, kind, fill and pen
// together. Failures are reported at the lines in here, not at the call.
void expectShape(const Shape &shape, int size, int kind, const QColor &fill, const QPen &pen)
{
    EXPECT_EQ(shape.size(), size);
    EXPECT_EQ(shape.shapeType(), kind);
    EXPECT_EQ(shape.color(), fill);
    EXPECT_EQ(shape.pen(), pen);
}

} // namespace

TEST(SettingsRecords, FreshAggregate)
{
    const TDIOSettings settings(nullptr);
    EXPECT_EQ(settings.device(), nullptr);
    EXPECT_EQ(settings.editMode(), 0);
    EXPECT_FALSE(settings.activatedAttributesMode());
    EXPECT_FALSE(settings.fitToView());
    EXPECT_FALSE(settings.symmetricAmplitudes());
    EXPECT_EQ(settings.amplitudesControlType(), 0);
    EXPECT_EQ(settings.danParameters().operatorsLength(), 600);
    EXPECT_EQ(settings.agcParameters().operatorsLength(), 200);
    EXPECT_EQ(settings.interactiveToolsAttributesTypes(), 0);
    EXPECT_TRUE(settings.splitterState().isEmpty());
    EXPECT_TRUE(settings.attributeNames().isEmpty());
    // Exact comparison works because both sides come from the same double literal. A getter
    // returning float would fail, since 0.0025 rounds differently in float and double.
    EXPECT_EQ(settings.firstBreaksParameters().velocity(), 0.0025);
    EXPECT_EQ(settings.lmoSettings().velocity(), 0.0025);
    EXPECT_EQ(settings.quadrangleWindowsSettings().color(), QColor(139, 0, 255, 78));
    EXPECT_EQ(settings.moveoutCurveWindowsSettings().moveoutCurveColor(), QColor(Qt::green));
}

TEST(SettingsRecords, DisplayDefaults)
{
    const TDDisplaySettings display;
    EXPECT_EQ(display.visualizationMethod(), 0);
    EXPECT_EQ(display.traceDistance(), 2.0);
    EXPECT_EQ(display.timeDistance(), 100.0);
    EXPECT_EQ(display.timeRulerStep(), 0.1);
    EXPECT_EQ(display.markingLinesColor(), QColor(127, 127, 127, 127));
    EXPECT_TRUE(display.showMarkingLines());
    EXPECT_EQ(display.gain(), 1.0);
    EXPECT_FALSE(display.applyAntialiasing());
    EXPECT_FALSE(display.applyTrimming());
    EXPECT_EQ(display.palette(), Palette::defaultInterpolatedPalette());
    EXPECT_EQ(display.firstHeaderWordName(), wordName(DatasetNameSpace::FieldRecordWord));
    EXPECT_EQ(display.firstHeaderWordStep(), 1);
    EXPECT_EQ(display.secondHeaderWordName(), wordName(DatasetNameSpace::ChannelWord));
    EXPECT_EQ(display.secondHeaderWordStep(), 1);
    EXPECT_TRUE(display.showSecondHeaderWord());
    EXPECT_TRUE(display.applySort());
    EXPECT_EQ(display.firstSortHeaderWordName(), wordName(DatasetNameSpace::ChannelWord));
    // One sort key by default, stored as no word at all rather than a translated "None".
    EXPECT_TRUE(display.secondSortHeaderWordName().isEmpty());
}

TEST(SettingsRecords, ToolDefaults)
{
    const TDInteractiveToolsAttributesParameters parameters;
    EXPECT_EQ(parameters.amplitudeType(), 1);
    EXPECT_EQ(parameters.amplitudeDecimals(), 10);
    EXPECT_EQ(parameters.smoothingWindowLength(), 3.0f);
    EXPECT_TRUE(parameters.applySmoothingWindowLength());
    EXPECT_EQ(parameters.measurementLevel(), 15);
    EXPECT_FALSE(parameters.applyCustomRangeFrequency());
    EXPECT_EQ(parameters.customMinimumFrequency(), 0.0f);
    EXPECT_EQ(parameters.customMaximumFrequency(), 1000.0f);
    EXPECT_EQ(parameters.spectrumDecimals(), 3);
    EXPECT_EQ(parameters.timeShiftLimit(), 20);
    EXPECT_EQ(parameters.signalNoiseDecimals(), 3);
    EXPECT_EQ(parameters.amplitudesDecimals(), 10);

    // Alpha 178 of 255 is about 70 % opaque. QColor equality includes alpha, so an opaque red
    // would not match in the checks below.
    const QColor toolRed(255, 0, 0, 178);
    EXPECT_EQ(TDInteractiveToolsTraceSettings().color(), toolRed);
    const TDInteractiveToolsTraceSegmentSettings segment;
    EXPECT_EQ(segment.color(), toolRed);
    expectShape(segment.vertexShape(), 10, 0, Qt::blue, QPen());
    const TDInteractiveToolsQuadrangleSettings quadrangle;
    EXPECT_EQ(quadrangle.color(), toolRed);
    EXPECT_TRUE(quadrangle.fillQuadrangle());
    expectShape(quadrangle.vertexShape(), 10, 0, Qt::blue, QPen());
    expectShape(quadrangle.edgeVertexShape(), 10, 0, QColor(0, 127, 255), QPen());

    const TDActiveTraceStatusBarSettings active;
    EXPECT_EQ(active.color(), toolRed);
    EXPECT_EQ(active.headerWordNames(), QStringList({ "R_LINE", "R_LOC" }));
    EXPECT_EQ(active.textColorNames(), QStringList({ "#FF0000", "#FF0000" }));
    EXPECT_TRUE(active.positionOnCenter());
}

TEST(SettingsRecords, CustomFrequencyRangeIsOnePair)
{
    TDInteractiveToolsAttributesParameters parameters;
    parameters.setCustomFrequencyRange(5.0f, 80.0f);
    EXPECT_EQ(parameters.customMinimumFrequency(), 5.0f);
    EXPECT_EQ(parameters.customMaximumFrequency(), 80.0f);
}

TEST(SettingsRecords, QuadrangleCopyTakesWholeMarkers)
{
    TDInteractiveToolsQuadrangleSettings original;
    // Both markers differ from the defaults (10, 0, blue) and from one another. A copy that fell
    // back to defaults, or swapped the two, would therefore fail.
    original.setVertexShape(Shape(7, 3, Qt::yellow, QPen(Qt::darkGreen, 2)));
    original.setEdgeVertexShape(Shape(5, 1, Qt::cyan, QPen(Qt::magenta)));
    const TDInteractiveToolsQuadrangleSettings copy = original;
    expectShape(copy.vertexShape(), 7, 3, Qt::yellow, QPen(Qt::darkGreen, 2));
    expectShape(copy.edgeVertexShape(), 5, 1, Qt::cyan, QPen(Qt::magenta));
    // QPixmap has no equality operator, so the pictures are compared as images. The size check
    // below ties the pixmap to the marker: size 5 gives 5 by 5 pixels.
    EXPECT_EQ(copy.vertexShape().pixmap().toImage(), original.vertexShape().pixmap().toImage());
    EXPECT_EQ(copy.edgeVertexShape().pixmap().size(), QSize(5, 5));
}

TEST(SettingsRecords, FirstBreaksSwatchFollowsColour)
{
    TDFirstBreaksSettings settings;
    EXPECT_EQ(settings.color(), QColor(Qt::green));
    EXPECT_EQ(settings.swatch().size(), QSize(10, 10));
    // Taken before setColor, so it must still show green at the end, when the original has turned
    // blue.
    const TDFirstBreaksSettings before = settings;
    settings.setColor(Qt::blue);
    const QImage swatch = settings.swatch().toImage();
    // The swatch is 10 by 10, so (5, 5) lies inside the fill while (0, 0) and (9, 9) are opposite
    // corners of the black frame. QColor built from a pixel value ignores alpha, so just the RGB
    // part is compared.
    EXPECT_EQ(QColor(swatch.pixel(5, 5)), QColor(Qt::blue));
    EXPECT_EQ(QColor(swatch.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(swatch.pixel(9, 9)), QColor(Qt::black));
    // A copy taken before keeps its own swatch.
    EXPECT_EQ(QColor(before.swatch().toImage().pixel(5, 5)), QColor(Qt::green));
}
