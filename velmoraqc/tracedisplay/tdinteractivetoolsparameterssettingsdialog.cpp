/*
 * Moves the interactive tools' settings into a form's widgets and back. Each settings class has a
 * setter that fills its widgets and a getter that builds a new object from them, so the dialog
 * keeps no settings object of its own and changes nothing outside itself. Colours of regions and
 * of the active trace are given a fixed opacity on the way out. The two frequency boxes limit each
 * other while they are edited. Reset sends default objects through the same setters.
 */
#include "tdinteractivetoolsparameterssettingsdialog.h"
#include "ui_tdinteractivetoolsparameterssettingsdialog.h"

#include "attributesnamespace.h"
#include "shape.h"
#include "tdactivetracestatusbarsettings.h"
#include "tdfirstbreakssettings.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsquadranglesettings.h"
#include "tdinteractivetoolstracesegmentsettings.h"
#include "tdinteractivetoolstracesettings.h"

namespace {
// Of 255, so about 70 per cent opaque.
const int RegionAlpha = 178;
const int MarkerSize = 10;
const double MaximumFrequency = 1000.0;

// Regions are drawn translucent whatever the box gives.
QColor regionColor(const ComboColorBox *box)
{
    QColor color = box->color();
    color.setAlpha(RegionAlpha);
    return color;
}

// Only the colour comes from the box. The size is fixed here, so the size of a marker passed to a
// setter does not come back from the getter.
Shape marker(const ComboColorBox *box)
{
    return Shape(MarkerSize, 0, box->color());
}
} // namespace

TDInteractiveToolsParametersSettingsDialog::TDInteractiveToolsParametersSettingsDialog(
    QWidget *parent)
    : QDialog(parent)
    , m_form(new Ui::TDInteractiveToolsParametersSettingsDialog)
{
    m_form->setupUi(this);
    // The page names (the Russian ones are long) stay whole beside the pages.
    QListWidget *pages = m_form->pListWidget;
    // The hint is measured from the list's items, so this has to follow setupUi. The frame is
    // counted on both sides, and 4 pixels are spare.
    pages->setMinimumWidth(pages->sizeHintForColumn(0) + 2 * pages->frameWidth() + 4);
    m_form->pListWidget->setCurrentRow(0);
    // The row number is used directly as the page index, so the list entries and the stacked pages
    // must be in the same order.
    connect(m_form->pListWidget, &QListWidget::currentRowChanged, m_form->pStackedWidget,
            &QStackedWidget::setCurrentIndex);
    using AttributesNameSpace::AmplitudeType;
    // The type is stored with its item because rows and types differ by one: row 0 holds type 1.
    for (int type = 1; type <= 3; ++type)
        m_form->pComboBoxAmplitudeType->addItem(AttributesNameSpace::toString(AmplitudeType(type)),
                                                type);
    // Connected here, before a caller can use a setter, so the two boxes limit each other while
    // values are being loaded as well as while the user types.
    connect(m_form->pDoubleSpinBoxMinimum, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &TDInteractiveToolsParametersSettingsDialog::doubleSpinBoxMinimumChanged);
    connect(m_form->pDoubleSpinBoxMaximum, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &TDInteractiveToolsParametersSettingsDialog::doubleSpinBoxMaximumChanged);
    for (ComboColorBox *box :
         { m_form->pComboBoxTraceColor, m_form->pComboBoxTraceSegmentColor,
           m_form->pComboBoxTraceSegmentVertexColor, m_form->pComboBoxQuadrangleColor,
           m_form->pComboBoxQuadrangleVertexColor, m_form->pComboBoxQuadrangleEdgeVertexColor,
           m_form->pComboBoxActiveTraceColor })
        box->setCustomColorItemText(tr("Custom Color..."));
    connect(m_form->pPushButtonReset, &QPushButton::clicked, this,
            &TDInteractiveToolsParametersSettingsDialog::pushButtonResetClicked);
}

TDInteractiveToolsParametersSettingsDialog::~TDInteractiveToolsParametersSettingsDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and are deleted
    // with it.
    delete m_form;
}

void TDInteractiveToolsParametersSettingsDialog::setAttributesParameters(
    const TDInteractiveToolsAttributesParameters &parameters)
{
    // The item is found by its stored type, not by its row. For a type other than 1 to 3 findData
    // gives -1, which leaves the box with nothing selected.
    m_form->pComboBoxAmplitudeType->setCurrentIndex(
        m_form->pComboBoxAmplitudeType->findData(parameters.amplitudeType()));
    m_form->pSpinBoxAmplitudeDecimals->setValue(parameters.amplitudeDecimals());
    m_form->pDoubleSpinBoxWindowLength->setValue(parameters.smoothingWindowLength());
    m_form->pCheckBoxWindowLength->setChecked(parameters.applySmoothingWindowLength());
    m_form->pSpinBoxMeasurementLevel->setValue(parameters.measurementLevel());
    m_form->pCheckBoxCustomRangeFrequency->setChecked(parameters.applyCustomRangeFrequency());
    m_form->pDoubleSpinBoxMinimum->setValue(parameters.customMinimumFrequency());
    m_form->pDoubleSpinBoxMaximum->setValue(parameters.customMaximumFrequency());
    m_form->pSpinBoxSpectrumDecimals->setValue(parameters.spectrumDecimals());
    m_form->pSpinBoxTimeShiftLimit->setValue(parameters.timeShiftLimit());
    m_form->pSpinBoxSignalNoiseDecimals->setValue(parameters.signalNoiseDecimals());
    m_form->pSpinBoxAmplitudesDecimals->setValue(parameters.amplitudesDecimals());
}

TDInteractiveToolsAttributesParameters
TDInteractiveToolsParametersSettingsDialog::attributesParameters() const
{
    // Every field of the default object is overwritten below. A field added to the class needs a
    // line here and one in the setter, or the dialog will return its default.
    TDInteractiveToolsAttributesParameters parameters;
    // With nothing selected the item data is invalid and reads as 0.
    parameters.setAmplitudeType(m_form->pComboBoxAmplitudeType->currentData().toInt());
    parameters.setAmplitudeDecimals(m_form->pSpinBoxAmplitudeDecimals->value());
    parameters.setSmoothingWindowLength(float(m_form->pDoubleSpinBoxWindowLength->value()));
    parameters.setApplySmoothingWindowLength(m_form->pCheckBoxWindowLength->isChecked());
    parameters.setMeasurementLevel(m_form->pSpinBoxMeasurementLevel->value());
    parameters.setApplyCustomRangeFrequency(m_form->pCheckBoxCustomRangeFrequency->isChecked());
    // The range is read even when its check box is off, so the numbers are kept for the next time
    // it is switched on.
    parameters.setCustomFrequencyRange(float(m_form->pDoubleSpinBoxMinimum->value()),
                                       float(m_form->pDoubleSpinBoxMaximum->value()));
    parameters.setSpectrumDecimals(m_form->pSpinBoxSpectrumDecimals->value());
    parameters.setTimeShiftLimit(m_form->pSpinBoxTimeShiftLimit->value());
    parameters.setSignalNoiseDecimals(m_form->pSpinBoxSignalNoiseDecimals->value());
    parameters.setAmplitudesDecimals(m_form->pSpinBoxAmplitudesDecimals->value());
    return parameters;
}

void TDInteractiveToolsParametersSettingsDialog::setTraceSettings(
    const TDInteractiveToolsTraceSettings &settings)
{
    // The box receives the colour with whatever opacity it has; traceSettings replaces that
    // opacity with RegionAlpha.
    m_form->pComboBoxTraceColor->setColor(settings.color());
}

TDInteractiveToolsTraceSettings TDInteractiveToolsParametersSettingsDialog::traceSettings() const
{
    // Starts from defaults: whatever the settings hold besides the colour comes back at its
    // default, not as it was last passed in.
    TDInteractiveToolsTraceSettings settings;
    settings.setColor(regionColor(m_form->pComboBoxTraceColor));
    return settings;
}

void TDInteractiveToolsParametersSettingsDialog::setTraceSegmentSettings(
    const TDInteractiveToolsTraceSegmentSettings &settings)
{
    m_form->pComboBoxTraceSegmentColor->setColor(settings.color());
    // Only the marker's colour can be edited, so nothing else of the shape is loaded.
    m_form->pComboBoxTraceSegmentVertexColor->setColor(settings.vertexShape().color());
}

TDInteractiveToolsTraceSegmentSettings
TDInteractiveToolsParametersSettingsDialog::traceSegmentSettings() const
{
    TDInteractiveToolsTraceSegmentSettings settings;
    // The segment itself is made translucent, while its vertex marker keeps the box's colour
    // unchanged.
    settings.setColor(regionColor(m_form->pComboBoxTraceSegmentColor));
    settings.setVertexShape(marker(m_form->pComboBoxTraceSegmentVertexColor));
    return settings;
}

void TDInteractiveToolsParametersSettingsDialog::setQuadrangleSettings(
    const TDInteractiveToolsQuadrangleSettings &settings)
{
    m_form->pComboBoxQuadrangleColor->setColor(settings.color());
    m_form->pCheckBoxFillQuadrangle->setChecked(settings.fillQuadrangle());
    m_form->pComboBoxQuadrangleVertexColor->setColor(settings.vertexShape().color());
    m_form->pComboBoxQuadrangleEdgeVertexColor->setColor(settings.edgeVertexShape().color());
}

TDInteractiveToolsQuadrangleSettings
TDInteractiveToolsParametersSettingsDialog::quadrangleSettings() const
{
    TDInteractiveToolsQuadrangleSettings settings;
    // The translucent colour is returned whether or not the fill box is checked. Vertices and edge
    // vertices have separate markers, both of the same fixed size.
    settings.setColor(regionColor(m_form->pComboBoxQuadrangleColor));
    settings.setFillQuadrangle(m_form->pCheckBoxFillQuadrangle->isChecked());
    settings.setVertexShape(marker(m_form->pComboBoxQuadrangleVertexColor));
    settings.setEdgeVertexShape(marker(m_form->pComboBoxQuadrangleEdgeVertexColor));
    return settings;
}

void TDInteractiveToolsParametersSettingsDialog::setActiveTraceSettings(
    const TDActiveTraceStatusBarSettings &settings)
{
    m_form->pComboBoxActiveTraceColor->setColor(settings.color());
    m_form->pCheckBoxPositionOnCenter->setChecked(settings.positionOnCenter());
    // The words and their text colours are handed over in one call, though the getter below reads
    // them back separately.
    m_form->pWidgetStatusBarSettings->setHeaderWords(settings.headerWordNames(),
                                                     settings.textColorNames());
}

TDActiveTraceStatusBarSettings
TDInteractiveToolsParametersSettingsDialog::activeTraceSettings() const
{
    TDActiveTraceStatusBarSettings settings;
    // The active trace's colour gets the same fixed opacity as the regions.
    settings.setColor(regionColor(m_form->pComboBoxActiveTraceColor));
    settings.setPositionOnCenter(m_form->pCheckBoxPositionOnCenter->isChecked());
    settings.setHeaderWordNames(m_form->pWidgetStatusBarSettings->headerWordNames());
    settings.setTextColorNames(m_form->pWidgetStatusBarSettings->textColorNames());
    return settings;
}

void TDInteractiveToolsParametersSettingsDialog::setFirstBreaksSettings(
    const TDFirstBreaksSettings &settings)
{
    m_form->pComboBoxFirstBreaksColor->setColor(settings.color());
}

TDFirstBreaksSettings TDInteractiveToolsParametersSettingsDialog::firstBreaksSettings() const
{
    TDFirstBreaksSettings settings;
    // Taken as the box gives it, without the regions' opacity. The settings object paints its
    // swatch when it is made and again here, so the swatch returned already has the chosen colour.
    settings.setColor(m_form->pComboBoxFirstBreaksColor->color());
    return settings;
}

void TDInteractiveToolsParametersSettingsDialog::setAvailableHeaderWordNames(
    const QStringList &names)
{
    // Kept because Reset has to give the list to the status bar widget again.
    m_availableHeaderWordNames = names;
    m_form->pWidgetStatusBarSettings->setAvailableHeaderWordNames(names);
}

// A range that excludes the value moves it, whose change couples back the other way.
void TDInteractiveToolsParametersSettingsDialog::doubleSpinBoxMinimumChanged(double value)
{
    // A minimum of 20 leaves the maximum 20 to 1000. A spin box signals only when its value really
    // changes, so the two slots cannot call each other endlessly.
    m_form->pDoubleSpinBoxMaximum->setRange(value, MaximumFrequency);
}

void TDInteractiveToolsParametersSettingsDialog::doubleSpinBoxMaximumChanged(double value)
{
    // A maximum of 60 leaves the minimum 0 to 60. The two may be equal.
    m_form->pDoubleSpinBoxMinimum->setRange(0.0, value);
}

void TDInteractiveToolsParametersSettingsDialog::pushButtonResetClicked()
{
    // The defaults come from each settings class's own constructor, so they are not repeated here.
    // Only the widgets change; a caller sees the result when it next calls the getters.
    setAttributesParameters(TDInteractiveToolsAttributesParameters());
    setTraceSettings(TDInteractiveToolsTraceSettings());
    setTraceSegmentSettings(TDInteractiveToolsTraceSegmentSettings());
    setQuadrangleSettings(TDInteractiveToolsQuadrangleSettings());
    setActiveTraceSettings(TDActiveTraceStatusBarSettings());
    setFirstBreaksSettings(TDFirstBreaksSettings());
    // Follows setActiveTraceSettings, which has just replaced the chosen header words. The names
    // on offer belong to the caller's data, not to the defaults, so the stored list is used.
    m_form->pWidgetStatusBarSettings->setAvailableHeaderWordNames(m_availableHeaderWordNames);
}
