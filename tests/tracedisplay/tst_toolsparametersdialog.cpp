/*
 * Drives the interactive tools settings dialog without showing it. A test hands a settings record
 * to the dialog or changes a child widget found by object name, then reads the result from the
 * widgets or from the record the dialog builds out of them. The widgets are thus the state between
 * the two ends: what a spin box clamps, rounds or refuses is what comes back. Since the dialog
 * belongs to the fixture, a test starts from the untouched form and must load whatever it relies
 * on.
 */
#include "combocolorbox.h"
#include "tdactivetracestatusbarsettings.h"
#include "tdactivetracestatusbarsettingswidget.h"
#include "tdfirstbreakssettings.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsparameterssettingsdialog.h"
#include "tdinteractivetoolsquadranglesettings.h"
#include "tdinteractivetoolstracesegmentsettings.h"
#include "tdinteractivetoolstracesettings.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

class ToolsParametersDialog : public ::testing::Test
{
protected:
    // The lookup matches both the object name and the class T, so a renamed widget and one of
    // another class both give null. The expectation prints the name but does not end the test, so
    // a caller gets the null pointer as well.
    template<typename T> T *child(const char *name) const
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Words come in row order, top to bottom. The comparisons with QStringList therefore check the
    // order of the offered words, not just which ones are there.
    QStringList available() const
    {
        auto *list = dialog.findChild<QListWidget *>("pListWidgetAvailableHeaderWordNames");
        QStringList words;
        for (int i = 0; i < list->count(); ++i)
            words << list->item(i)->text();
        return words;
    }
    // The six records of the dialog's pages, each made different from its defaults.
    void fillChanged()
    {
        TDInteractiveToolsAttributesParameters parameters;
        parameters.setAmplitudeType(3);
        parameters.setTimeShiftLimit(50);
        parameters.setApplyCustomRangeFrequency(true);
        parameters.setCustomFrequencyRange(10.0f, 90.0f);
        dialog.setAttributesParameters(parameters);
        TDInteractiveToolsTraceSettings trace;
        trace.setColor(Qt::blue);
        dialog.setTraceSettings(trace);
        TDInteractiveToolsQuadrangleSettings quadrangle;
        quadrangle.setFillQuadrangle(false);
        dialog.setQuadrangleSettings(quadrangle);
        TDActiveTraceStatusBarSettings active;
        active.setHeaderWordNames({ "FFID", "OFFSET" });
        active.setTextColorNames({ "#000000", "#000000" });
        dialog.setActiveTraceSettings(active);
        TDFirstBreaksSettings firstBreaks;
        firstBreaks.setColor(Qt::cyan);
        dialog.setFirstBreaksSettings(firstBreaks);
        // The complete list goes in, including the two words already chosen above. The dialog
        // offers the remainder: of FFID, R_LINE, R_LOC and OFFSET, with FFID and OFFSET in use,
        // R_LINE and R_LOC are left.
        dialog.setAvailableHeaderWordNames({ "FFID", "R_LINE", "R_LOC", "OFFSET" });
    }

    TDInteractiveToolsParametersSettingsDialog dialog;
};

} // namespace

// No record is loaded here, so the expected numbers are the starting values of the form's own
// widgets. They need not equal the defaults of a freshly made record.
TEST_F(ToolsParametersDialog, FormStartsWithItsOwnValuesAndPages)
{
    EXPECT_EQ(dialog.size(), QSize(832, 485));
    EXPECT_EQ(child<QListWidget>("pListWidget")->count(), 6);
    EXPECT_EQ(child<QListWidget>("pListWidget")->item(5)->text(), "First Breaks Settings");
    EXPECT_EQ(child<QStackedWidget>("pStackedWidget")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>("pComboBoxAmplitudeType")->count(), 3);
    // The amplitude type travels as item data, not as the row: row 0 carries 1 and row 2 carries
    // 3. Code that used the index as the type would be off by one.
    EXPECT_EQ(child<QComboBox>("pComboBoxAmplitudeType")->currentData().toInt(), 1);
    EXPECT_EQ(child<QComboBox>("pComboBoxAmplitudeType")->itemData(2).toInt(), 3);
    const TDInteractiveToolsAttributesParameters shown = dialog.attributesParameters();
    EXPECT_EQ(shown.amplitudeDecimals(), 10);
    EXPECT_FLOAT_EQ(shown.smoothingWindowLength(), 1.0f);
    EXPECT_EQ(shown.measurementLevel(), 1);
    EXPECT_FLOAT_EQ(shown.customMaximumFrequency(), 1000.0f);
    EXPECT_EQ(shown.timeShiftLimit(), 0);
    EXPECT_TRUE(shown.applySmoothingWindowLength());
    EXPECT_TRUE(shown.applyCustomRangeFrequency());
    // Unticked in the untouched form, whereas Reset leaves the same box ticked, as the reset test
    // below expects. The form's start state and the record defaults are two separate sets of
    // values.
    EXPECT_FALSE(child<QCheckBox>("pCheckBoxFillQuadrangle")->isChecked());
    EXPECT_EQ(child<ComboColorBox>("pComboBoxTraceColor")->customColorItemText(),
              "Custom Color...");
    // Compared with a newly built box rather than a literal: the first-break box keeps the class's
    // own text, while the trace box has its own wording.
    EXPECT_EQ(child<ComboColorBox>("pComboBoxFirstBreaksColor")->customColorItemText(),
              ComboColorBox().customColorItemText());

    // Choosing a row in the left list must turn the page. The page is compared by widget, which
    // ties row 4 to the active trace page even if pages were to be reordered in the stack.
    child<QListWidget>("pListWidget")->setCurrentRow(4);
    EXPECT_EQ(child<QStackedWidget>("pStackedWidget")->currentWidget(),
              child<QWidget>("pPageActiveTrace"));
}

TEST_F(ToolsParametersDialog, ApplyBoxesEnableTheirFieldsAndLabels)
{
    TDInteractiveToolsAttributesParameters parameters;
    // Both boxes start ticked in the form, so loading false is a real change, and the fields must
    // follow a record being loaded as well as a click.
    parameters.setApplySmoothingWindowLength(false);
    parameters.setApplyCustomRangeFrequency(false);
    dialog.setAttributesParameters(parameters);
    const QList<QWidget *> windowLength = { child<QWidget>("pLabelWindowLength"),
                                            child<QDoubleSpinBox>("pDoubleSpinBoxWindowLength"),
                                            child<QWidget>("pLabelWindowLengthUnit") };
    const QList<QWidget *> customRange = { child<QWidget>("pLabelMinimum"),
                                           child<QDoubleSpinBox>("pDoubleSpinBoxMinimum"),
                                           child<QWidget>("pLabelMinimumUnit"),
                                           child<QWidget>("pLabelMaximum"),
                                           child<QDoubleSpinBox>("pDoubleSpinBoxMaximum"),
                                           child<QWidget>("pLabelMaximumUnit") };
    // Labels and unit texts are checked along with the spin boxes, so a widget left out of the
    // enabling shows up by its object name. isEnabled() does not depend on the page being visible.
    for (QWidget *widget : windowLength + customRange)
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    // Ticking one box must leave the other group alone: the six range widgets come on while the
    // three for the window length stay off.
    child<QCheckBox>("pCheckBoxCustomRangeFrequency")->setChecked(true);
    for (QWidget *widget : customRange)
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    for (QWidget *widget : windowLength)
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
}

TEST_F(ToolsParametersDialog, MinimumAndMaximumHoldEachOther)
{
    // Accepted as given, because the maximum starts at 1000. From here the maximum cannot go below
    // 400, so the 100 set next ends up as 400.
    child<QDoubleSpinBox>("pDoubleSpinBoxMinimum")->setValue(400.0);
    child<QDoubleSpinBox>("pDoubleSpinBoxMaximum")->setValue(100.0);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("pDoubleSpinBoxMaximum")->value(), 400.0);
    // The minimum has to come down first; with it still at 400, the maximum could not reach 300.
    // Then the other direction is tried: a minimum of 350 stops at the maximum of 300.
    child<QDoubleSpinBox>("pDoubleSpinBoxMinimum")->setValue(0.0);
    child<QDoubleSpinBox>("pDoubleSpinBoxMaximum")->setValue(300.0);
    child<QDoubleSpinBox>("pDoubleSpinBoxMinimum")->setValue(350.0);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("pDoubleSpinBoxMinimum")->value(), 300.0);
}

// Stored values outside the ranges show clamped, and OK writes what is shown.
TEST_F(ToolsParametersDialog, OutOfRangeValuesAreShownAndWrittenBackClamped)
{
    TDInteractiveToolsAttributesParameters stored;
    // A reversed pair, with the minimum above the maximum. The minimum wins and the maximum is
    // raised to it, so both come back as 500.
    stored.setCustomFrequencyRange(500.0f, 300.0f);
    stored.setTimeShiftLimit(500);
    stored.setSmoothingWindowLength(30.0f);
    stored.setMeasurementLevel(0);
    stored.setSpectrumDecimals(25);
    stored.setSmoothingWindowLength(30.0f);
    stored.setAmplitudeType(7);
    dialog.setAttributesParameters(stored);
    const TDInteractiveToolsAttributesParameters written = dialog.attributesParameters();
    EXPECT_FLOAT_EQ(written.customMinimumFrequency(), 500.0f);
    EXPECT_FLOAT_EQ(written.customMaximumFrequency(), 500.0f);
    EXPECT_EQ(written.timeShiftLimit(), 200);
    EXPECT_FLOAT_EQ(written.smoothingWindowLength(), 25.0f);
    EXPECT_EQ(written.measurementLevel(), 1);
    EXPECT_EQ(written.spectrumDecimals(), 20);
    // No item carries the data 7, so the box ends up with no selection instead of falling back to
    // a neighbouring type. Without a current item there is no data to read, and the type in the
    // written record is 0.
    EXPECT_EQ(child<QComboBox>("pComboBoxAmplitudeType")->currentIndex(), -1);
    EXPECT_EQ(written.amplitudeType(), 0);
}

TEST_F(ToolsParametersDialog, RecordsComeBackAsTheyWentIn)
{
    TDInteractiveToolsAttributesParameters parameters;
    parameters.setAmplitudeType(2);
    // The four decimals fields get different numbers, 4, 5, 6 and 7, so two spin boxes wired to
    // each other's field would fail. Note that amplitudeDecimals and amplitudesDecimals are
    // separate fields.
    parameters.setAmplitudeDecimals(4);
    parameters.setSmoothingWindowLength(7.24f); // one decimal shown
    parameters.setApplySmoothingWindowLength(false);
    parameters.setMeasurementLevel(40);
    parameters.setApplyCustomRangeFrequency(true);
    parameters.setCustomFrequencyRange(12.5f, 80.0f);
    parameters.setSpectrumDecimals(5);
    parameters.setTimeShiftLimit(30);
    parameters.setSignalNoiseDecimals(6);
    parameters.setAmplitudesDecimals(7);
    dialog.setAttributesParameters(parameters);
    const TDInteractiveToolsAttributesParameters back = dialog.attributesParameters();
    EXPECT_EQ(back.amplitudeType(), 2);
    EXPECT_EQ(back.amplitudeDecimals(), 4);
    // The length survives although its apply box is off: disabling the field does not clear it,
    // and the record carries the value and the switch separately.
    EXPECT_FLOAT_EQ(back.smoothingWindowLength(), 7.2f);
    EXPECT_FALSE(back.applySmoothingWindowLength());
    EXPECT_EQ(back.measurementLevel(), 40);
    EXPECT_TRUE(back.applyCustomRangeFrequency());
    EXPECT_FLOAT_EQ(back.customMinimumFrequency(), 12.5f);
    EXPECT_FLOAT_EQ(back.customMaximumFrequency(), 80.0f);
    EXPECT_EQ(back.spectrumDecimals(), 5);
    EXPECT_EQ(back.timeShiftLimit(), 30);
    EXPECT_EQ(back.signalNoiseDecimals(), 6);
    EXPECT_EQ(back.amplitudesDecimals(), 7);

    TDActiveTraceStatusBarSettings active;
    active.setHeaderWordNames({ "FFID", "OFFSET" });
    active.setTextColorNames({ "#00FF00", "#0000FF" });
    active.setPositionOnCenter(false);
    // No available words have been given to the dialog in this test, yet the chosen ones must
    // still come back, in the same order and with their colours.
    dialog.setActiveTraceSettings(active);
    EXPECT_EQ(dialog.activeTraceSettings().headerWordNames(), active.headerWordNames());
    EXPECT_EQ(dialog.activeTraceSettings().textColorNames(), active.textColorNames());
    EXPECT_FALSE(dialog.activeTraceSettings().positionOnCenter());
}

// Region and highlight colours come back with alpha 178; marker and first-break colours keep
// the box's colour, the markers as 10-pixel filled squares.
TEST_F(ToolsParametersDialog, RegionColoursComeBackTranslucentAndMarkersAsSquares)
{
    const QColor opaque(10, 200, 30);
    // The colours are set on the boxes themselves, as a user would do it, so the alpha seen below
    // must come from building the records and not from the input.
    for (ComboColorBox *box : { child<ComboColorBox>("pComboBoxTraceColor"),
                                child<ComboColorBox>("pComboBoxTraceSegmentColor"),
                                child<ComboColorBox>("pComboBoxQuadrangleColor"),
                                child<ComboColorBox>("pComboBoxActiveTraceColor"),
                                child<ComboColorBox>("pComboBoxTraceSegmentVertexColor"),
                                child<ComboColorBox>("pComboBoxQuadrangleVertexColor"),
                                child<ComboColorBox>("pComboBoxQuadrangleEdgeVertexColor"),
                                child<ComboColorBox>("pComboBoxFirstBreaksColor") })
        box->setColor(opaque);
    // QColor's comparison includes alpha, so an opaque result would fail here even with the right
    // red, green and blue.
    const QColor translucent(10, 200, 30, 178);
    EXPECT_EQ(dialog.traceSettings().color(), translucent);
    EXPECT_EQ(dialog.traceSegmentSettings().color(), translucent);
    EXPECT_EQ(dialog.quadrangleSettings().color(), translucent);
    EXPECT_EQ(dialog.activeTraceSettings().color(), translucent);
    EXPECT_EQ(dialog.firstBreaksSettings().color(), opaque);
    // The braced list holds its own Shape objects for the length of the loop, so the markers do
    // not depend on the temporary settings records they were read from.
    for (const Shape &marker :
         { dialog.traceSegmentSettings().vertexShape(), dialog.quadrangleSettings().vertexShape(),
           dialog.quadrangleSettings().edgeVertexShape() }) {
        EXPECT_EQ(marker.color(), opaque);
        EXPECT_EQ(marker.size(), 10);
        EXPECT_EQ(marker.shapeType(), 0);
    }
}

TEST_F(ToolsParametersDialog, ResetFillsEveryPageWithDefaultsAndOffersTheFormerWordsAgain)
{
    fillChanged();
    // Checks the starting point: the words offered now are the ones expected to be in use after
    // Reset, and the other way round.
    EXPECT_EQ(available(), QStringList({ "R_LINE", "R_LOC" }));
    // Reset is pressed with the last page open, while the checks below read values of other pages
    // too. A Reset limited to the current page would fail them.
    child<QListWidget>("pListWidget")->setCurrentRow(5);
    child<QPushButton>("pPushButtonReset")->click();

    // The expectations come from a default-constructed record, so they follow a change of the
    // defaults. The test still needs fillChanged() to use values that differ from them.
    const TDInteractiveToolsAttributesParameters defaults;
    const TDInteractiveToolsAttributesParameters shown = dialog.attributesParameters();
    EXPECT_EQ(shown.amplitudeType(), defaults.amplitudeType());
    EXPECT_EQ(shown.timeShiftLimit(), defaults.timeShiftLimit());
    EXPECT_EQ(shown.applyCustomRangeFrequency(), defaults.applyCustomRangeFrequency());
    EXPECT_FLOAT_EQ(shown.customMinimumFrequency(), defaults.customMinimumFrequency());
    EXPECT_FLOAT_EQ(shown.customMaximumFrequency(), defaults.customMaximumFrequency());
    EXPECT_FLOAT_EQ(shown.smoothingWindowLength(), defaults.smoothingWindowLength());
    EXPECT_EQ(dialog.traceSettings().color(), TDInteractiveToolsTraceSettings().color());
    EXPECT_TRUE(dialog.quadrangleSettings().fillQuadrangle());
    EXPECT_EQ(dialog.firstBreaksSettings().color(), TDFirstBreaksSettings().color());
    EXPECT_EQ(dialog.activeTraceSettings().headerWordNames(), QStringList({ "R_LINE", "R_LOC" }));
    // The words given up by Reset return to the offer, and those taken into use leave it. The
    // dialog must therefore remember the complete list of four: without R_LINE and R_LOC it leaves
    // FFID and OFFSET, in the order of that list.
    EXPECT_EQ(available(), QStringList({ "FFID", "OFFSET" }));
}
