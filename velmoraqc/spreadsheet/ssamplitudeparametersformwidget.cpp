/*
 * Lets the user choose one of three amplitude measures. The combo box holds only their texts, so
 * setParameters() finds the entry by its text and parameters() turns the text back into a type.
 */
#include "ssamplitudeparametersformwidget.h"
#include "ui_ssamplitudeparametersformwidget.h"

#include "amplitudeparameters.h"

using namespace AttributesNameSpace;

SSAmplitudeParametersFormWidget::SSAmplitudeParametersFormWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSAmplitudeParametersWidget)
{
    ui->setupUi(this);
    for (AmplitudeType type : { RmsAmplitude, MedianAbsoluteAmplitude, MeanAbsoluteAmplitude })
        ui->pComboBoxAmplitudeType->addItem(toString(type));
}

SSAmplitudeParametersFormWidget::~SSAmplitudeParametersFormWidget()
{
    delete ui;
}

void SSAmplitudeParametersFormWidget::setParameters(const AmplitudeParameters *parameters)
{
    // A measure that is not in the list gives index -1, which clears the selection.
    ui->pComboBoxAmplitudeType->setCurrentIndex(ui->pComboBoxAmplitudeType->findText(
        toString(parameters->amplitudeType()), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SSAmplitudeParametersFormWidget::parameters(AmplitudeParameters *parameters) const
{
    parameters->setAmplitudeType(amplitudeType(ui->pComboBoxAmplitudeType->currentText()));
}
