/*
 * Edits an amplitudes ratio: its measure, its ratio type and two lists of windows. setParameters()
 * fills the form and parameters() writes it back. The two types travel as the texts of the combo
 * boxes, the windows as ids handled by SSWindowList.
 */
#include "ssamplitudesratioparametersformwidget.h"
#include "ui_ssamplitudesratioparametersformwidget.h"

#include "amplitudesratioparameters.h"
#include "sswindowlist.h"

using namespace AttributesNameSpace;

namespace {

// The match is exact and case-sensitive. A text not in the list gives index -1, which leaves the
// box with nothing selected.
void selectText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

SSAmplitudesRatioParametersFormWidget::SSAmplitudesRatioParametersFormWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSAmplitudesRatioParametersWidget)
{
    ui->setupUi(this);
    for (AmplitudeType type : { RmsAmplitude, MedianAbsoluteAmplitude, MeanAbsoluteAmplitude })
        ui->pComboBoxAmplitudeType->addItem(toString(type));
    for (AmplitudesRatioType type : { PlainRatio, DecibelRatio })
        ui->pComboBoxAmplitudesRatioType->addItem(toString(type));
}

SSAmplitudesRatioParametersFormWidget::~SSAmplitudesRatioParametersFormWidget()
{
    delete ui;
}

void SSAmplitudesRatioParametersFormWidget::setParameters(
    const AmplitudesRatioParameters *parameters)
{
    selectText(ui->pComboBoxAmplitudeType, toString(parameters->amplitudeType()));
    selectText(ui->pComboBoxAmplitudesRatioType, toString(parameters->amplitudesRatioType()));
    SSWindowList::fill(ui->pListWidgetWindows1, parameters->windowIds1());
    SSWindowList::fill(ui->pListWidgetWindows2, parameters->windowIds2());
}

void SSAmplitudesRatioParametersFormWidget::parameters(AmplitudesRatioParameters *parameters) const
{
    parameters->setAmplitudeType(amplitudeType(ui->pComboBoxAmplitudeType->currentText()));
    parameters->setAmplitudesRatioType(
        amplitudesRatioType(ui->pComboBoxAmplitudesRatioType->currentText()));
    // The object is read as well as written: the ids it holds on entry go into the merge with the
    // list, so they must not be cleared beforehand.
    parameters->setWindowIds1(
        SSWindowList::mergedIds(ui->pListWidgetWindows1, parameters->windowIds1()));
    parameters->setWindowIds2(
        SSWindowList::mergedIds(ui->pListWidgetWindows2, parameters->windowIds2()));
}
