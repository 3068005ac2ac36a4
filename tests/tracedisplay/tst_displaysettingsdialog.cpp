/*
 * Drives the trace display's settings dialog: a form that draws traces as wiggles or in colour,
 * and a histogram plot whose two ticks bound the amplitude range. Tests put in settings, a range
 * and a histogram, then read back settings(), the ticks, the items on the plot and the signals
 * sent on Apply. The histogram has fixed bars, so axis limits, shades and colours can be worked
 * out by hand. Dialogs opened from this one are answered by a runner. A few tests show the dialog,
 * because they compare pixels and positions.
 */
#include "datasettracedatahistogram.h"
#include "histogramitem.h"
#include "interpolatedpalettedialog.h"
#include "limitsdialog.h"
#include "palettelinewidget.h"
#include "tddisplaysettingsdialog.h"
#include "twotickswidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_item.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <gtest/gtest.h>

#include "combocolorbox.h"
#include "polygonitem.h"

namespace {

// Bars of width 5 from -60 to 40; the ones from -25 to 10 hold samples.
DatasetTraceDataHistogram histogramFrom(int firstOccupied = 7, int lastOccupied = 13)
{
    // The 21 bounds make 20 bars, bar i reaching from -60 + 5i to -55 + 5i: bar 7 is -25 to -20
    // and bar 13 is 5 to 10. Occupied bars get different counts, 80 for bar 7 up to 140 for bar
    // 13. With the first index above the last, as in (1, 0), the loop does not run and every bar
    // stays empty.
    QVector<float> bounds;
    for (int v = -60; v <= 40; v += 5)
        bounds << float(v);
    DatasetTraceDataHistogram histogram(bounds);
    for (int i = firstOccupied; i <= lastOccupied; ++i)
        histogram.setCount(i, 10 * (i + 1));
    return histogram;
}

class DisplaySettingsDialog : public ::testing::Test
{
protected:
    // The header words come first, because settings select them by name and a name that is not
    // offered reads back empty.
    void SetUp() override
    {
        dialog.setHeaderWordNames({ "CHAN", "FFID", "OFFSET" });
        dialog.setSettings(TDDisplaySettings());
    }
    // Method 2 checks the colour group; the plot is enabled under it and disabled under wiggle.
    void showColour()
    {
        TDDisplaySettings settings;
        settings.setVisualizationMethod(2);
        dialog.setSettings(settings);
    }

    template<typename T>
    T *child(const char *name) const
    {
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a pointer. The failure names the widget.
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    QGroupBox *wiggle() const { return child<QGroupBox>("pGroupBoxWiggle"); }
    QGroupBox *color() const { return child<QGroupBox>("pGroupBoxColor"); }
    QCheckBox *symmetric() const { return child<QCheckBox>("pCheckBoxSymmetricallyTicks"); }
    TwoTicksWidget *ticks() const { return dialog.ticksWidget(); }
    // The data of the first histogram item on the plot, or an empty vector when the plot has none.
    QVector<HistogramBar> bars() const
    {
        for (QwtPlotItem *item : dialog.plot()->itemList())
            if (auto *histogram = dynamic_cast<HistogramItem *>(item))
                return histogram->data();
        return {};
    }
    // Qwt keeps its items sorted by z value, and those of equal z in the order they were attached.
    // The tests rely on this order: the first shade is the left one, the second the right one.
    QList<PolygonItem *> shades() const
    {
        QList<PolygonItem *> found;
        for (QwtPlotItem *item : dialog.plot()->itemList())
            if (auto *shade = dynamic_cast<PolygonItem *>(item))
                found << shade;
        return found;
    }

    TDDisplaySettingsDialog dialog;
};

} // namespace

TEST_F(DisplaySettingsDialog, MethodZeroShowsWiggle)
{
    TDDisplaySettings settings;
    // 0 is accepted as input but is not kept: the form shows wiggle for it and reads back 1.
    settings.setVisualizationMethod(0);
    dialog.setSettings(settings);
    EXPECT_TRUE(wiggle()->isChecked());
    EXPECT_FALSE(color()->isChecked());
    EXPECT_EQ(dialog.settings().visualizationMethod(), 1);
    settings.setVisualizationMethod(2);
    dialog.setSettings(settings);
    EXPECT_EQ(dialog.settings().visualizationMethod(), 2);
    EXPECT_TRUE(dialog.plot()->isEnabled());
}

TEST_F(DisplaySettingsDialog, TheTwoMethodsNeverBothChecked)
{
    // Each step inverts one box. Starting from wiggle, that checks colour, then wiggle, then
    // colour again. Comparing with NE also catches the state in which neither is checked.
    for (QGroupBox *box : { color(), wiggle(), color() }) {
        box->setChecked(!box->isChecked());
        EXPECT_NE(wiggle()->isChecked(), color()->isChecked());
    }
    // Unchecking a box cannot leave the form without a method, so the other one takes over.
    color()->setChecked(false);
    EXPECT_TRUE(wiggle()->isChecked());
    EXPECT_FALSE(dialog.plot()->isEnabled());
}

TEST_F(DisplaySettingsDialog, SettingsRoundTripAndMarkingColourAlpha)
{
    TDDisplaySettings settings;
    settings.setVisualizationMethod(2);
    // The gain, the trace distance and the ruler step have exact binary values, so they can be
    // compared with EXPECT_EQ after passing through the form.
    settings.setGain(2.5);
    settings.setTraceDistance(4.5);
    settings.setTimeDistance(250);
    settings.setTimeRulerStep(0.25);
    settings.setMarkingLinesColor(QColor(0, 0, 255, 30));
    settings.setApplyTrimming(true);
    settings.setFirstHeaderWordName("OFFSET");
    settings.setSecondHeaderWordName("CHAN");
    settings.setSecondHeaderWordStep(4);
    settings.setFirstSortHeaderWordName("FFID");
    settings.setSecondSortHeaderWordName("CHAN");
    dialog.setSettings(settings);
    const TDDisplaySettings back = dialog.settings();
    EXPECT_EQ(back.gain(), 2.5);
    EXPECT_EQ(back.traceDistance(), 4.5);
    EXPECT_EQ(back.timeDistance(), 250);
    EXPECT_EQ(back.timeRulerStep(), 0.25);
    // The colour is kept but its alpha is not: 30 goes in and 127 comes out.
    EXPECT_EQ(back.markingLinesColor(), QColor(0, 0, 255, 127));
    EXPECT_TRUE(back.applyTrimming());
    EXPECT_EQ(back.firstHeaderWordName(), "OFFSET");
    EXPECT_EQ(back.secondHeaderWordStep(), 4);
    EXPECT_EQ(back.firstSortHeaderWordName(), "FFID");
    EXPECT_EQ(back.secondSortHeaderWordName(), "CHAN");
}

// The second sort word's first entry stands for none; a name not offered reads back empty.
TEST_F(DisplaySettingsDialog, SortWordNoneAndUnknownNames)
{
    auto *second = child<QComboBox>("pComboBoxSortHeaderWord2");
    EXPECT_EQ(second->itemText(0), QStringLiteral("None"));
    // The entry for none stands before the offered words CHAN, FFID and OFFSET, which puts OFFSET
    // at index 3. The stored name "None" selects that entry too, but is not read back as a name.
    const struct { const char *stored; int index; const char *read; } cases[] = {
        { "", 0, "" }, { "None", 0, "" }, { "OFFSET", 3, "OFFSET" },
    };
    for (const auto &c : cases) {
        TDDisplaySettings settings;
        settings.setSecondSortHeaderWordName(QString::fromLatin1(c.stored));
        // SOU_X is not among the words offered in SetUp(), so the first header word has nothing to
        // select.
        settings.setFirstHeaderWordName(QStringLiteral("SOU_X"));
        dialog.setSettings(settings);
        EXPECT_EQ(second->currentIndex(), c.index) << c.stored;
        EXPECT_EQ(dialog.settings().secondSortHeaderWordName(), QString::fromLatin1(c.read));
        EXPECT_TRUE(dialog.settings().firstHeaderWordName().isEmpty());
    }
}

TEST_F(DisplaySettingsDialog, ResetRestoresTheDefaultsAndTheFullRange)
{
    // The range starts narrower than the axis, so the check at the end shows that Reset widened
    // it.
    dialog.setAmplitudeRange(-10, 5);
    dialog.setHistogram(histogramFrom());
    TDDisplaySettings settings;
    settings.setVisualizationMethod(2);
    settings.setGain(7);
    settings.setTraceDistance(9);
    settings.setShowMarkingLines(false);
    settings.setApplySort(false);
    dialog.setSettings(settings);
    // Reset only changes what the dialog shows; no range may be sent to the display until Apply is
    // pressed.
    QSignalSpy applied(&dialog, &TDDisplaySettingsDialog::applyAmplitudeRange);
    child<QPushButton>("pPushButtonReset")->click();
    EXPECT_EQ(applied.count(), 0);
    const TDDisplaySettings defaults;
    const TDDisplaySettings shown = dialog.settings();
    EXPECT_EQ(shown.visualizationMethod(), 1);
    EXPECT_EQ(shown.gain(), defaults.gain());
    EXPECT_EQ(shown.traceDistance(), defaults.traceDistance());
    EXPECT_EQ(shown.timeDistance(), defaults.timeDistance());
    EXPECT_EQ(shown.timeRulerStep(), defaults.timeRulerStep());
    EXPECT_EQ(shown.showMarkingLines(), true);
    EXPECT_EQ(shown.markingLinesColor(), defaults.markingLinesColor());
    EXPECT_EQ(shown.firstHeaderWordName(), QStringLiteral("FFID"));
    EXPECT_EQ(shown.secondHeaderWordName(), QStringLiteral("CHAN"));
    EXPECT_TRUE(shown.applySort());
    EXPECT_EQ(shown.firstSortHeaderWordName(), QStringLiteral("CHAN"));
    EXPECT_TRUE(shown.secondSortHeaderWordName().isEmpty());
    // The full range is that of the axis, -40 to 40, and not that of the occupied bars, -25 to 10.
    EXPECT_EQ(dialog.minimumAmplitude(), -40.0f);
    EXPECT_EQ(dialog.maximumAmplitude(), 40.0f);
}

// Every bar is outlined with the histogram item's pen, as on the map: bars near zero take the
// palette's white and vanished on the white plot without it.
TEST_F(DisplaySettingsDialog, BarsAreOutlinedLikeTheMapsHistogram)
{
    dialog.setAmplitudeRange(-40, 40); // no bar under the clip shades
    dialog.setHistogram(histogramFrom());
    // The comparison is made on real pixels, so the plot needs a size and a fresh replot() before
    // the canvas is grabbed and the scale maps are taken.
    dialog.resize(700, 600);
    dialog.show();
    QwtPlot *plot = dialog.plot();
    plot->replot();
    const QImage canvas = plot->canvas()->grab().toImage();
    const QwtScaleMap x = plot->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = plot->canvasMap(QwtPlot::yLeft);
    for (const HistogramBar &bar : bars()) {
        // An empty bar has no height, so there is no side edge to look for.
        if (bar.count == 0)
            continue;
        const int left = qRound(x.transform(bar.minimum));
        const int right = qRound(x.transform(bar.maximum));
        // A pixel row halfway up the bar, away from its bottom and top edges, so that black found
        // there can only come from a side.
        const int middle = qRound((y.transform(0.001) + y.transform(bar.count)) / 2);
        // The bar must be at least three pixels wide. At left 10 and right 13 the centre is 11,
        // apart from both edges; any narrower, the fill could not be told from the outline.
        ASSERT_LT(left + 2, right) << bar.minimum;
        // The parameter is a pixel column and hides the scale map of the same name.
        const auto outlined = [&](int x) {
            return canvas.pixelColor(x, middle) == QColor(Qt::black);
        };
        // The scale maps to the pixel the edge is drawn at or its neighbour.
        EXPECT_TRUE(outlined(left - 1) || outlined(left) || outlined(left + 1)) << bar.minimum;
        EXPECT_NE(canvas.pixelColor((left + right) / 2, middle), QColor(Qt::black))
            << bar.minimum; // filled in the palette's colour
    }
}

TEST_F(DisplaySettingsDialog, TheAxisSpansTheKeptBarsSymmetrically)
{
    // The occupied bars reach from -25 to 10, and the kept ones from -40 to 25, which is three bar
    // widths further on each side. The larger magnitude, 40, then gives both ends of the axis, so
    // zero stands in the middle although the bars end at 25.
    dialog.setAmplitudeRange(-10, 10);
    dialog.setHistogram(histogramFrom());
    const QVector<HistogramBar> kept = bars();
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(kept.first().minimum, -40);
    EXPECT_EQ(kept.last().maximum, 25);
    EXPECT_EQ(ticks()->minimum(), -40);
    EXPECT_EQ(ticks()->maximum(), 40);
    const QwtScaleDiv axis = dialog.plot()->axisScaleDiv(QwtPlot::xBottom);
    EXPECT_EQ(axis.lowerBound(), -40);
    EXPECT_EQ(axis.upperBound(), 40);
}

TEST_F(DisplaySettingsDialog, AnAsymmetricStoredRangeClearsSymmetrically)
{
    // Symmetry is on, but -10 to 30 is not symmetric. The range wins: the mode goes off and -10
    // stays where it was, instead of a tick being moved. With -20 to 20 there is no conflict, and
    // the mode stays on.
    dialog.setSymmetricAmplitudes(true);
    dialog.setAmplitudeRange(-10, 30);
    dialog.setHistogram(histogramFrom());
    EXPECT_FALSE(dialog.symmetricAmplitudes());
    EXPECT_EQ(dialog.minimumAmplitude(), -10.0f);

    dialog.setAmplitudeRange(-20, 20);
    dialog.setSymmetricAmplitudes(true);
    dialog.setHistogram(histogramFrom());
    EXPECT_TRUE(dialog.symmetricAmplitudes());
}

TEST_F(DisplaySettingsDialog, SymmetricallyMirrorsTheSmallerTick)
{
    dialog.setHistogram(histogramFrom());
    // The tick nearer to zero decides: -3 and 5 give -3 and 3, -8 and 2 give -2 and 2. A tick at
    // zero would leave an empty range, so 0 and 5 give -0.001 and 0.001.
    const struct { double left, right, newLeft, newRight; } cases[] = {
        { -3, 5, -3, 3 }, { 0, 5, -0.001, 0.001 }, { -8, 2, -2, 2 }, { -4, 4, -4, 4 },
    };
    for (const auto &c : cases) {
        // Symmetry goes off first, so that the unequal pair can be set and switching it on again
        // is a real change in each round.
        dialog.setSymmetricAmplitudes(false);
        dialog.setAmplitudeRange(c.left, c.right);
        dialog.setSymmetricAmplitudes(true);
        EXPECT_DOUBLE_EQ(ticks()->leftTickValue(), c.newLeft) << c.left << " " << c.right;
        EXPECT_DOUBLE_EQ(ticks()->rightTickValue(), c.newRight);
        EXPECT_TRUE(ticks()->isSymmetryMode());
    }
}

TEST_F(DisplaySettingsDialog, BarsTakeThePaletteColourOfTheirCentre)
{
    dialog.setAmplitudeRange(-10, 0);
    dialog.setHistogram(histogramFrom());
    const Palette palette = child<PaletteLineWidget>("pWidgetPalette")->palette();
    for (const HistogramBar &bar : bars()) {
        const double centre = (bar.minimum + bar.maximum) / 2;
        // The palette is spread over the range from -10 to 0 and clamped outside it. The bar from
        // -5 to 0 has its centre at -2.5 and takes position 0.75; the first and last bars lie
        // outside the range and take the end colours 0 and 1.
        const double t = qBound(0.0, (centre + 10) / 10, 1.0);
        EXPECT_EQ(bar.color, palette.colorAt(t)) << centre;
    }
    EXPECT_EQ(bars().first().color, palette.colorAt(0));
    EXPECT_EQ(bars().last().color, palette.colorAt(1));
}

TEST_F(DisplaySettingsDialog, ShadesOnlyWithinTheAxis)
{
    // The left tick stands on the left end of the axis, so there is nothing to shade on that side;
    // the right shade fills the part cut off, from 10 to 40.
    dialog.setAmplitudeRange(-40, 10);
    dialog.setHistogram(histogramFrom());
    const QList<PolygonItem *> both = shades();
    ASSERT_EQ(both.size(), 2);
    EXPECT_FALSE(both.at(0)->isVisible());
    EXPECT_TRUE(both.at(1)->isVisible());
    EXPECT_EQ(both.at(1)->boundingRect().left(), 10);
    EXPECT_EQ(both.at(1)->boundingRect().right(), 40);
    EXPECT_EQ(both.at(1)->color(), QColor(127, 127, 127, 177));
    dialog.setAmplitudeRange(-20, 40);
    // The signal is sent by hand in place of dragging a tick. The shades fetched earlier are
    // checked again, so the dialog has to move and hide the same items and not replace them.
    emit ticks()->tickMoved(-20, 40);
    EXPECT_TRUE(both.at(0)->isVisible());
    EXPECT_FALSE(both.at(1)->isVisible());
}

TEST_F(DisplaySettingsDialog, AnAllEmptyHistogramKeepsTheTicksUsable)
{
    dialog.setAmplitudeRange(-3, 7);
    // No bar holds samples, so none is kept and the axis must come from the range: the larger
    // magnitude of -3 and 7 gives -7 to 7.
    dialog.setHistogram(histogramFrom(1, 0));
    EXPECT_TRUE(bars().isEmpty());
    EXPECT_EQ(ticks()->minimum(), -7);
    EXPECT_EQ(ticks()->maximum(), 7);
    // A range of zero width would give an axis without extent, so it falls back to 1. A histogram
    // without any bounds takes the same path.
    dialog.setAmplitudeRange(0, 0);
    dialog.setHistogram(histogramFrom(1, 0));
    EXPECT_EQ(ticks()->maximum(), 1);
    dialog.setHistogram(DatasetTraceDataHistogram());
    EXPECT_EQ(ticks()->maximum(), 1);
}

TEST_F(DisplaySettingsDialog, ApplySendsTheFormAndTheRange)
{
    dialog.setHistogram(histogramFrom());
    dialog.setAmplitudeRange(-5, 6);
    child<QDoubleSpinBox>("pDoubleSpinBoxGain")->setValue(4);
    QList<TDDisplaySettings> settings;
    // The lambda keeps the settings as typed objects, while the spy hands its arguments back as
    // QVariant, hence toFloat() below.
    QObject::connect(&dialog, &TDDisplaySettingsDialog::applySettings,
                     [&](const TDDisplaySettings &sent) { settings << sent; });
    QSignalSpy range(&dialog, &TDDisplaySettingsDialog::applyAmplitudeRange);
    child<QPushButton>("pPushButtonApply")->click();
    ASSERT_EQ(settings.count(), 1);
    EXPECT_EQ(settings.at(0).gain(), 4);
    // One click sends each signal once, with the range as the ticks have it and not the full axis.
    ASSERT_EQ(range.count(), 1);
    EXPECT_EQ(range.at(0).at(0).toFloat(), -5.0f);
    EXPECT_EQ(range.at(0).at(1).toFloat(), 6.0f);
}

// The palette folder comes back also when the palette dialog is cancelled.
TEST_F(DisplaySettingsDialog, PaletteDialogAnsweredByTheHook)
{
    showColour();
    dialog.setPalettePath(QStringLiteral("/start"));
    QStringList seen;
    // Capturing by reference works because click() runs the dialog before it returns, while the
    // locals still exist; for the same reason the list is complete on the line after the click.
    dialog.setDialogRunner([&](QDialog *shown) {
        auto *palette = qobject_cast<InterpolatedPaletteDialog *>(shown);
        EXPECT_TRUE(palette);
        seen << palette->palettePath() << palette->paletteFileFilter()
             << palette->paletteHeaderString() << palette->windowTitle();
        // The folder is changed and the dialog then rejected, so the new path can only arrive if
        // it is read back whatever the result.
        palette->setPalettePath(QStringLiteral("/chosen"));
        return int(QDialog::Rejected);
    });
    child<QPushButton>("pPushButtonEditPalette")->click();
    EXPECT_EQ(seen, QStringList({ "/start",
                                  "Trace Display (Velmora QC) palette files (*.dpl);;Text files "
                                  "(*.txt);;All files (*)",
                                  "Trace Display (Velmora QC) Palette\r\n", "Edit Palette" }));
    EXPECT_EQ(dialog.palettePath(), QStringLiteral("/chosen"));
}

TEST_F(DisplaySettingsDialog, LimitsDialogMovesTheTicks)
{
    showColour();
    dialog.setHistogram(histogramFrom());
    dialog.setAmplitudeRange(-10, 10);
    dialog.setDialogRunner([](QDialog *shown) {
        auto *limits = qobject_cast<LimitsDialog *>(shown);
        EXPECT_TRUE(limits);
        // The dialog must open with the current range, not with its own defaults.
        EXPECT_EQ(limits->leftLimit(), -10);
        // Both limits lie within the axis of -40 to 40, and they are unequal, so a swapped or
        // mirrored pair would be noticed.
        limits->setLimits(-12, 30);
        return int(QDialog::Accepted);
    });
    child<QPushButton>("pPushButtonEditAmplitudesRange")->click();
    EXPECT_EQ(dialog.minimumAmplitude(), -12.0f);
    EXPECT_EQ(dialog.maximumAmplitude(), 30.0f);
}

// Shown, the ticks widget lies over the amplitude axis: a tick stands where the axis has it.
TEST_F(DisplaySettingsDialog, TicksStandOverTheirAxisValues)
{
    showColour();
    dialog.setAmplitudeRange(-10, 10);
    dialog.setHistogram(histogramFrom());
    dialog.show();
    // Lets the event loop deliver the show and layout events; positions read before that would
    // belong to the layout before showing.
    QTest::qWait(50);
    QwtPlot *plot = dialog.plot();
    const QwtScaleMap map = plot->canvasMap(QwtPlot::xBottom);
    for (double v : { -40.0, -3.0, 0.0, 0.5, 12.0, 40.0 }) {
        // The scale map counts from the canvas's left edge and the ticks widget from its own, so
        // both are taken to the dialog's coordinates before they are compared. One pixel is
        // allowed for rounding.
        const double axisX =
            plot->mapTo(&dialog, QPoint(plot->canvas()->geometry().x(), 0)).x() + map.transform(v);
        const double tickX = ticks()->mapTo(&dialog, QPoint(0, 0)).x() + ticks()->valueToPosition(v);
        EXPECT_NEAR(tickX, axisX, 1.0) << v;
    }
}
