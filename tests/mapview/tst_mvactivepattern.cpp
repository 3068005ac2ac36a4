// The active pattern: the seismogram on display drawn on the map with its label, the centring
// after activations from elsewhere, its settings page and its label contents dialog.

#include "mvpatternfixture.h"

#include <graphicsview.h>
#include <labellayer.h>
#include <mvactivepatternlayer.h>
#include <mvactivepatternsettings.h>
#include <mvactivepatternwidgetcontroller.h>
#include <mvactivetracelayer.h>
#include <mvactivetracesettings.h>
#include <mvview.h>
#include <ssattributesmanager.h>
#include <sstable.h>
#include <tdtracemanager.h>

#include <attributesnamespace.h>
#include <mvactivepatternlabelcontentsdialog.h>

#include <QCheckBox>
#include <QDomDocument>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <combocolorbox.h>

namespace {

using Shot = MVPatternTest::Shot;

// Three shots over three receivers: receiver 0 in every shot, 100 in shots 1 and 3, 200 in 2.
QVector<Shot> threeShots()
{
    // All points have y = 0 and shot n stands at x = 1000 * n, so table row 2 under shot keys is
    // shot 3 at (3000, 0).
    return { { 1, { 1000, 0 }, { { 0, 0 }, { 100, 0 } } },
             { 2, { 2000, 0 }, { { 0, 0 }, { 200, 0 } } },
             { 3, { 3000, 0 }, { { 0, 0 }, { 100, 0 } } } };
}

// Picks the colour in the box as the user does.
void chooseColor(ComboColorBox *box, const QColor &color)
{
    // Setting the colour from code is not a user's choice, and activated() is the signal for that,
    // so it is emitted by hand.
    box->setColor(color);
    emit box->activated(box->currentIndex());
}

// Searches the page by type and object name together; null if no child matches both.
template<typename Widget> Widget *pageChild(const char *name)
{
    return MVPatternTest::patternPage()->findChild<Widget *>(QLatin1String(name));
}

} // namespace

class ActivePattern : public MVPatternTest
{ };

// The keys decide what a seismogram is. Under shot keys the first one is shot 1 at x = 1000 with
// receivers 0 and 100; under receiver keys it is receiver 0, and the pattern is the three shots
// that it recorded.
TEST_F(ActivePattern, FollowsTheSeismogramOnDisplayInBothKeyKinds)
{
    const struct
    {
        const char *name;
        SSKeysFormat keys;
        QPointF centre;
        QVector<QPointF> pattern;
    } rows[] = {
        { "shots", shotKeys(), { 1000, 0 }, { { 0, 0 }, { 100, 0 } } },
        { "receivers", receiverKeys(), { 0, 0 }, { { 1000, 0 }, { 2000, 0 }, { 3000, 0 } } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const int project = createSurveys(row.name, row.keys, { threeShots() });
        // No row is activated: opening the project alone has to put the first seismogram on the
        // map.
        openProject(project);
        EXPECT_TRUE(patternLayer()->isShown());
        EXPECT_EQ(patternLayer()->centrePoint(), row.centre);
        EXPECT_EQ(patternLayer()->patternPoints(), row.pattern);
        // Closing inside the loop checks that the pattern and its label disappear, and the next
        // keys start from a hidden pattern.
        window->closeProject(project);
        EXPECT_FALSE(patternLayer()->isShown());
        EXPECT_FALSE(patternLayer()->label()->isVisible());
    }
}


TEST_F(ActivePattern, LabelShowsTheRecordsValuesWithDashesForMissingOnesAndTheTypeName)
{
    // The expected "1.000" has a decimal point, which a default locale such as German would write
    // as a comma.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int project = createSurveys("P", shotKeys(), { threeShots() });
    openProject(project);
    // A name no word has any more is skipped; an attribute never calculated shows "---".
    patternSettings()->setLabelAttributeNames({ "Data Type", "FFID", "Gone", "Amplitude" });
    patternSettings()->setLabelColor(Qt::blue);
    // The settings were changed directly and not through the page, so the layer is told to take
    // them over.
    patternLayer()->modify();
    LabelLayer *label = patternLayer()->label();
    EXPECT_EQ(label->text(), "Data Type: '3D Survey', FFID: '1.000', Amplitude: '---'");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->pos(), QPointF(1000, 0));
    EXPECT_EQ(label->textPen().color(), QColor(Qt::blue));
    EXPECT_EQ(label->framePen().color(), QColor(Qt::blue));

    // Rows count from 0, so this is FFID 3. The text and position follow the activation without a
    // call of modify().
    activateRow(2);
    EXPECT_EQ(label->text(), "Data Type: '3D Survey', FFID: '3.000', Amplitude: '---'");
    EXPECT_EQ(label->pos(), QPointF(3000, 0));

    patternSettings()->setShowLabel(false);
    patternLayer()->modify();
    EXPECT_FALSE(label->isVisible());
}

// The rows run in order on one window and build on each other: the third proves that a map pick
// holds back the centring for one activation only. Each row activates another record than the row
// before it.
TEST_F(ActivePattern, CentresAfterTableActivationsButNeverAfterAMapPick)
{
    const int project = createSurveys("P", shotKeys(), { threeShots() });
    openProject(project);
    // Far from every shot and receiver, whose x ends at 3000, so the centre point can be in view
    // only if the map was moved.
    const QRectF away(10000, 10000, 600, 400);
    const struct
    {
        const char *name;
        bool positionOnCenter;
        bool mapPick;
        int row;
        bool centred;
    } rows[] = {
        { "table activation", true, false, 1, true },
        { "map pick", true, true, 2, false },
        { "next table activation", true, false, 0, true },
        { "option off", false, false, 1, false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        patternSettings()->setPositionOnCenter(row.positionOnCenter);
        showMapRect(away);
        const QRectF before = graphicsView()->viewRect();
        // Announces the pick before the activation it leads to; this call is what marks the next
        // activation as coming from the map.
        if (row.mapPick)
            patternController()->activePatternChanged();
        activateRow(row.row);
        const QRectF after = graphicsView()->viewRect();
        const QPointF centre = patternLayer()->centrePoint();
        EXPECT_EQ(after.contains(centre), row.centred);
        if (row.centred) {
            // The tolerance is one percent of the view, 6 units for a view 600 wide. The unchanged
            // width shows that centring moves the map without zooming.
            EXPECT_NEAR(after.center().x(), centre.x(), before.width() * 0.01);
            EXPECT_NEAR(after.center().y(), centre.y(), before.height() * 0.01);
            EXPECT_NEAR(after.width(), before.width(), before.width() * 0.01);
        } else {
            EXPECT_EQ(after, before);
        }
        // The flag is on again after every row, including the pick that used it up and the
        // activation with the option off.
        EXPECT_TRUE(patternController()->centreOnActivation());
    }
    // A rebuild that leaves the pattern hidden has nothing to centre on.
    window->closeProject(project);
    patternSettings()->setPositionOnCenter(true);
    showMapRect(away);
    const QRectF before = graphicsView()->viewRect();
    // The pick is followed by a rebuild instead of an activation. The flag has to come back even
    // though nothing was centred, or the next table activation would be taken for the pick.
    patternController()->activePatternChanged();
    emit TDTraceManager::instance()->changed();
    EXPECT_FALSE(patternLayer()->isShown());
    EXPECT_EQ(graphicsView()->viewRect(), before);
    EXPECT_TRUE(patternController()->centreOnActivation());
}

// Each control is followed by a look at the settings with no apply step between, so a change has
// to arrive as soon as it is made.
TEST_F(ActivePattern, PageAppliesAtOnceAndResetsToTheDefaults)
{
    const int project = createSurveys("P", shotKeys(), { threeShots() });
    openProject(project);
    QStackedWidget stack;
    patternController()->showSettings(&stack);
    ASSERT_EQ(stack.currentWidget(), patternPage());
    EXPECT_EQ(pageChild<QLabel>("labelShot")->text(), "Shot color:");
    EXPECT_EQ(pageChild<QLabel>("labelReceiver")->text(), "Receiver color:");

    chooseColor(pageChild<ComboColorBox>("pComboBoxShotColor"), Qt::blue);
    EXPECT_EQ(patternSettings()->shotColor(), QColor(Qt::blue));
    chooseColor(pageChild<ComboColorBox>("pComboBoxReceiverColor"), Qt::red);
    EXPECT_EQ(patternSettings()->receiverColor(), QColor(Qt::red));

    // Unticking Show hides the label at once and disables its colour but not its contents.
    pageChild<QCheckBox>("pCheckBoxShowLabel")->click();
    EXPECT_FALSE(patternSettings()->showLabel());
    EXPECT_FALSE(patternLayer()->label()->isVisible());
    EXPECT_FALSE(pageChild<QLabel>("labelColor")->isEnabled());
    EXPECT_FALSE(pageChild<ComboColorBox>("pComboBoxLabelColor")->isEnabled());
    EXPECT_TRUE(pageChild<QPushButton>("pPushButtonEditContents")->isEnabled());
    pageChild<QCheckBox>("pCheckBoxPositionOnCenter")->click();
    EXPECT_TRUE(patternSettings()->positionOnCenter());

    // Changed away from the defaults, because the reset has to restore the label names too,
    // although the page shows no list of them.
    patternSettings()->setLabelAttributeNames({ "Amplitude" });
    pageChild<QPushButton>("pPushButtonReset")->click();
    // Both the controls and the settings are checked after the reset: either could return to the
    // defaults without the other.
    EXPECT_EQ(pageChild<ComboColorBox>("pComboBoxShotColor")->color(), QColor(Qt::black));
    EXPECT_EQ(pageChild<ComboColorBox>("pComboBoxReceiverColor")->color(), QColor(0, 255, 0));
    EXPECT_TRUE(pageChild<QCheckBox>("pCheckBoxShowLabel")->isChecked());
    EXPECT_TRUE(pageChild<ComboColorBox>("pComboBoxLabelColor")->isEnabled());
    EXPECT_FALSE(pageChild<QCheckBox>("pCheckBoxPositionOnCenter")->isChecked());
    EXPECT_EQ(patternSettings()->shotColor(), QColor(Qt::black));
    EXPECT_FALSE(patternSettings()->positionOnCenter());
    EXPECT_EQ(patternSettings()->labelAttributeNames(), QStringList({ "FFID", "S_LINE", "S_LOC" }));
    EXPECT_TRUE(patternLayer()->label()->isVisible());
    stack.removeWidget(patternPage());
}

// The settings keep their names while their meaning follows the keys: shotColor() is the colour of
// the centre and receiverColor() that of the points around it. Under receiver keys the captions
// therefore change places and the controls do not.
TEST_F(ActivePattern, ReceiverKeysSwapTheCaptionsAndTheDefaultLabel)
{
    const int project = createSurveys("P", receiverKeys(), { threeShots() });
    openProject(project);
    EXPECT_EQ(pageChild<QLabel>("labelShot")->text(), "Receiver color:");
    EXPECT_EQ(pageChild<QLabel>("labelReceiver")->text(), "Shot color:");
    // The defaults depend on the keys of the open project, so a project with receiver keys has to
    // be open before they are asked for.
    EXPECT_EQ(MVActivePatternSettings::labelAttributeNameList(),
              QStringList({ "R_LINE", "R_LOC" }));
    // The first colour still paints the centre, here the receiver.
    chooseColor(pageChild<ComboColorBox>("pComboBoxShotColor"), Qt::blue);
    EXPECT_EQ(patternSettings()->shotColor(), QColor(Qt::blue));
}

TEST_F(ActivePattern, LabelContentsDialogButtonsFollowTheChosenRow)
{
    const int project = createSurveys("P", shotKeys(), { threeShots() });
    openProject(project);
    MVActivePatternLabelContentsDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(445, 450));
    dialog.setAttributeNames({ "FFID", "Gone", "Amplitude" });
    auto *chosen = dialog.findChild<QListWidget *>("pListWidgetAttributeNames");
    auto *available = dialog.findChild<QListWidget *>("pListWidgetPossibleAttributeNames");
    auto button = [&](const char *name) { return dialog.findChild<QToolButton *>(name); };
    auto texts = [](QListWidget *list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    };
    // A name no attribute has stays among the chosen ones and is not available.
    EXPECT_EQ(texts(chosen), QStringList({ "FFID", "Gone", "Amplitude" }));
    EXPECT_FALSE(texts(available).contains("FFID"));
    EXPECT_FALSE(texts(available).contains("Gone"));
    EXPECT_TRUE(texts(available).contains("Signal/Noise"));

    // With three names the first cannot go up, the last cannot go down and the middle one can do
    // both. Without a chosen row only Clear stays enabled, as it needs names and not a choice.
    const struct
    {
        int row;
        bool remove, up, down;
    } rows[] = { { -1, false, false, false },
                 { 0, true, false, true },
                 { 1, true, true, true },
                 { 2, true, true, false } };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.row);
        chosen->setCurrentRow(row.row);
        EXPECT_EQ(button("pToolButtonRemoveAttributeName")->isEnabled(), row.remove);
        EXPECT_EQ(button("pToolButtonUpAttributeName")->isEnabled(), row.up);
        EXPECT_EQ(button("pToolButtonDownAttributeName")->isEnabled(), row.down);
        EXPECT_TRUE(button("pToolButtonClearAttributeNames")->isEnabled());
    }
    // The loop left row 2 chosen, so "Amplitude" changes places with "Gone". The choice moves
    // along to row 1, and a second click would move the same name again.
    button("pToolButtonUpAttributeName")->click();
    EXPECT_EQ(dialog.attributeNames(), QStringList({ "FFID", "Amplitude", "Gone" }));
    EXPECT_EQ(chosen->currentRow(), 1);

    // A double click adds at the end.
    EXPECT_FALSE(button("pToolButtonAddAttributeName")->isEnabled());
    QListWidgetItem *signalNoise = available->findItems("Signal/Noise", Qt::MatchExactly).value(0);
    available->setCurrentItem(signalNoise);
    EXPECT_TRUE(button("pToolButtonAddAttributeName")->isEnabled());
    // The signal is emitted directly in place of a real double click. The name goes to the end
    // although row 1 is the chosen one.
    emit available->itemDoubleClicked(signalNoise);
    EXPECT_EQ(dialog.attributeNames(), QStringList({ "FFID", "Amplitude", "Gone", "Signal/Noise" }));

    // Clear takes every name over even without a chosen row.
    chosen->setCurrentRow(-1);
    button("pToolButtonClearAttributeNames")->click();
    EXPECT_TRUE(dialog.attributeNames().isEmpty());
    // Cleared names go back to the available ones, even one that no attribute has and that was not
    // offered at first.
    EXPECT_TRUE(texts(available).contains("Gone"));
    EXPECT_FALSE(button("pToolButtonClearAttributeNames")->isEnabled());

    // Reset also works from an empty list and gives the defaults for shot keys.
    dialog.findChild<QPushButton *>("pPushButtonReset")->click();
    EXPECT_EQ(dialog.attributeNames(), QStringList({ "FFID", "S_LINE", "S_LOC" }));
}

// Each pass takes row 0 out of the list in the dialog and closes it with another button; the
// settings and the label are compared after both passes.
TEST_F(ActivePattern, EditContentsChangesTheLabelOnlyWhenAccepted)
{
    const int project = createSurveys("P", shotKeys(), { threeShots() });
    openProject(project);
    patternSettings()->setLabelAttributeNames({ "FFID" });
    for (const char *buttonName : { "pushButton_2", "pushButton" }) {
        SCOPED_TRACE(buttonName);
        QString title;
        // Has to be queued before the click below, which returns only after the modal dialog is
        // closed. The timer fires in the dialog's own event loop, and the variables captured by
        // reference are still alive then.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<MVActivePatternLabelContentsDialog *>(
                QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            title = dialog->windowTitle();
            auto *chosen = dialog->findChild<QListWidget *>("pListWidgetAttributeNames");
            chosen->setCurrentRow(0);
            dialog->findChild<QToolButton *>("pToolButtonRemoveAttributeName")->click();
            dialog->findChild<QPushButton *>(buttonName)->click();
        });
        pageChild<QPushButton>("pPushButtonEditContents")->click();
        // The title is set only inside the timer's function, so this also proves that the dialog
        // was opened.
        EXPECT_EQ(title, "Edit Label Contents");
    }
    EXPECT_TRUE(patternSettings()->labelAttributeNames().isEmpty());
    EXPECT_TRUE(patternLayer()->label()->text().isEmpty());
}

// An empty list means that nothing was stored and is replaced by the defaults. A list with one
// empty name counts as stored, so a label that the user emptied stays empty.
TEST_F(ActivePattern, LabelNamesFollowTheStoredRecordAndTheAttributeFormat)
{
    const int project = createSurveys("P", shotKeys(), { threeShots() });
    openProject(project);
    const struct
    {
        const char *name;
        QStringList stored;
        QStringList loaded;
    } rows[] = {
        { "never stored", {}, { "FFID", "S_LINE", "S_LOC" } },
        { "stored empty", { "" }, { "" } },
        { "stored", { "Amplitude" }, { "Amplitude" } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        patternSettings()->setLabelAttributeNames(row.stored);
        // Stands for the end of loading: the names set above play the part of the stored record,
        // and the signal makes the map check them.
        emit mapView()->dbSettingsLoaded();
        EXPECT_EQ(patternSettings()->labelAttributeNames(), row.loaded);
    }
    // A format change drops the names no word has any more, keeping the order of the others.
    patternSettings()->setLabelAttributeNames({ "Amplitude", "Gone", "FFID" });
    // "Gone" is dropped from the middle and "Amplitude" stays before "FFID". The label is rebuilt
    // by the signal itself, without modify().
    emit SSAttributesManager::instance(QString())->formatChanged(
        AttributesNameSpace::GeophysicalFormat);
    EXPECT_EQ(patternSettings()->labelAttributeNames(), QStringList({ "Amplitude", "FFID" }));
    EXPECT_EQ(patternLayer()->label()->text(), "Amplitude: '---', FFID: '1.000'");
}

TEST(ActivePatternLayers, SymbolsScaleWithTheZoomDownToAOnePixelDot)
{
    // Several traces at one receiver draw the symbol there several times; the centre comes last.
    MVActivePatternSettings pattern;
    // The receiver, the centre and the marker need different colours, since the pixels are told
    // apart by colour alone.
    pattern.setReceiverColor(Qt::green);
    pattern.setShotColor(Qt::black);
    MVActivePatternLayer patternLayer(&pattern);
    patternLayer.setPatternPoints({ { 100, 100 }, { 100, 100 } });
    patternLayer.setCentrePoint({ 300, 100 });
    patternLayer.setShown(true);
    MVActiveTraceSettings marker;
    MVActiveTraceLayer markerLayer(&marker);
    markerLayer.setCoordinates({ 500, 100 }, {});
    markerLayer.setMarkerVisible(true);
    const struct
    {
        double scale;
        bool dot;
    } rows[] = { { 0.5, false }, { 0.01, true } };
    // At scale 0.5 a symbol must cover more than a few pixels; at 0.01 it would shrink to nothing,
    // and one pixel has to remain.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.scale);
        const struct
        {
            GraphicsLayer *layer;
            QColor color;
            QPointF point;
        } layers[] = { { &patternLayer, Qt::green, { 100, 100 } },
                       { &patternLayer, Qt::black, { 300, 100 } },
                       { &markerLayer, marker.color(), { 500, 100 } } };
        for (const auto &drawn : layers) {
            // A fresh transparent image for each symbol, so nothing drawn earlier is counted.
            QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.scale(row.scale, row.scale);
            drawn.layer->paint(&painter, nullptr, nullptr);
            painter.end();
            int count = 0;
            // Only pixels of exactly the expected colour count, which leaves out blended edges.
            // The alpha test is needed because QColor made from a pixel value ignores alpha: an
            // empty pixel would pass for the black centre.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += QColor(image.pixel(x, y)) == drawn.color && qAlpha(image.pixel(x, y)) == 255;
            if (row.dot) {
                EXPECT_EQ(count, 1);
                // The dot has to lie on the scaled point: the centre (300, 100) at scale 0.01 is
                // pixel (3, 1).
                const QPoint at = (drawn.point * row.scale).toPoint();
                EXPECT_EQ(QColor(image.pixel(at)), drawn.color);
            } else {
                EXPECT_GT(count, 4);
            }
        }
    }
    // Hidden, nothing is drawn.
    markerLayer.setMarkerVisible(false);
    patternLayer.setShown(false);
    QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    patternLayer.paint(&painter, nullptr, nullptr);
    markerLayer.paint(&painter, nullptr, nullptr);
    painter.end();
    // Compared as a whole image, so a single drawn pixel fails the test.
    QImage empty(600, 200, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    EXPECT_EQ(image, empty);
}

// The values written differ from the defaults where it matters, such as the hidden label, so a
// field that is not read back shows up.
TEST(ActivePatternSettings, DocumentRoundTripAndEmptyDefaults)
{
    MVActivePatternSettings written;
    written.setShotImageType(3);
    written.setShotColor(QColor(1, 2, 3));
    // The digits go to the limit of a double and are compared exactly, so text with fewer digits
    // would fail here.
    written.setShotPointSize(12.345678901234567);
    written.setReceiverImageType(14);
    written.setReceiverColor(QColor(4, 5, 6));
    written.setReceiverPointSize(0.1);
    written.setShowLabel(false);
    written.setLabelColor(QColor(7, 8, 9));
    // The empty name in the middle must survive; if it were dropped, the later names would move
    // up.
    written.setLabelAttributeNames({ "A", "", "C" });
    written.setPositionOnCenter(true);
    QDomDocument document;
    QDomElement element = document.createElement("Item");
    written.write(element);
    MVActivePatternSettings read;
    read.read(element);
    EXPECT_EQ(read.shotImageType(), 3);
    EXPECT_EQ(read.shotColor(), QColor(1, 2, 3));
    EXPECT_EQ(read.shotPointSize(), 12.345678901234567);
    EXPECT_EQ(read.receiverImageType(), 14);
    EXPECT_EQ(read.receiverColor(), QColor(4, 5, 6));
    EXPECT_EQ(read.receiverPointSize(), 0.1);
    EXPECT_FALSE(read.showLabel());
    EXPECT_EQ(read.labelColor(), QColor(7, 8, 9));
    EXPECT_EQ(read.labelAttributeNames(), QStringList({ "A", "", "C" }));
    EXPECT_TRUE(read.positionOnCenter());

    // Nothing falls back to the defaults: an empty element reads as zeros and one empty name.
    read.read(document.createElement("Item"));
    EXPECT_EQ(read.shotImageType(), 0);
    EXPECT_FALSE(read.shotColor().isValid());
    EXPECT_EQ(read.receiverPointSize(), 0.0);
    EXPECT_TRUE(read.showLabel() == false);
    // One empty name is not an empty list: the map takes it as stored and does not put the default
    // names in its place.
    EXPECT_EQ(read.labelAttributeNames(), QStringList({ "" }));
}
