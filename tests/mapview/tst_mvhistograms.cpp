/*
 * Checks how values become histogram bars and rose wedges, from the binning arithmetic through the
 * two widgets to the drawn item, and how the range dialog keeps its ends apart. The widget tests
 * first put records, grid bins or pattern values into the fixture's stores, then show a widget and
 * compare its bar counts. Data must be in place before the widget is shown; after later changes to
 * the word, range or columns the tests call update(). Dialogs are answered by a runner that is set
 * just before the call and cleared right after it.
 */
#include "hubfixture.h"
#include "mapviewfakes.h"
#include "mvrolefakes.h"

#include <attributesdata.h>
#include <dbmanager.h>
#include <dbobject.h>
#include <dbproject.h>
#include <attributesnamespace.h>
#include <fuzzycompare.h>
#include <geometryattributesnamespace.h>
#include <limitsdialog.h>
#include <mvattributeshistogramwidget.h>
#include <mvdialogrunner.h>
#include <palettedialog.h>
#include <mveditrangedialog.h>
#include <mvgeometryattributesmanager.h>
#include <mvhistogrambins.h>
#include <mvoffsetrosesroundhistogramwidget.h>
#include <mvroundhistogramitem.h>
#include <palette.h>
#include <polygonitem.h>
#include <ssattributesmanager.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <qwt_plot.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>

#include <cmath>
#include <limits>

using namespace MVFakes;
using namespace MVRoleFakes;
using GeometryAttributesNameSpace::FoldWord;
using GeometryAttributesNameSpace::OffsetRoseWord;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Five columns over 0 to 10, each 2 wide. The plain way drops what lies outside the range; the
// clamped way moves it into the nearest end column. They also differ on inner edges: 2.0 goes to
// the second column when plain and to the first when clamped.
QVector<qint64> counted(const QVector<double> &values, bool clamped)
{
    MVHistogramBins bins(0.0, 10.0, 5);
    for (double value : values)
        clamped ? bins.addClamped(value) : bins.add(value);
    return bins.counts();
}

// Leaves out edges and colours, so that a whole histogram can be compared as one list.
QVector<qint64> barCounts(const QVector<HistogramBar> &bars)
{
    QVector<qint64> counts;
    for (const HistogramBar &bar : bars)
        counts.append(bar.count);
    return counts;
}

// The shades the widget shows now.
int visibleShades(MVAttributesHistogramWidget *widget)
{
    // The plot's items are told apart by type, and hidden shades are skipped. With a range of 0 to
    // 10, a clip of 2 to 10 shows one shade and a clip of 2 to 7 shows two.
    int shown = 0;
    for (QwtPlotItem *item : widget->findChild<QwtPlot *>("pPlot")->itemList())
        if (dynamic_cast<PolygonItem *>(item) && item->isVisible())
            ++shown;
    return shown;
}

// A map window with the role fakes, an open geometry-attributes store of the standard words and
// an attribute store of one line.
class MVHistogramsTest : public HubFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, as the directory and the object manager used here belong to it.
        HubFixture::SetUp();
        window = new FakeMapWindow;
        mv = MVObjectManager::create(window);
        geometry = MVGeometryAttributesManager::instance();
        // The store opens the file it was told of, so the name has to be set before open().
        geometry->setFileName(dir.filePath("p.gaf"));
        ASSERT_TRUE(geometry->open());
    }
    void TearDown() override
    {
        // The histogram widgets are children of this window and are deleted with it. This is done
        // first, while the stores they read still exist.
        delete window;
        SSAttributesManager::deleteInstance();
        HubFixture::TearDown();
    }

    FakeGridLayer *addGrid(const QList<FakeBin> &bins)
    {
        MVObject *object = mv->createObject(MVNameSpace::GeometryAttributesObject, -1);
        auto *layer = dynamic_cast<FakeGridLayer *>(object->layer());
        // The object's id goes into the file name, so several grids in one test do not write over
        // each other.
        EXPECT_TRUE(layer->write(dir.filePath(QStringLiteral("grid%1").arg(object->id())),
                                 { fold }, { rose }, bins));
        return layer;
    }

    // Source-0 records of the signal/noise word: one per value, marked unqualified as given.
    void addRecords(const QList<QPair<double, bool>> &records)
    {
        DBManager *db = manager->dbManager();
        DBObject *project = db->createObject(DBNameSpace::Project, QStringLiteral("Survey"), 0);
        manager->setCurrentProjectId(project->objectId());
        const QString fileName = static_cast<DBProject *>(project)->attributesFileName();
        // The project's folder may not exist yet, and the format cannot be written into a missing
        // one.
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        SSKeysFormat keys;
        keys << AttributeWord(QStringLiteral("FFID"), 1);
        // The key format is written before the store is opened, because the store's own
        // keysFormat() is used below to build the records' keys.
        SSAttributesManager::writeKeysFormat(fileName, keys);
        // The map's object manager made the store already.
        SSAttributesManager *store = SSAttributesManager::instance(fileName);
        store->setFileName(fileName);
        ASSERT_TRUE(store->open()) << qPrintable(store->lastError());
        DBObject *line = db->createObject(DBNameSpace::Line, QStringLiteral("L1"),
                                          project->objectId());
        QDir().mkpath(line->internalPath());
        const AttributesFormat format = store->format(AttributesNameSpace::GeophysicalFormat);
        // Two columns in this order: the value at index 0 and the unqualified mark at index 1. The
        // setValue calls below depend on it.
        AttributesData data(AttributesFormat {
            format[word], format[AttributesNameSpace::toString(
                              AttributesNameSpace::UserUnqualifiedAttribute)] });
        SSKeysData key(store->keysFormat());
        store->beginTransaction();
        for (int i = 0; i < records.size(); ++i) {
            data.setValue(0, records.at(i).first);
            data.setValue(1, records.at(i).second ? 1 : 0);
            // Every record gets its own key, starting at 1, so two records with the same value
            // remain two records.
            key.setValue(0, i + 1);
            store->insert(line->objectId(), key, data, i * 64, QString());
        }
        store->commitTransaction(false, false);
    }

    // Everything is set before show(), and the tests read the bars right after this call. The
    // range and the five columns are those of counted(), so 5.0 falls into the third bar. The
    // widget belongs to the window and must not be deleted by the test.
    MVAttributesHistogramWidget *histogram(int source, const QString &name)
    {
        auto *widget = new MVAttributesHistogramWidget(window);
        widget->setSourceType(source);
        widget->setItems({ name, "other" }, { name, "other" });
        widget->setAttributeName(name);
        widget->setRange(0.0, 10.0);
        widget->setClipRange(0.0, 10.0);
        widget->setColumnCount(5);
        widget->setPalette(Palette::defaultInterpolatedPalette());
        widget->resize(424, 340);
        widget->show();
        return widget;
    }

    const QString word = AttributesNameSpace::toString(AttributesNameSpace::SignalNoiseAttribute);
    const QString fold = GeometryAttributesNameSpace::toString(FoldWord);
    const QString rose = GeometryAttributesNameSpace::toString(OffsetRoseWord);
    // As a member it exists before SetUp and until after TearDown, so the fakes are there for the
    // whole life of the object manager's layers.
    FakeRoleFamilies roles;
    FakeMapWindow *window = nullptr;
    MVObjectManager *mv = nullptr;
    MVGeometryAttributesManager *geometry = nullptr;
};

} // namespace

TEST(MVHistogramBinsTest, EndsOfTheRange)
{
    // Both ends of the range count when plain: 0.0 in the first column and 10.0 in the last,
    // although 10.0 / 2 would give a sixth. Of NaN and -Inf together the clamped way counts one,
    // in the first column.
    const struct
    {
        QVector<double> values;
        QVector<qint64> plain;
        QVector<qint64> clamped;
    } cases[] = {
        { { 0.0 }, { 1, 0, 0, 0, 0 }, { 1, 0, 0, 0, 0 } },
        { { 10.0 }, { 0, 0, 0, 0, 1 }, { 0, 0, 0, 0, 1 } },
        { { 1.9999, 2.0 }, { 1, 1, 0, 0, 0 }, { 2, 0, 0, 0, 0 } },
        // Less than one step below the minimum, above the maximum, not finite.
        { { -0.5, -20.0 }, { 0, 0, 0, 0, 0 }, { 2, 0, 0, 0, 0 } },
        { { 10.5, Inf }, { 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 2 } },
        { { NaN, -Inf }, { 0, 0, 0, 0, 0 }, { 1, 0, 0, 0, 0 } },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(counted(c.values, false), c.plain) << c.values.first();
        EXPECT_EQ(counted(c.values, true), c.clamped) << c.values.first();
    }
    // An empty range or no columns gives no counts at all, so callers must expect an empty list
    // and not a row of zeros.
    EXPECT_TRUE(MVHistogramBins(1.0, 1.0, 5).counts().isEmpty());
    EXPECT_TRUE(MVHistogramBins(0.0, 1.0, 0).counts().isEmpty());

    // A single column spans the whole range and takes the colour from the middle of the palette.
    MVHistogramBins one(0.0, 10.0, 1);
    one.add(3.0);
    const QVector<HistogramBar> bars = one.bars(Palette::defaultInterpolatedPalette());
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0].minimum, 0.0);
    EXPECT_EQ(bars[0].maximum, 10.0);
    EXPECT_EQ(bars[0].color, Palette::defaultInterpolatedPalette().colorAt(0.5));
}

TEST_F(MVHistogramsTest, RecordsOfTheAttributeStore)
{
    const double blank = AttributesData::blankValue().toDouble();
    // Only 0, 10 and the first 4 count. The second 4 is marked unqualified, -1 and 11 lie outside
    // the range, and the blank value stands for no value. Here 4.0, on an edge, goes into the
    // third bar.
    addRecords({ { 0.0, false }, { 10.0, false }, { 4.0, false }, { 4.0, true },
                 { -1.0, false }, { 11.0, false }, { blank, false } });
    MVAttributesHistogramWidget *widget = histogram(0, word);
    EXPECT_EQ(barCounts(widget->bars()), QVector<qint64>({ 1, 0, 1, 0, 1 }));
    EXPECT_TRUE(widget->findChild<QSpinBox *>("pSpinBoxColumnCount")->isEnabled());
    EXPECT_FALSE(widget->findChild<QPushButton *>("pPushButtonShowRoundHistogram")->isVisible());
    // The clip equals the range, so there is nothing to shade.
    EXPECT_EQ(visibleShades(widget), 0);

    // An unknown word selects no entry but is counted all the same (to nothing here).
    widget->setAttributeName("unknown");
    widget->update();
    EXPECT_EQ(widget->findChild<QComboBox *>("pComboBoxAttributeName")->currentIndex(), -1);
    EXPECT_EQ(barCounts(widget->bars()), QVector<qint64>(5, 0));

    // One column spans the range.
    widget->setAttributeName(word);
    widget->setColumnCount(1);
    widget->update();
    ASSERT_EQ(widget->bars().size(), 1);
    // The same three records as before, now all in one bar.
    EXPECT_EQ(widget->bars()[0].count, 3);
}

TEST_F(MVHistogramsTest, ClosedStoresEmptyWordsAndEmptyRangesLeaveItCleared)
{
    // No records were added and no attribute store was opened by this test, so the widget stays
    // empty and its column count can't be changed.
    MVAttributesHistogramWidget *widget = histogram(0, word);
    EXPECT_TRUE(widget->bars().isEmpty());
    EXPECT_FALSE(widget->findChild<QSpinBox *>("pSpinBoxColumnCount")->isEnabled());

    // A grid without bins is still a source: the controls are enabled although there is nothing to
    // count.
    addGrid({});
    widget->setSourceType(1);
    widget->setAttributeName(fold);
    widget->update();
    EXPECT_TRUE(widget->findChild<QSpinBox *>("pSpinBoxColumnCount")->isEnabled());
    // Each of these alone takes away something the count needs: a word, a range with a width, an
    // open store. Closing comes last because nothing here opens the store again.
    for (auto spoil : std::initializer_list<std::function<void()>> {
             [&] { widget->setAttributeName(QString()); }, [&] { widget->setRange(3.0, 3.0); },
             [&] { geometry->close(); } }) {
        spoil();
        widget->update();
        EXPECT_TRUE(widget->bars().isEmpty());
        EXPECT_FALSE(widget->findChild<QSpinBox *>("pSpinBoxColumnCount")->isEnabled());
    }
}

TEST_F(MVHistogramsTest, BinsOfEveryGridAndTheShades)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // From this grid only 0 and 10 count: -1e6 and NaN are no usable values, and 12 lies above the
    // range. The 5 of the second grid fills the third bar.
    addGrid({ FakeBin { { { fold, 0.0f } }, {} }, FakeBin { { { fold, 10.0f } }, {} },
              FakeBin { { { fold, -1e6f } }, {} }, FakeBin { { { fold, nan } }, {} },
              FakeBin { { { fold, 12.0f } }, {} } });
    addGrid({ FakeBin { { { fold, 5.0f } }, {} } });
    FakeGridLayer *edited = addGrid({ FakeBin { { { fold, 5.0f } }, {} } });
    // A grid being edited is left out; were its 5.0 counted, the third bar would show 2.
    edited->setEditing(true);
    MVAttributesHistogramWidget *widget = histogram(1, fold);
    EXPECT_EQ(barCounts(widget->bars()), QVector<qint64>({ 1, 0, 1, 0, 1 }));

    // Moving the ticks shades without recounting and reports the limits.
    QSignalSpy clip(widget, &MVAttributesHistogramWidget::clipRangeChanged);
    // The clip is set and the slot called directly, in place of dragging a tick. With 2 to 10 only
    // the part below 2 is outside, hence one shade.
    widget->setClipRange(2.0, 10.0);
    widget->widgetTicksTickMoved();
    EXPECT_EQ(visibleShades(widget), 1);
    ASSERT_EQ(clip.size(), 1);
    EXPECT_EQ(clip.first().at(0).toDouble(), 2.0);
    // Back to the full range of 0 to 10, which leaves nothing outside the limits.
    widget->actionResetLimitsTriggered();
    EXPECT_EQ(visibleShades(widget), 0);
}

TEST_F(MVHistogramsTest, EditedLimitsMoveTheTicksAndRecount)
{
    addGrid({ FakeBin { { { fold, 5.0f } }, {} } });
    MVAttributesHistogramWidget *widget = histogram(1, fold);
    QSignalSpy clip(widget, &MVAttributesHistogramWidget::clipRangeChanged);
    // The runner takes the place of showing the dialog: it fills in the limits and returns the
    // result a user's OK would give.
    mvSetDialogRunner([](QDialog *dialog) {
        auto *limits = dynamic_cast<LimitsDialog *>(dialog);
        EXPECT_TRUE(limits);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Limits"));
        limits->setLimits(2.0, 7.0);
        return int(QDialog::Accepted);
    });
    widget->actionEditLimitsTriggered();
    // An empty runner is put back at once, so that later dialogs are not answered by this one.
    mvSetDialogRunner(MVDialogRunner());
    // The number of signals is left open; what counts is that the last one carries the final
    // limits.
    ASSERT_FALSE(clip.isEmpty());
    EXPECT_EQ(clip.last().at(0).toDouble(), 2.0);
    EXPECT_EQ(clip.last().at(1).toDouble(), 7.0);
    // Limits of 2 and 7 within 0 to 10 leave a part on each side.
    EXPECT_EQ(visibleShades(widget), 2);
}

TEST_F(MVHistogramsTest, TheRoseStaysRoundAndTakesAnEditedPalette)
{
    addGrid({ FakeBin { {}, { { rose, { { 250.0f, 30 } } } } } });
    // This local widget hides the fixture's map window of the same name for the rest of the test.
    MVOffsetRosesRoundHistogramWidget window;
    window.setAttributeName(rose);
    window.resize(800, 400);
    window.show();
    window.update();
    auto *plot = window.findChild<QwtPlot *>("pPlot");
    // A circle stays round when a pixel covers as many plot units across as it does down, so the
    // two ratios are compared in a wide window and in a tall one.
    for (const QSize &size : { QSize(800, 400), QSize(400, 800) }) {
        window.resize(size);
        // The new size reaches the plot's layout through events; measured before them, the canvas
        // could still have its old size.
        QApplication::processEvents();
        const QWidget *canvas = plot->canvas();
        const double x = plot->axisScaleDiv(QwtPlot::xBottom).range() / canvas->width();
        const double y = plot->axisScaleDiv(QwtPlot::yLeft).range() / canvas->height();
        EXPECT_NEAR(x / y, 1.0, 0.01) << size.width();
    }
    QSignalSpy palette(&window, &MVOffsetRosesRoundHistogramWidget::paletteChanged);
    const Palette green = Palette::discrete({ Qt::green });
    mvSetDialogRunner([&](QDialog *dialog) {
        static_cast<PaletteDialog *>(dialog)->setPalette(green);
        return int(QDialog::Accepted);
    });
    window.pushButtonEditPaletteClicked();
    // The runner refers to the local palette, so it must not outlive this test.
    mvSetDialogRunner(MVDialogRunner());
    EXPECT_EQ(palette.size(), 1);
    EXPECT_EQ(window.palette().colorAt(0.5), QColor(Qt::green));
}

TEST_F(MVHistogramsTest, OffsetRoseWordCountsCacheOffsets)
{
    // For a rose word the first number of each pair, the offset, is counted and the second, the
    // angle, is ignored. 1.0 goes into the first bar, 9.0 and the other bin's 9.5 into the last,
    // and -1e6 is skipped.
    addGrid({ FakeBin { {}, { { rose, { { 1.0f, 30 }, { 9.0f, 40 }, { -1e6f, 50 } } } } },
              FakeBin { {}, { { rose, { { 9.5f, 200 } } } } } });
    MVAttributesHistogramWidget *widget = histogram(1, rose);
    EXPECT_EQ(barCounts(widget->bars()), QVector<qint64>({ 1, 0, 0, 0, 2 }));
    // The round histogram is offered for the rose word, while the menu bar and the limit ticks are
    // hidden for it.
    EXPECT_TRUE(widget->findChild<QPushButton *>("pPushButtonShowRoundHistogram")->isVisible());
    EXPECT_FALSE(widget->menuBar()->isVisible());
    EXPECT_FALSE(widget->findChild<QWidget *>("pWidgetTicks")->isVisible());
    QSignalSpy round(widget, &MVAttributesHistogramWidget::showRoundHistogram);
    widget->findChild<QPushButton *>("pPushButtonShowRoundHistogram")->click();
    EXPECT_EQ(round.size(), 1);
}

TEST_F(MVHistogramsTest, PatternValuesAreClampedIntoTheEndBars)
{
    // Called with no records for the sake of the open store; the values counted below come from
    // the pattern layer.
    addRecords({});
    MVObject *pattern = mv->createObject(MVNameSpace::ActivePatternAttributesObject, -1);
    // -5 joins 0 in the first bar and 99 joins 10 in the last. 4.0 lies on an edge and goes into
    // the second bar, not the third as it does for records, because pattern values are clamped.
    // They are set before the widget is shown and counts them.
    static_cast<FakePatternLayer *>(pattern->layer())->shown = { -5.0f, 0.0f, 4.0f, 10.0f, 99.0f };
    MVAttributesHistogramWidget *widget = histogram(2, word);
    EXPECT_EQ(barCounts(widget->bars()), QVector<qint64>({ 2, 1, 0, 0, 2 }));
}

TEST_F(MVHistogramsTest, RoseCountsBySectorAndRing)
{
    // With sectors of 180 degrees and rings of 100, offset 99 at 179 degrees is still sector 0,
    // ring 0, while 100 at 180 degrees starts sector 1, ring 1. 250 at 359 degrees falls into
    // sector 1, ring 2. The offset of -1e6 is skipped.
    addGrid({ FakeBin { {}, { { rose, { { 0.0f, 0 }, { 99.0f, 179 }, { 100.0f, 180 },
                                        { 250.0f, 359 }, { -1e6f, 10 } } } } } });
    const auto counts = MVOffsetRosesRoundHistogramWidget::count(rose, 180.0, 100.0);
    // The key is the sector first and the ring second.
    QMap<QPair<int, int>, int> expected;
    expected[{ 0, 0 }] = 2;
    expected[{ 1, 1 }] = 1;
    expected[{ 1, 2 }] = 1;
    EXPECT_EQ(counts, expected);

    MVOffsetRosesRoundHistogramWidget window;
    window.setAttributeName(fold);
    window.update();
    // Without a word the widget is disabled, and choosing a rose word must enable it again.
    window.setAttributeName(QString());
    window.update();
    EXPECT_FALSE(window.isEnabled());
    window.setAttributeName(rose);
    window.update();
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(MVHistogramsTest, UnknownAngleStepsSelectTen)
{
    MVOffsetRosesRoundHistogramWidget window;
    for (double step : { 0.0, 7.0, 720.0, NaN, -Inf }) {
        // Setting 30 first makes sure that the 10 found below comes from the rejected step and is
        // not left from the pass before.
        window.setAngleStep(30.0);
        window.setAngleStep(step);
        EXPECT_EQ(window.angleStep(), 10.0) << step;
    }
    window.setAngleStep(180.0);
    EXPECT_EQ(window.angleStep(), 180.0);

    QSignalSpy offset(&window, &MVOffsetRosesRoundHistogramWidget::offsetStepChanged);
    // Setting the step from code sends no signal; only the end of the user's editing does. A
    // caller can therefore load a stored value without being told of a change.
    window.setOffsetStep(250.0);
    EXPECT_EQ(offset.size(), 0);
    window.doubleSpinBoxOffsetStepEditingFinished();
    ASSERT_EQ(offset.size(), 1);
    EXPECT_EQ(offset.first().at(0).toDouble(), 250.0);
}

namespace {

// The item drawn on a 201 x 201 white square whose centre is the plot origin, one pixel a unit.
QImage drawn(const MVRoundHistogramItem &item)
{
    QImage image(201, 201, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QwtScaleMap x;
    x.setPaintInterval(0, 200);
    x.setScaleInterval(-100, 100);
    QwtScaleMap y;
    // The paint interval runs backwards because pixel rows grow downwards while plot values grow
    // upwards. The plot point (30, 40) lands on pixel (130, 60).
    y.setPaintInterval(200, 0);
    y.setScaleInterval(-100, 100);
    QPainter painter(&image);
    item.draw(&painter, x, y, QRectF(image.rect()));
    return image;
}

// QRect's bottom() and right() are the last row and column inside it, hence the <= in both loops.
// Colours must match exactly, so pixels blended at an edge do not count.
int pixelsOf(const QImage &image, const QColor &colour, const QRect &area)
{
    int n = 0;
    for (int py = area.top(); py <= area.bottom(); ++py)
        for (int px = area.left(); px <= area.right(); ++px)
            n += QColor(image.pixel(px, py)) == colour;
    return n;
}

Palette green()
{
    return Palette::discrete({ Qt::green });
}

} // namespace

TEST(MVRoundHistogramItemTest, WedgesFollowTheSpokes)
{
    MVRoundHistogramItem item;
    item.setPalette(green());
    item.setAngleStep(10.0);
    item.setOffsetStep(40.0);
    QMap<QPair<int, int>, int> counts;
    counts[{ 3, 1 }] = 5; // 30 to 40 degrees, 40 to 80 away
    item.setData(counts);
    // Ring 1 ends at two offset steps, 2 * 40.
    EXPECT_EQ(item.radius(), 80.0);
    // The wedge covers pi * (80 * 80 - 40 * 40) * 10 / 360, about 419 pixels, so asking for more
    // than 100 leaves room for edge pixels of other colours.
    const QImage image = drawn(item);
    // Right of the vertical axis and above the centre (north-east), nothing mirrored.
    EXPECT_GT(pixelsOf(image, Qt::green, QRect(101, 0, 100, 100)), 100);
    // Angles run clockwise from the top. Counted the other way round, the wedge would appear in
    // the left half; measured from the bottom, in the lower one. Its middle is at pixel (134, 51).
    EXPECT_EQ(pixelsOf(image, Qt::green, QRect(0, 0, 100, 201)), 0);
    EXPECT_EQ(pixelsOf(image, Qt::green, QRect(0, 101, 201, 100)), 0);
    // The wedge's middle: 35 degrees, 60 away.
    EXPECT_EQ(QColor(image.pixel(100 + qRound(60 * std::sin(35 * M_PI / 180)),
                                 100 - qRound(60 * std::cos(35 * M_PI / 180)))),
              QColor(Qt::green));
}

TEST(MVRoundHistogramItemTest, NoCountsDrawsSpokesOnlyAndBadStepsNothing)
{
    MVRoundHistogramItem item;
    item.setPalette(green());
    item.setAngleStep(90.0);
    item.setOffsetStep(50.0);
    item.setData({});
    const QImage spokes = drawn(item);
    EXPECT_EQ(pixelsOf(spokes, Qt::green, spokes.rect()), 0);
    // The spoke to the top is one offset step long; no circle is drawn.
    EXPECT_EQ(QColor(spokes.pixel(100, 60)), QColor(Qt::black));
    // This pixel is 60 above the centre, beyond the spoke's 50. The next one is about 49.5 away at
    // 45 degrees, between two spokes and where a circle of radius 50 would pass, so white there
    // shows that no circle is drawn.
    EXPECT_EQ(QColor(spokes.pixel(100, 40)), QColor(Qt::white));
    EXPECT_EQ(QColor(spokes.pixel(100 + 35, 100 - 35)), QColor(Qt::white));

    // A count is present, so an empty picture below can only be due to the step.
    QMap<QPair<int, int>, int> counts;
    counts[{ 0, 0 }] = 1;
    for (double step : { 0.0, -10.0, NaN, Inf }) {
        MVRoundHistogramItem bad;
        bad.setAngleStep(step);
        bad.setOffsetStep(50.0);
        bad.setData(counts);
        const QImage image = drawn(bad);
        EXPECT_EQ(pixelsOf(image, Qt::white, image.rect()), 201 * 201) << step;
        // The angle step is made valid again before the offset step is spoiled, so each of the two
        // is tried alone.
        bad.setAngleStep(10.0);
        bad.setOffsetStep(step);
        EXPECT_EQ(pixelsOf(drawn(bad), Qt::white, image.rect()), 201 * 201) << step;
    }
}

TEST(MVEditRangeDialogTest, MinimumStaysAStepBelowTheMaximum)
{
    MVEditRangeDialog dialog;
    // Three decimals make the smallest step 0.001. The equal ends set next are moved apart by that
    // step on both sides, to 4.999 and 5.001.
    dialog.setDecimals(3);
    dialog.setRange(5.0, 5.0);
    EXPECT_DOUBLE_EQ(dialog.minimum(), 4.999);
    EXPECT_DOUBLE_EQ(dialog.maximum(), 5.001);

    dialog.setRange(1.0, 8.0);
    auto *minimum = dialog.findChild<QDoubleSpinBox *>("doubleSpinBoxMinimum");
    auto *maximum = dialog.findChild<QDoubleSpinBox *>("doubleSpinBoxMaximum");
    minimum->setValue(6.0);
    // The maximum cannot go below the minimum of 6 and stops one step above it, at 6.001. The
    // minimum is then held one step below that, so asking for 7 leaves it at 6.0.
    maximum->setValue(2.0);
    EXPECT_DOUBLE_EQ(dialog.maximum(), 6.001);
    minimum->setValue(7.0);
    EXPECT_DOUBLE_EQ(dialog.minimum(), 6.0);

    // Unchecked: nothing editable, the values still returned.
    EXPECT_FALSE(dialog.isCustomRange());
    EXPECT_FALSE(minimum->isEnabled());
    EXPECT_FALSE(dialog.findChild<QCheckBox *>("checkBoxUnlimitedBorders")->isEnabled());
    dialog.setCustomRange(true);
    EXPECT_TRUE(minimum->isEnabled());
    EXPECT_TRUE(dialog.findChild<QCheckBox *>("checkBoxUnlimitedBorders")->isEnabled());
}
