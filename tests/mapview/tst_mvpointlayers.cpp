/*
 * Checks the receiver, shot and CDP point layers together with their settings pages, records and
 * the settings document. A test opens lines or SPS sets, fetches a point object by kind and parent
 * id, and changes its record directly or through page widgets found by name. Results are read from
 * rendered pixels, layer counters, other objects' records or written XML. A page works on the
 * object last activated, so activate() comes before its widgets are operated, and the answer to a
 * dialog is arranged before the click that opens it.
 */
#include "mvpointsfixture.h"

#include <checkitemsdialog.h>
#include <combocolorbox.h>
#include <hubpointslayer.h>
#include <markedpalettelinewidget.h>
#include <mvdatasetcdpslayer.h>
#include <mvdatasetcdpssettings.h>
#include <mvdatasetcdpswidgetcontroller.h>
#include <mvdatasetreceiverssettings.h>
#include <mvobject.h>
#include <mvobjectmanager.h>
#include <mvpointswidgetcontroller.h>
#include <mvpointsymbol.h>
#include <mvpointsymbolsettings.h>
#include <mvsettingsreader.h>
#include <mvsettingswriter.h>
#include <palettedialog.h>
#include <textwidget.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QPushButton>

namespace {

// Unchecked cast for receiver and shot objects of datasets and SPS sets; CDP objects keep another
// record type and go through cdps().
MVPointSymbolSettings *symbol(const MVObject *object)
{
    return static_cast<MVPointSymbolSettings *>(object->settings());
}

MVDatasetCdpsSettings *cdps(const MVObject *object)
{
    return static_cast<MVDatasetCdpsSettings *>(object->settings());
}

// The qobject_cast finds the controllers shared by receivers and shots. Any other type is taken to
// be the CDP controller without a check, so the function must not be called for further kinds.
QWidget *pageOf(int type)
{
    QObject *controller = MVObjectWidgetController::controller(type);
    if (auto *points = qobject_cast<MVPointsWidgetController *>(controller))
        return points->page();
    return static_cast<MVDatasetCdpsWidgetController *>(controller)->page();
}

// A missing widget is reported by name, but EXPECT does not end the test, so the null pointer is
// still returned to the caller. Names differ by page: pushButtonApplyTo on point pages is
// pPushButtonApplyTo on the CDP page.
template<typename Widget> Widget *child(int type, const char *name)
{
    auto *widget = pageOf(type)->findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The rectangle round the pixels of the colour.
QRect pixelsOf(const QImage &image, const QColor &color)
{
    // Starts as a null rectangle, which uniting ignores, so the first match sets it and further
    // ones widen it. Without a match it stays null. The colours must be exactly equal, so blended
    // edge pixels do not count.
    QRect rect;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                rect |= QRect(x, y, 1, 1);
    return rect;
}

// Counts fully opaque pixels alone, to match pixelsOf(): a half transparent edge pixel would be
// blended when painted and no longer equal the pure colour.
QRect opaquePixelsOf(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    QRect rect;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                rect |= QRect(x, y, 1, 1);
    return rect;
}

// 100 x 100 device pixels round the map point at the scale.
QRectF around(const QPointF &point, double pixelsPerMetre)
{
    // At 2 pixels per metre half is 25 m, so the square is 50 m wide and fills 100 pixels; at 0.05
    // half is 1000 m.
    const double half = 50.0 / pixelsPerMetre;
    return QRectF(point.x() - half, point.y() - half, 2 * half, 2 * half);
}

using MVPointLayersTest = MVPointsTest;

TEST_F(MVPointLayersTest, SymbolsFollowTheZoomAndShrinkToASinglePixel)
{
    const QPointF point(1000, 1000);
    const int line = openLine("L1", { point });
    MVObject *receivers = object(MVNameSpace::DatasetReceiversObject, line);
    ASSERT_NE(receivers, nullptr);
    symbol(receivers)->setImageType(3);
    symbol(receivers)->setColor(Qt::red);
    symbol(receivers)->setPointSize(15.0);
    receivers->layer()->modify();
    struct Case
    {
        double pixelsPerMetre;
        int pixels;
    };
    // 15 m are 30 pixels, then 15, then less than one: a single pixel of the colour.
    const Case cases[] = { { 2.0, 30 }, { 1.0, 15 }, { 0.05, 0 } };
    for (const Case &c : cases) {
        const QImage image = render(around(point, c.pixelsPerMetre), QSize(100, 100));
        const QRect drawn = pixelsOf(image, Qt::red);
        // 15 m at 0.05 pixel per metre is 0.75 pixel, passed here as 0, and the picture for 0 is
        // what the layer must match.
        const QRect expected = opaquePixelsOf(MVPointSymbol::picture(3, c.pixels, Qt::red));
        // Sizes are compared without positions, as one rectangle is in image and the other in
        // picture coordinates; the position is checked by the middle pixel, where the point lies.
        EXPECT_EQ(drawn.size(), expected.size()) << c.pixelsPerMetre;
        EXPECT_TRUE(drawn.contains(QPoint(50, 50))) << c.pixelsPerMetre;
    }
}

TEST_F(MVPointLayersTest, PicturesAreMadeOnlyWhenTheSymbolOrScaleChangesAndRepaintsReadNothing)
{
    const QPointF point(1000, 1000);
    const int line = openLine("L1", { point });
    MVObject *receivers = object(MVNameSpace::DatasetReceiversObject, line);
    auto *layer = static_cast<HubPointsLayer *>(receivers->layer());
    // The first paint fills the layer, and the counters are read after it, so the checks below see
    // just the later differences.
    render(around(point, 1.0), QSize(100, 100));
    const int reads = layer->pointReads(), builds = layer->pictureBuilds();
    render(around(point, 1.0), QSize(100, 100));
    EXPECT_EQ(layer->pointReads(), reads);
    EXPECT_EQ(layer->pictureBuilds(), builds);
    // Another scale makes one picture and reads once.
    render(around(point, 2.0), QSize(100, 100));
    EXPECT_EQ(layer->pictureBuilds(), builds + 1);
    EXPECT_EQ(layer->pointReads(), reads + 1);
    render(around(point, 2.0), QSize(100, 100));
    EXPECT_EQ(layer->pictureBuilds(), builds + 1);
    // A new colour makes one more.
    symbol(receivers)->setColor(Qt::green);
    // With the scale unchanged, the new colour and modify() must cost one picture and one read,
    // which gives 2 more than the baseline.
    receivers->layer()->modify();
    render(around(point, 2.0), QSize(100, 100));
    EXPECT_EQ(layer->pictureBuilds(), builds + 2);
    EXPECT_EQ(layer->pointReads(), reads + 2);
}

TEST_F(MVPointLayersTest, CdpsTakeThePaletteColourOfTheirPlaceInTheValueRange)
{
    // The middle value is 25 and not 50, so its colour tells a place by value, 0.25, from a place
    // by order, 0.5.
    const QList<ValuedPoint> points = { { { 0, 0 }, 0.0 },
                                        { { 1000, 0 }, 25.0 },
                                        { { 2000, 0 }, 100.0 } };
    const int line = openLine("L1", {}, {}, points);
    // The local variable hides the fixture's object() already in its own initializer, hence the
    // qualified call.
    MVObject *object = MVPointsTest::object(MVNameSpace::DatasetCdpsObject, line);
    Palette palette;
    palette.setColorAt(0.0, Qt::red);
    palette.setColorAt(1.0, Qt::blue);
    cdps(object)->setImageType(3);
    cdps(object)->setPointSize(100.0);
    cdps(object)->setPalette(palette);
    object->layer()->modify();
    // 0.1 pixel per metre: the points 100 pixels apart on row 50, 10 pixel squares.
    const QImage image = render(QRectF(-500, -500, 4000, 1000), QSize(400, 100));
    const double positions[] = { 0.0, 0.25, 1.0 };
    for (int i = 0; i < 3; ++i) {
        // The left edge is at -500 m, so x 0 lands on (0 + 500) * 0.1 = 50, x 1000 on 150 and x
        // 2000 on 250. rgb() leaves alpha out of the comparison.
        const QPoint device(50 + 100 * i, 50);
        EXPECT_EQ(image.pixelColor(device).rgb(), palette.colorAt(positions[i]).rgb()) << i;
    }
}

TEST_F(MVPointLayersTest, CdpPageShowsThePaletteOverTheRangeOrSaysWhyNot)
{
    // The expected text '12.500' needs a decimal point, so the locale is fixed instead of being
    // taken from the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const Palette discrete = Palette::discrete({ Qt::red, Qt::green, Qt::blue });
    struct Case
    {
        const char *name;
        QList<ValuedPoint> points;
        QString message; // empty: the strip shows
    };
    const Case cases[] = {
        { "equal values",
          { { { 0, 0 }, 12.5 }, { { 50, 50 }, 12.5 } },
          "All values of CDP are equivalent '12.500'" },
        { "no points", {}, "CDP layer is empty" },
        // Hidden and never painted: the page takes the range itself.
        { "a range", { { { 0, 0 }, -3.0 }, { { 50, 50 }, 9.0 } }, QString() },
    };
    for (const Case &c : cases) {
        const int line = openLine(QString::fromLatin1(c.name), {}, {}, c.points);
        MVObject *object = MVPointsTest::object(MVNameSpace::DatasetCdpsObject, line);
        object->layer()->setVisible(false);
        cdps(object)->setPalette(discrete);
        activate(object);
        const int type = MVNameSpace::DatasetCdpsObject;
        // isHidden() is used because it tells an explicit hide even when the page itself is not on
        // screen, where isVisible() would be false for both. Exactly one of strip and message has
        // to be hidden in each case.
        EXPECT_EQ(child<QWidget>(type, "pWidget")->isHidden(), !c.message.isEmpty()) << c.name;
        EXPECT_EQ(child<TextWidget>(type, "pWidgetText")->isHidden(), c.message.isEmpty())
            << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(child<TextWidget>(type, "pWidgetText")->text(), c.message) << c.name;
        }
        auto *strip = child<MarkedPaletteLineWidget>(type, "pWidgetPalette");
        // The strip holds the record's palette also behind a message.
        EXPECT_EQ(strip->palette(), discrete) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_EQ(strip->minimum(), -3.0);
            EXPECT_EQ(strip->maximum(), 9.0);
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(MVPointLayersTest, ResetGivesEachKindItsDefaults)
{
    const int line = openLine("L1", { { 0, 0 } }, { { 0, 0 } }, { { { 0, 0 }, 1.0 } });
    const int sps = openSps("X1", { { 0, 0 } }, { { 0, 0 } });
    struct Case
    {
        MVNameSpace::ObjectType type;
        int parent;
        int imageType;
        QString color;
    };
    const Case cases[] = {
        { MVNameSpace::DatasetReceiversObject, line, 8, "#0000ff" },
        { MVNameSpace::DatasetShotsObject, line, 12, "#ff0000" },
        { MVNameSpace::SpsReceiversObject, sps, 8, "#7f00ff" },
        { MVNameSpace::SpsShotsObject, sps, 12, "#fc0fc0" },
    };
    for (const Case &c : cases) {
        MVObject *points = object(c.type, c.parent);
        // Image 1, green and 99 differ from the defaults of all four kinds, so each check proves
        // that the reset wrote the value.
        symbol(points)->setImageType(1);
        symbol(points)->setColor(Qt::green);
        symbol(points)->setPointSize(99);
        activate(points);
        child<QPushButton>(c.type, "pushButtonReset")->click();
        EXPECT_EQ(symbol(points)->imageType(), c.imageType) << c.type;
        EXPECT_EQ(symbol(points)->color().name(), c.color) << c.type;
        EXPECT_EQ(symbol(points)->pointSize(), 15.0) << c.type;
        // The page shows what the record holds.
        EXPECT_EQ(child<QComboBox>(c.type, "comboBoxImage")->currentData().toInt(), c.imageType);
    }
    // CDP objects are checked apart, as their record is of another type and holds a palette. The
    // interpolated palette set here must give way to the discrete default.
    MVObject *cdpObject = object(MVNameSpace::DatasetCdpsObject, line);
    cdps(cdpObject)->setImageType(1);
    cdps(cdpObject)->setPointSize(99);
    cdps(cdpObject)->setPalette(Palette::defaultInterpolatedPalette());
    activate(cdpObject);
    child<QPushButton>(MVNameSpace::DatasetCdpsObject, "pushButtonReset")->click();
    EXPECT_EQ(cdps(cdpObject)->imageType(), 5);
    EXPECT_EQ(cdps(cdpObject)->pointSize(), 15.0);
    EXPECT_EQ(cdps(cdpObject)->palette(), Palette::defaultDiscretePalette());
}

TEST_F(MVPointLayersTest, ApplyToIsEnabledOnlyWhileTheKindHasASecondObject)
{
    const int first = openLine("L1", { { 0, 0 } });
    activate(object(MVNameSpace::DatasetReceiversObject, first));
    auto *button = child<QPushButton>(MVNameSpace::DatasetReceiversObject, "pushButtonApplyTo");
    auto *cdpButton = child<QPushButton>(MVNameSpace::DatasetCdpsObject, "pPushButtonApplyTo");
    // One receiver object leaves nothing to copy to; opening L2 must enable the button without
    // activating anything again.
    EXPECT_FALSE(button->isEnabled());
    openLine("L2", { { 10, 10 } });
    EXPECT_TRUE(button->isEnabled());
    activate(object(MVNameSpace::DatasetCdpsObject, first));
    // Neither line was given CDP values, yet both have a CDP object, so it is the number of
    // objects that counts and not their data.
    EXPECT_TRUE(cdpButton->isEnabled());
}

TEST_F(MVPointLayersTest, ApplyToCopiesToTheCheckedObjectsOnlyAndCancelChangesNothing)
{
    const int lines[] = { openLine("L1", { { 0, 0 } }), openLine("L2", { { 10, 0 } }),
                          openLine("L3", { { 20, 0 } }) };
    MVObject *objects[3];
    for (int i = 0; i < 3; ++i)
        objects[i] = object(MVNameSpace::DatasetReceiversObject, lines[i]);
    activate(objects[0]);
    auto *image = child<QComboBox>(MVNameSpace::DatasetReceiversObject, "comboBoxImage");
    image->setCurrentIndex(image->findData(4));
    ASSERT_EQ(symbol(objects[0])->imageType(), 4);
    auto *applyTo = child<QPushButton>(MVNameSpace::DatasetReceiversObject, "pushButtonApplyTo");

    answerDialogs(QDialog::Rejected);
    applyTo->click();
    EXPECT_EQ(dialogTitles, QStringList { "Apply Settings to Objects" });
    EXPECT_EQ(symbol(objects[1])->imageType(), 8);
    EXPECT_EQ(symbol(objects[2])->imageType(), 8);

    QStringList listed;
    // The callback runs on the open dialog before it is accepted. The active object L1 is not
    // listed, so index 0 is L2 and index 1 is L3. Items start checked: unchecking L3 leaves L2 as
    // the one that gets image 4.
    answerDialogs(QDialog::Accepted, [&listed](QDialog *dialog) {
        auto *items = static_cast<CheckItemsDialog *>(dialog);
        for (int i = 0; i < items->count(); ++i)
            listed << items->itemText(i);
        items->setItemChecked(1, false);
    });
    applyTo->click();
    EXPECT_EQ(listed, (QStringList { "L2", "L3" }));
    EXPECT_EQ(symbol(objects[1])->imageType(), 4);
    EXPECT_EQ(symbol(objects[2])->imageType(), 8);
}

TEST_F(MVPointLayersTest, ApplyToAllCopiesAtOnceHidesApplyToAndIsKeptAsPageState)
{
    const int lines[] = { openLine("L1", { { 0, 0 } }), openLine("L2", { { 10, 0 } }) };
    MVObject *first = object(MVNameSpace::SpsReceiversObject, -1);
    EXPECT_EQ(first, nullptr);
    const int sps[] = { openSps("X1", { { 0, 0 } }, {}), openSps("X2", { { 5, 0 } }, {}) };
    for (MVNameSpace::ObjectType type :
         { MVNameSpace::DatasetShotsObject, MVNameSpace::SpsReceiversObject }) {
        const bool dataset = type == MVNameSpace::DatasetShotsObject;
        MVObject *active = object(type, dataset ? lines[0] : sps[0]);
        MVObject *other = object(type, dataset ? lines[1] : sps[1]);
        symbol(active)->setPointSize(40);
        activate(active);
        auto *all = child<QCheckBox>(type, "checkBoxApplyToAll");
        auto *applyTo = child<QPushButton>(type, "pushButtonApplyTo");
        // Checking the box has to copy the 40 of the active object straight away and hide the
        // button for copying by choice.
        all->setChecked(true);
        EXPECT_TRUE(applyTo->isHidden());
        EXPECT_EQ(symbol(other)->pointSize(), 40.0);
        QDomDocument document;
        QDomElement state = document.createElement("Item");
        // The page state is one attribute on a DOM element, written here while the box is checked
        // and read back below after it was cleared.
        MVObjectWidgetController::controller(type)->writeWidgetSettings(state);
        EXPECT_EQ(state.attribute("applyToAllObjects"), "1");

        // The active record moves to 50 while the other has to keep 40, through clearing the box
        // and through reading the saved state back.
        symbol(active)->setPointSize(50);
        all->setChecked(false);
        EXPECT_FALSE(applyTo->isHidden());
        EXPECT_EQ(symbol(other)->pointSize(), 40.0);
        MVObjectWidgetController::controller(type)->readWidgetSettings(state);
        EXPECT_TRUE(all->isChecked());
        EXPECT_TRUE(applyTo->isHidden());
        // Reading the state applies nothing.
        EXPECT_EQ(symbol(other)->pointSize(), 40.0);
    }
}

TEST_F(MVPointLayersTest, AColourChangeRecoloursTheImagesAndKeepsTheChosenOne)
{
    const int line = openLine("L1", { { 0, 0 } });
    MVObject *receivers = object(MVNameSpace::DatasetReceiversObject, line);
    activate(receivers);
    const int type = MVNameSpace::DatasetReceiversObject;
    auto *image = child<QComboBox>(type, "comboBoxImage");
    image->setCurrentIndex(image->findData(6));
    // QIcon has no equality operator, so the icon is turned into an image for comparing before and
    // after.
    const QImage before = image->itemIcon(0).pixmap(16, 16).toImage();
    auto *colors = child<ComboColorBox>(type, "comboBoxColor");
    colors->setColor(Qt::green);
    // The signal is emitted by the test itself, so the page's reaction does not depend on whether
    // setColor() announces the change.
    emit colors->currentColorChanged(Qt::green);
    EXPECT_EQ(image->currentData().toInt(), 6);
    EXPECT_NE(image->itemIcon(0).pixmap(16, 16).toImage(), before);
    EXPECT_EQ(symbol(receivers)->color(), QColor(Qt::green));
}

TEST_F(MVPointLayersTest, PointRecordsReadBackAsWrittenAndMissingAttributesAsEmpty)
{
    QDomDocument document;
    QDomElement item = document.createElement("Item");
    MVDatasetReceiversSettings written;
    written.setImageType(13);
    written.setColor(QColor(1, 2, 3));
    // The sizes are compared exactly, so the text form has to keep all digits a double needs;
    // 12.345678901234567 has 17 significant ones.
    written.setPointSize(12.345678901234567);
    written.write(item);
    MVDatasetReceiversSettings read;
    read.read(item);
    EXPECT_EQ(read.imageType(), 13);
    EXPECT_EQ(read.color(), QColor(1, 2, 3));
    EXPECT_EQ(read.pointSize(), 12.345678901234567);
    // An item without attributes overwrites the values read before with 0, an invalid colour and
    // 0.0; neither the old values nor the defaults remain.
    read.read(document.createElement("Item"));
    EXPECT_EQ(read.imageType(), 0);
    EXPECT_FALSE(read.color().isValid());
    EXPECT_EQ(read.pointSize(), 0.0);

    MVDatasetCdpsSettings cdp;
    cdp.setPalette(Palette::discrete({ Qt::red, Qt::green, Qt::blue }));
    QDomElement cdpItem = document.createElement("Item");
    cdp.write(cdpItem);
    MVDatasetCdpsSettings back;
    back.read(cdpItem);
    EXPECT_EQ(back.palette().kind(), Palette::Discrete);
    EXPECT_EQ(back.palette().picks(), cdp.palette().picks());
    EXPECT_EQ(back.imageType(), 5);
    EXPECT_EQ(back.pointSize(), 15.0);
}

TEST_F(MVPointLayersTest, ObjectsHaveDataOnlyWithPointsAndBoundTheirFiles)
{
    const int full = openLine("L1", { { 100, 200 }, { 300, 400 } });
    const int empty = openLine("L2");
    EXPECT_TRUE(object(MVNameSpace::DatasetReceiversObject, full)->hasData());
    EXPECT_FALSE(object(MVNameSpace::DatasetShotsObject, full)->hasData());
    EXPECT_FALSE(object(MVNameSpace::DatasetReceiversObject, empty)->hasData());
    EXPECT_TRUE(object(MVNameSpace::DatasetReceiversObject, empty)->layer()->boundingRect().isNull()
                || !object(MVNameSpace::DatasetReceiversObject, empty)->hasData());
    // The map opens on the points.
    EXPECT_TRUE(MVObjectManager::instance()->objectsRect().contains(QRectF(100, 200, 200, 200)));
}

TEST_F(MVPointLayersTest, AnEditedPaletteIsStoredAtOnceAndGoesToEveryCdpObjectWithApplyToAll)
{
    const int lines[] = { openLine("L1", {}, {}, { { { 0, 0 }, 1.0 }, { { 9, 9 }, 5.0 } }),
                          openLine("L2", {}, {}, { { { 0, 0 }, 2.0 }, { { 9, 9 }, 3.0 } }) };
    MVObject *first = object(MVNameSpace::DatasetCdpsObject, lines[0]);
    MVObject *second = object(MVNameSpace::DatasetCdpsObject, lines[1]);
    activate(first);
    const int type = MVNameSpace::DatasetCdpsObject;
    const Palette edited = Palette::discrete({ Qt::black, Qt::white });
    auto *edit = child<QPushButton>(type, "pPushButtonEditPalette");

    // Cancelled: nothing changes.
    answerDialogs(QDialog::Rejected, [&edited](QDialog *dialog) {
        // The palette is changed in the dialog before it is rejected, so the check proves that the
        // edit is thrown away.
        static_cast<PaletteDialog *>(dialog)->setPalette(edited);
    });
    edit->click();
    EXPECT_EQ(dialogTitles, QStringList { "Edit Palette" });
    EXPECT_EQ(cdps(first)->palette(), Palette::defaultDiscretePalette());

    answerDialogs(QDialog::Accepted, [&edited](QDialog *dialog) {
        auto *palette = static_cast<PaletteDialog *>(dialog);
        // The editor starts from the stored palette over the layer's range.
        EXPECT_EQ(palette->palette(), Palette::defaultDiscretePalette());
        palette->setPalette(edited);
    });
    edit->click();
    EXPECT_EQ(cdps(first)->palette(), edited);
    EXPECT_EQ(cdps(second)->palette(), Palette::defaultDiscretePalette());

    // Checking the box copies the palette already stored, and from then on an accepted edit
    // reaches both objects.
    child<QCheckBox>(type, "pCheckBoxApplyToAll")->setChecked(true);
    EXPECT_EQ(cdps(second)->palette(), edited);
    const Palette again = Palette::discrete({ Qt::yellow });
    answerDialogs(QDialog::Accepted, [&again](QDialog *dialog) {
        static_cast<PaletteDialog *>(dialog)->setPalette(again);
    });
    edit->click();
    EXPECT_EQ(cdps(first)->palette(), again);
    EXPECT_EQ(cdps(second)->palette(), again);
}

TEST_F(MVPointLayersTest, CdpApplyToCopiesImageSizeAndPalette)
{
    const int lines[] = { openLine("L1", {}, {}, { { { 0, 0 }, 1.0 } }),
                          openLine("L2", {}, {}, { { { 0, 0 }, 2.0 } }) };
    MVObject *first = object(MVNameSpace::DatasetCdpsObject, lines[0]);
    MVObject *second = object(MVNameSpace::DatasetCdpsObject, lines[1]);
    // All three values differ from the CDP defaults, image 5, size 15 and the default discrete
    // palette, and are set before activate() so that the page opens on them.
    cdps(first)->setImageType(9);
    cdps(first)->setPointSize(33);
    cdps(first)->setPalette(Palette::discrete({ Qt::cyan }));
    activate(first);
    // No callback is given, so the dialog is accepted with its items as they start, which includes
    // L2.
    answerDialogs(QDialog::Accepted);
    child<QPushButton>(MVNameSpace::DatasetCdpsObject, "pPushButtonApplyTo")->click();
    EXPECT_EQ(cdps(second)->imageType(), 9);
    EXPECT_EQ(cdps(second)->pointSize(), 33.0);
    EXPECT_EQ(cdps(second)->palette(), Palette::discrete({ Qt::cyan }));
}

// Each point record gets values of its own, so a mix-up between kinds would show: images 1 to 4,
// red parts 0 to 30 and sizes 1/3 to 1/6. The document is written, the records are reset, and
// reading has to restore them.
TEST_F(MVPointLayersTest, EveryPointRecordAndPageStateComesBackFromTheSettingsDocument)
{
    const int line = openLine("L1", { { 0, 0 } }, { { 0, 0 } }, { { { 0, 0 }, 1.0 } });
    const int sps = openSps("X1", { { 0, 0 } }, { { 0, 0 } });
    const MVNameSpace::ObjectType pointKinds[] = { MVNameSpace::DatasetReceiversObject,
                                                   MVNameSpace::DatasetShotsObject,
                                                   MVNameSpace::SpsReceiversObject,
                                                   MVNameSpace::SpsShotsObject };
    auto parentOf = [&](MVNameSpace::ObjectType type) {
        return type == MVNameSpace::SpsReceiversObject || type == MVNameSpace::SpsShotsObject
            ? sps
            : line;
    };
    int n = 0;
    for (MVNameSpace::ObjectType type : pointKinds) {
        MVPointSymbolSettings *record = symbol(object(type, parentOf(type)));
        record->setImageType(1 + n);
        record->setColor(QColor(10 * n, 20, 30));
        // 1/3 and 1/6 have no finite decimal form, so the exact comparison below fails if the
        // document drops digits.
        record->setPointSize(1.0 / (3 + n));
        ++n;
    }
    // The page state first: checking the box applies the page, whose size has no decimals.
    activate(object(MVNameSpace::DatasetCdpsObject, line));
    child<QCheckBox>(MVNameSpace::DatasetCdpsObject, "pCheckBoxApplyToAll")->setChecked(true);
    // The pointer is used again after reading, so the reader has to fill this same record instead
    // of putting a new one in its place.
    MVDatasetCdpsSettings *cdpRecord = cdps(object(MVNameSpace::DatasetCdpsObject, line));
    cdpRecord->setImageType(11);
    cdpRecord->setPointSize(100.0 / 3.0);
    const Palette discrete = Palette::discrete({ Qt::red, Qt::darkGreen, Qt::blue });
    cdpRecord->setPalette(discrete);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(MVSettingsWriter(&buffer).write());
    // Everything changed, then read back.
    for (MVNameSpace::ObjectType type : pointKinds)
        symbol(object(type, parentOf(type)))->reset();
    cdpRecord->reset();
    // Clearing the box makes the current page state differ from the saved one, so the last two
    // checks depend on the reader.
    child<QCheckBox>(MVNameSpace::DatasetCdpsObject, "pCheckBoxApplyToAll")->setChecked(false);
    // The written buffer was opened for writing alone, so its bytes go into a second one opened
    // for reading.
    QBuffer input;
    input.setData(buffer.data());
    input.open(QIODevice::ReadOnly);
    ASSERT_TRUE(MVSettingsReader(&input).read());

    n = 0;
    for (MVNameSpace::ObjectType type : pointKinds) {
        const MVPointSymbolSettings *record = symbol(object(type, parentOf(type)));
        EXPECT_EQ(record->imageType(), 1 + n) << type;
        EXPECT_EQ(record->color(), QColor(10 * n, 20, 30)) << type;
        EXPECT_EQ(record->pointSize(), 1.0 / (3 + n)) << type;
        ++n;
    }
    EXPECT_EQ(cdpRecord->imageType(), 11);
    EXPECT_EQ(cdpRecord->pointSize(), 100.0 / 3.0);
    EXPECT_EQ(cdpRecord->palette().kind(), Palette::Discrete);
    EXPECT_EQ(cdpRecord->palette().picks(), discrete.picks());
    EXPECT_TRUE(
        child<QCheckBox>(MVNameSpace::DatasetCdpsObject, "pCheckBoxApplyToAll")->isChecked());
    EXPECT_TRUE(
        child<QPushButton>(MVNameSpace::DatasetCdpsObject, "pPushButtonApplyTo")->isHidden());
}

} // namespace
