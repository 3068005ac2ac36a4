/*
 * Checks the page of the active pattern attributes together with the layer, the record, the
 * histogram and the main window. A test puts a seismogram on display with activate(), works the
 * page's widgets or the controller, and looks at what reached the other parts. Displaying a
 * seismogram or choosing an attribute leads to a calculation, which fills or clears the layer,
 * sets the message and resets the clip range. Values written straight into the record have to be
 * followed by such a step before the page shows them.
 */
#include "mvactivepatternattributesfixture.h"

#include <attributesdata.h>
#include <combocolorbox.h>
#include <datasetnamespace.h>
#include <discretepalettedialog.h>
#include <labellayer.h>
#include <markedpalettelinewidget.h>
#include <mvactivepatternattributeslayer.h>
#include <mvactivepatternattributesobject.h>
#include <mvactivepatternattributessettings.h>
#include <mvactivepatternattributeswidgetcontroller.h>
#include <mvattributeshistogramwidget.h>
#include <mvdialogrunner.h>
#include <mvobjectmanager.h>
#include <mvregisterfamilies.h>
#include <mvview.h>
#include <tdtracemanager.h>
#include <textwidget.h>
#include <windowsparameters.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

#include <memory>

using namespace AttributesNameSpace;

namespace {

// Held as float to match the values of the points.
const float Blank = float(AttributesData::blankValue().toDouble());

// Differs from the base fixture in the key format alone. With receiver X as the key a gather is
// chosen by the position of its receiver, so activate(30) displays the traces recorded at x = 30.
class ReceiverPatternPageTest : public PatternPageTest
{
protected:
    SSKeysFormat keys() const override
    {
        SSKeysFormat keys;
        keys << AttributeWord::fromHeaderWord(DatasetNameSpace::ReceiverXWord);
        return keys;
    }
};

} // namespace

TEST_F(PatternPageTest, SeismogramOnDisplayGivesOnePointPerTraceAtItsReceiver)
{
    activate(1);
    ASSERT_TRUE(layer()->hasPoints());
    const QVector<AttributePoint> points = layer()->points();
    ASSERT_EQ(points.size(), 6);
    // The six receivers stand at x = 10 to 60 on y = 0, in trace order, and the shot that is the
    // centre is at (1000, 500).
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(points.at(c).x, 10.0f * (c + 1)) << c;
        EXPECT_EQ(points.at(c).y, 0.0f) << c;
        EXPECT_NE(points.at(c).value, Blank) << c;
    }
    EXPECT_EQ(layer()->centrePoint(), QPointF(1000, 500));
    EXPECT_EQ(layer()->labelText(), QStringLiteral("3D survey 'S1', FFID: '1.000'"));
    EXPECT_TRUE(layer()->labelLayer()->isVisible());
    // The page shows the palette over the values' range, which is also the clip range.
    EXPECT_EQ(message(), QString());
    const double min = layer()->minimumValue(), max = layer()->maximumValue();
    // The narrowed clip range further down needs a range with some width; with equal ends its
    // minimum would not move.
    EXPECT_LT(min, max);
    EXPECT_EQ(child<MarkedPaletteLineWidget>("widgetPalette")->minimum(), min);
    EXPECT_EQ(child<MarkedPaletteLineWidget>("widgetPalette")->maximum(), max);
    EXPECT_EQ(settings()->clipMinimum(amplitude), min);
    EXPECT_EQ(settings()->clipMaximum(amplitude), max);
    // The bars together hold the six values, so the values at the two ends of the range are
    // counted too and none is counted twice.
    int counted = 0;
    for (const HistogramBar &bar : controller()->histogramWidget()->bars())
        counted += bar.count;
    EXPECT_EQ(counted, 6);

    // A narrowed clip range holds until the next seismogram.
    controller()->histogramWidgetClipRangeChanged(min + 0.1 * (max - min), max);
    // The clip minimum has moved up by a tenth of the range. The next activate() has to replace it
    // with the minimum of the new values.
    EXPECT_NE(settings()->clipMinimum(amplitude), min);
    activate(2);
    EXPECT_EQ(settings()->clipMinimum(amplitude), layer()->minimumValue());
    EXPECT_EQ(layer()->labelText(), QStringLiteral("3D survey 'S1', FFID: '2.000'"));
}

TEST_F(ReceiverPatternPageTest, ReceiverGathersStandAtTheSources)
{
    EXPECT_EQ(child<QLabel>("labelShot")->text(), QStringLiteral("Receiver:"));
    activate(30);
    // Two shots reached this receiver, so the gather has two points, placed at the shots, and the
    // receiver becomes the centre.
    const QVector<AttributePoint> points = layer()->points();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(QPointF(points.at(0).x, points.at(0).y), QPointF(1000, 500));
    EXPECT_EQ(QPointF(points.at(1).x, points.at(1).y), QPointF(2000, 500));
    EXPECT_EQ(layer()->centrePoint(), QPointF(30, 0));
}

// A name that names no word, or a word without parameters, runs nothing: the layer is cleared
// and the page says the attribute is not calculated.
TEST_F(PatternPageTest, NameThatCannotBeRunClearsTheLayer)
{
    const QString lowCut = toString(LowCutFrequencyAttribute);
    // The low cut parameters are taken out of a clone, so the store changes only through
    // setParameters(). They leave the list before they are deleted, so that it keeps no dangling
    // pointer.
    AttributesParameters parameters = store->parameters(GeophysicalFormat).clone();
    AttributeWordParameters *dropped = parameters.value(lowCut);
    parameters.removeAll(dropped);
    delete dropped;
    ASSERT_TRUE(store->setParameters(parameters, GeophysicalFormat));
    const AttributesFormat words = store->attributeWords(store->tableFormat(GeophysicalFormat));
    struct Case
    {
        QString name;
        QString message;
    };
    // A name without a word appears in the message as it is; a known word appears under its real
    // name.
    const Case cases[] = {
        { QStringLiteral("Unknown"), QStringLiteral("Attribute 'Unknown' is not calculated") },
        { lowCut,
          QStringLiteral("Attribute '%1' is not calculated").arg(words[lowCut].realName()) },
    };
    for (const Case &c : cases) {
        activate(1);
        // Makes sure that there is something to clear, or the checks after the selection would
        // pass on an empty layer.
        ASSERT_TRUE(layer()->hasPoints()) << qPrintable(c.name);
        controller()->selectAttribute(c.name);
        EXPECT_FALSE(layer()->hasPoints()) << qPrintable(c.name);
        EXPECT_TRUE(layer()->points().isEmpty()) << qPrintable(c.name);
        EXPECT_FALSE(layer()->labelLayer()->isVisible()) << qPrintable(c.name);
        EXPECT_EQ(message(), c.message);
        EXPECT_TRUE(controller()->histogramWidget()->bars().isEmpty()) << qPrintable(c.name);
        // Goes back to an attribute that can be run, so the next round starts with points again.
        controller()->selectAttribute(amplitude);
    }
}

TEST_F(PatternPageTest, NothingOnDisplayOrModeOff)
{
    // No seismogram has been activated yet, so even an attribute that could be run counts as not
    // calculated.
    controller()->calculate();
    EXPECT_FALSE(layer()->hasPoints());
    EXPECT_FALSE(layer()->labelLayer()->isVisible());
    EXPECT_EQ(message(),
              QStringLiteral("Attribute '%1' is not calculated")
                  .arg(store->tableFormat(GeophysicalFormat)[amplitude].realName()));
    // The mode shows the layer in the layers tree and lets it draw; off, it draws nothing and
    // calculates nothing.
    const auto drawing = [this] { return !(layer()->flags() & QGraphicsItem::ItemHasNoContents); };
    // Qt does not call paint() for an item with the flag ItemHasNoContents, so the flag tells
    // whether the layer can draw.
    EXPECT_TRUE(drawing());
    window->setActivePatternAttributesModeChecked(false);
    EXPECT_FALSE(drawing());
    // With the mode off a new seismogram is not calculated. Turning the mode on makes up for this
    // with the seismogram already on display, without another activate().
    activate(1);
    EXPECT_FALSE(layer()->hasPoints());
    window->setActivePatternAttributesModeChecked(true);
    EXPECT_TRUE(drawing());
    EXPECT_TRUE(layer()->hasPoints());
}

TEST_F(PatternPageTest, FormatChangeRebuildsTheListKeepingSharedEntries)
{
    const AttributesFormat words = store->attributeWords(store->tableFormat(GeophysicalFormat));
    QStringList expected;
    // The page offers words with data coding 1, 2 or 4, in the order of the format, but leaves out
    // the trace count and header words.
    for (const AttributeWord &word : words) {
        if ((word.dataCoding() == 1 || word.dataCoding() == 2 || word.dataCoding() == 4)
            && word.type() != TraceCountAttribute && word.type() != HeaderWordAttribute)
            expected.append(word.name());
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(settings()->attributeNames(), expected);
    auto *names = child<QComboBox>("comboBoxAttributeName");
    ASSERT_EQ(names->count(), expected.size());
    EXPECT_EQ(names->itemText(0), words[expected.first()].realName());

    settings()->setPalette(amplitude, Palette::discrete({ Qt::red }));
    // "Gone" is put in front and made current, although the format has no such word. The rebuild
    // has to drop it and fall back to the first name, while the palette set for the amplitude
    // survives.
    settings()->setAttributeNames(QStringList({ QStringLiteral("Gone") }) + expected);
    controller()->selectAttribute(QStringLiteral("Gone"));
    emit store->formatChanged(GeophysicalFormat);
    EXPECT_EQ(settings()->attributeNames(), expected);
    EXPECT_EQ(settings()->palette(amplitude), Palette::discrete({ Qt::red }));
    EXPECT_EQ(settings()->currentAttributeName(), expected.first());
    EXPECT_EQ(names->currentData().toString(), expected.first());
}

TEST_F(PatternPageTest, PageEditsTheRecordAndResetRestoresIt)
{
    activate(1);
    MVObjectManager::instance()->activateObject(object()->id());
    ASSERT_EQ(window->settingsStack()->currentWidget(), controller()->page());
    auto *shotColor = child<ComboColorBox>("comboBoxShotColor");
    auto *shotImage = child<QComboBox>("comboBoxShotImage");
    // Image types count from 1 and list rows from 0, so row 4 stands for type 5.
    shotImage->setCurrentIndex(4);
    shotColor->setColor(Qt::red);
    // The signal is emitted by hand to stand for a choice made by the user.
    emit shotColor->currentColorChanged(Qt::red);
    EXPECT_EQ(settings()->shotColor(), QColor(Qt::red));
    EXPECT_EQ(settings()->shotImageType(), 5);
    // The new colour changes the icons in the list as well, and the chosen row has to survive
    // that.
    EXPECT_EQ(shotImage->currentIndex(), 4);
    EXPECT_EQ(shotImage->itemIcon(4).pixmap(16).toImage(),
              MVNameSpace::pointImageIcon(5, Qt::red).pixmap(16).toImage());

    auto *show = child<QCheckBox>("checkBoxShowLabel");
    show->setChecked(false);
    EXPECT_FALSE(settings()->showLabel());
    EXPECT_FALSE(child<QLabel>("labelColor")->isEnabled());
    EXPECT_FALSE(child<ComboColorBox>("comboBoxLabelColor")->isEnabled());
    EXPECT_FALSE(layer()->labelLayer()->isVisible());

    // These two go straight into the record, so the reset button is tested on values that no
    // widget of the page has set.
    settings()->setPalette(amplitude, Palette::discrete({ Qt::red }));
    settings()->setClipRange(amplitude, 1, 2);
    child<QPushButton>("pushButtonReset")->click();
    EXPECT_EQ(settings()->shotImageType(), 12);
    EXPECT_EQ(settings()->shotColor(), QColor(Qt::black));
    EXPECT_EQ(settings()->shotPointSize(), 15.0);
    EXPECT_EQ(settings()->attributeImageType(), 3);
    EXPECT_EQ(settings()->attributePointSize(), 25.0);
    EXPECT_TRUE(settings()->showLabel());
    EXPECT_TRUE(show->isChecked());
    EXPECT_EQ(settings()->palette(amplitude), Palette::defaultDiscretePalette());
    // Recalculated: the clip range is the values' range again.
    EXPECT_EQ(settings()->clipMinimum(amplitude), layer()->minimumValue());
    EXPECT_TRUE(layer()->labelLayer()->isVisible());
}

TEST_F(PatternPageTest, EditedPaletteGoesToRecordLineAndHistogram)
{
    activate(1);
    const Palette edited = Palette::discrete({ Qt::red, Qt::green, Qt::blue });
    QStringList titles;
    // The rejected round comes first, while the record still has its old palette: the dialog holds
    // the edited one by then, but it must not be taken over.
    for (int answer : { int(QDialog::Rejected), int(QDialog::Accepted) }) {
        // The runner replaces showing the dialog: it changes the palette and returns the answer at
        // once, so no user is needed. It refers to the loop's answer, so it is set again in each
        // round.
        mvSetDialogRunner([&](QDialog *dialog) {
            titles.append(dialog->windowTitle());
            // The cast relies on the current palette being discrete, which is the default for a
            // new entry.
            static_cast<DiscretePaletteDialog *>(dialog)->setPalette(edited);
            return answer;
        });
        child<QPushButton>("pushButtonEditPalette")->click();
        EXPECT_EQ(settings()->palette(amplitude) == edited, answer == QDialog::Accepted);
    }
    // Two titles mean that each click opened one dialog.
    EXPECT_EQ(titles, QStringList({ "Edit Palette", "Edit Palette" }));
    EXPECT_EQ(child<MarkedPaletteLineWidget>("widgetPalette")->palette(), edited);
    // One mark for each of the three classes.
    EXPECT_EQ(child<MarkedPaletteLineWidget>("widgetPalette")->marks(), 3);
}

TEST_F(PatternPageTest, ModeShowsTheHistogramPage)
{
    EXPECT_EQ(window->attributesHistogramStack()->currentWidget(), controller()->histogramWidget());
    child<QPushButton>("pushButtonShowHistogram")->click();
    // A widget counts as visible only if its parents are shown too, so this covers the whole chain
    // up to the window.
    EXPECT_TRUE(window->attributesHistogramStack()->parentWidget()->isVisible());
    EXPECT_EQ(child<QLabel>("labelShot")->text(), QStringLiteral("Shot:"));
}

// A custom range holds whatever the data: equal ends give the "equivalent" message, and the
// range, not the data's, becomes the clip range and the histogram's range.
TEST_F(PatternPageTest, CustomRangeOverridesTheValues)
{
    activate(1);
    settings()->setApplyCustomRange(amplitude, true);
    struct Case
    {
        double minimum, maximum;
        QString message;
    };
    const QString name = store->tableFormat(GeophysicalFormat)[amplitude].realName();
    // Equal ends lead to the message, with the value printed to three decimals, yet they still
    // become the clip range. The second case also shows that a usable range removes the message
    // again.
    const Case cases[] = {
        { 2.5, 2.5,
          QStringLiteral("All values of attribute '%1' are equivalent '2.500'").arg(name) },
        { 0.0, 10.0, QString() },
    };
    for (const Case &c : cases) {
        settings()->setRange(amplitude, c.minimum, c.maximum);
        // Setting the range in the record does not start a calculation, so the test asks for one.
        controller()->calculate();
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(settings()->clipMinimum(amplitude), c.minimum);
        EXPECT_EQ(settings()->clipMaximum(amplitude), c.maximum);
    }
    EXPECT_EQ(child<MarkedPaletteLineWidget>("widgetPalette")->minimum(), 0.0);
    EXPECT_EQ(child<MarkedPaletteLineWidget>("widgetPalette")->maximum(), 10.0);
}

TEST_F(PatternPageTest, ClosingTheProjectDisablesThePageAndEmptiesTheList)
{
    EXPECT_TRUE(controller()->page()->isEnabled());
    ASSERT_FALSE(settings()->attributeNames().isEmpty());
    // Closing the project takes away the formats that the names come from, so the list empties and
    // the page can no longer be used.
    manager->closeObject(projectId);
    EXPECT_FALSE(controller()->page()->isEnabled());
    EXPECT_TRUE(settings()->attributeNames().isEmpty());
}

TEST_F(PatternPageTest, HistogramWindowDrivesTheCurrentAttribute)
{
    activate(1);
    MVAttributesHistogramWidget *histogram = controller()->histogramWidget();
    const QString dominant = toString(DominantFrequencyAttribute);
    // The signals are emitted directly, as if the user had worked in the histogram window. The
    // column count goes to the attribute that is current at that moment, here the amplitude.
    emit histogram->columnCountChanged(7);
    EXPECT_EQ(settings()->histogramColumnCount(amplitude), 7);
    // A choice made in the histogram has to reach the record, the page's list and the histogram
    // itself, and the layer is filled for the new attribute.
    emit histogram->attributeNameChanged(dominant);
    EXPECT_EQ(settings()->currentAttributeName(), dominant);
    EXPECT_EQ(child<QComboBox>("comboBoxAttributeName")->currentData().toString(), dominant);
    EXPECT_EQ(histogram->attributeName(), dominant);
    EXPECT_TRUE(layer()->hasPoints());
    // Sent after the change of attribute, because the calculation that the change starts sets the
    // clip range to that of the values.
    emit histogram->clipRangeChanged(1.0, 2.0);
    EXPECT_EQ(settings()->clipMinimum(dominant), 1.0);
    EXPECT_EQ(settings()->clipMaximum(dominant), 2.0);
    // The 7 columns were stored for the amplitude, so the new attribute still has the default of
    // 100.
    EXPECT_EQ(settings()->histogramColumnCount(dominant), 100);
}
