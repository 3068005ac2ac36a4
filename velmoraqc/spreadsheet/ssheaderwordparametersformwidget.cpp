/*
 * Edits a single value, the name of a trace header word, chosen in a combo box that the
 * constructor fills from the default dataset header.
 */
#include "ssheaderwordparametersformwidget.h"
#include "ui_ssheaderwordparametersformwidget.h"

#include "headerwordparameters.h"
#include "hubsegyfunctions.h"

SSHeaderWordParametersFormWidget::SSHeaderWordParametersFormWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSHeaderWordParametersWidget)
{
    ui->setupUi(this);
    // The blank first entry gives a record with an empty word name something to match.
    ui->pComboBoxWordName->addItem(QString());
    const DatasetHeader header = defaultDatasetHeader();
    for (int i = 0; i < header.count(); ++i)
        ui->pComboBoxWordName->addItem(header.at(i).name());
}

SSHeaderWordParametersFormWidget::~SSHeaderWordParametersFormWidget()
{
    delete ui;
}

void SSHeaderWordParametersFormWidget::setParameters(const HeaderWordParameters *parameters)
{
    // findText gives -1 for an unlisted name, which leaves the combo without a selection.
    ui->pComboBoxWordName->setCurrentIndex(ui->pComboBoxWordName->findText(
        parameters->wordName(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SSHeaderWordParametersFormWidget::parameters(HeaderWordParameters *parameters) const
{
    parameters->setWordName(ui->pComboBoxWordName->currentText());
}
